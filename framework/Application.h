#pragma once

#include "framework/AppleEvent.h"
#include "framework/FolderItem.h"
#include "framework/MenuHandlers.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

class MenuBar;

// The framework's runtime: the GUI toolkit and its event loop. Created first in main.
class Runtime {
public:
    Runtime(int& argc, char** argv);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs the event loop until the application quits; raises the application's Open event once
    // the loop runs. Returns the exit status.
    int Run();

    // Waits until the system's fonts and image plug-ins, read on a thread of their own from the
    // start, are read: the environment they read must not change under them.
    void AwaitStartupReading();
};

// Base of the program's application object; one instance, registered when it is created.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    static FolderItemPtr ExecutableFile();
    // The folder the program's pictures and translations are read from; nullptr until start-up
    // sets it. See framework/Resources.h.
    FolderItemPtr MyResourcesFolder;
    std::string ShortVersion;
    std::string LongVersion;

    // Raised once by the framework when its event loop starts.
    virtual void Event_Open() {}

    // Raised for each request from another program; true when handled, with the answer in the
    // event's ReplyString.
    virtual bool Event_HandleAppleEvent(AppleEvent&, const std::string&, const std::string&) {
        return false;
    }

    // Raised when the program is launched again while it runs: the new launch hands over and
    // ends, and this instance shows itself instead.
    virtual void Event_Reopen() {}

    // The application's menu bar, where any code finds the items by name; nullptr for none. The
    // application does not own it.
    void SetMenuBar(fw::MenuBar* bar) { menuBar_ = bar; }
    fw::MenuBar* MenuBar() const { return menuBar_; }
    // Binds a handler to the menu item of that name, whatever window is in front; it runs after
    // the front window's, and answers true when it handled the choice.
    void AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
        menuHandlers_.Add(itemName, std::move(handler));
    }
    // Enables the application's menu items: raised at each menu update, before the front
    // window's.
    virtual void Event_EnableMenuItems() {}

    // Raises Open and records that it has finished. The runtime calls it once its loop runs;
    // tests call it to start up without a loop.
    void RaiseOpen();

    // Whether the Open event has finished.
    bool OpenFinished() const { return openFinished_; }

private:
    friend class fw::MenuBar;

    bool openFinished_ = false;
    fw::MenuBar* menuBar_ = nullptr;
    MenuHandlers menuHandlers_;
};

// The registered application's menu bar, which the program's windows show too; nullptr for none.
inline fw::MenuBar* ApplicationMenuBar() {
    const Application* application = Application::Current();
    return application ? application->MenuBar() : nullptr;
}

// Handles events until done() holds or the time is up; returns done().
bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs);

// Ends the event loop once the current event has been handled.
void Quit(int status = 0);

// A modal message box. Tests replace it with a hook.
void MsgBox(const std::string& text);
void SetMsgBoxHook(std::function<void(const std::string&)> hook);

// Opens an http(s) or mailto address, or a local folder, with the desktop. Tests replace it.
bool ShowURL(const std::string& url);
void SetShowURLHook(std::function<bool(const std::string&)> hook);

} // namespace fw
