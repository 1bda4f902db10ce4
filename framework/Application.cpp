#include "framework/Application.h"

#include "framework/AppleEventService.h"
#include "framework/HTTPSocket.h"
#include "framework/NetworkStream.h"
#include "framework/ProgramStyle.h"
#include "framework/Shell.h"
#include "framework/Window.h"
#include "framework/WindowList.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <future>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace fw {
namespace {

Application* currentApplication = nullptr;
std::unique_ptr<QApplication> qtApplication;
std::function<void(const std::string&)> msgBoxHook;
std::function<bool(const std::string&)> showUrlHook;
// What the first window needs is read on two threads while the start-up does other work: the
// system's font configuration while Qt starts and, as soon as it has started, the fonts the system
// has; and the image plug-ins, which Qt's menu bar asks about its pictures (reading any picture by
// its name waits while they load). Both threads are there before Qt starts, so that each begins
// the moment Qt can. jthreads, as the program can also end inside the event loop (the toolkit
// exits when the X server goes away), where a joinable std::thread would abort the exit.
std::jthread fontReader;
std::jthread pluginReader;

// False when the toolkit did not start.
bool Started(const std::shared_future<void>& toolkit) {
    try {
        toolkit.get();
        return true;
    } catch (const std::future_error&) {
        return false;
    }
}

void ReadFonts(const std::shared_future<void>& toolkit) {
    FcInit();
    if (Started(toolkit))
        QFontDatabase::families();
}

void LoadImagePlugins(const std::shared_future<void>& toolkit) {
    if (!Started(toolkit))
        return;
    QByteArray pngSignature("\x89PNG\r\n\x1a\n");
    QBuffer picture(&pngSignature);
    picture.open(QIODevice::ReadOnly);
    QImageReader::imageFormat(&picture);
}

QString ToQt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Positions need an X11 session: under Wayland ask for xcb when the user has not chosen.
void PreferX11() {
    if (std::getenv("QT_QPA_PLATFORM"))
        return;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (session && std::string(session) == "wayland" && std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "xcb", 0);
}

bool runtimeAlive = false;

// The toolkit exits from inside the event loop, with status 1, when the X server goes away. The
// windows and shells are still alive then, and destroying them at exit would run under the
// toolkit's feet: the runs under way are ended and the program ends at once. Exit handlers run
// in the reverse order of their registration, the destructors of statics among them, so this one
// is registered again once the windows are up: it then runs before the window list's destructor.
void EndedInsideTheLoop() {
    if (!runtimeAlive)
        return;
    internal::EndAllShellGroups();
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

Runtime::Runtime(int& argc, char** argv) {
    PreferX11();
    std::atexit(EndedInsideTheLoop);
    // Menu bars are the windows' own: the toolkit does not even ask the session bus for a
    // global menu service as it makes one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    std::promise<void> toolkitStarted;
    if (!fontReader.joinable() && !pluginReader.joinable()) {
        const std::shared_future<void> toolkit = toolkitStarted.get_future().share();
        fontReader = std::jthread(ReadFonts, toolkit);
        pluginReader = std::jthread(LoadImagePlugins, toolkit);
    }
    qtApplication = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    toolkitStarted.set_value();
    internal::UseProgramStyle();
    runtimeAlive = true;
}

Runtime::~Runtime() {
    runtimeAlive = false;
    AwaitStartupReading();
    AppleEventService::Unregister();
    DestroyAllWindows();
    HTTPSocket::FreeReleased();
    internal::AwaitNetworkLoading();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qtApplication.reset();
}

void Runtime::AwaitStartupReading() {
    for (std::jthread* reader : {&fontReader, &pluginReader})
        if (reader->joinable())
            reader->join();
}

int Runtime::Run() {
    QTimer::singleShot(0, qtApplication.get(), [] {
        if (Application* app = currentApplication) {
            app->RaiseOpen();
            std::atexit(EndedInsideTheLoop);
            // Other programs are served only once everything they may ask about is loaded.
            std::string error;
            if (!AppleEventService::Register(&error))
                std::cerr << "Other programs cannot reach Quillonbarrow: " << error << std::endl;
        }
    });
    return QApplication::exec();
}

Application::Application() {
    currentApplication = this;
}

Application::~Application() {
    if (currentApplication == this)
        currentApplication = nullptr;
}

void Application::RaiseOpen() {
    internal::BeginApplicationOpen();
    Event_Open();
    openFinished_ = true;
    internal::EndApplicationOpen();
}

Application* Application::Current() {
    return currentApplication;
}

FolderItemPtr Application::ExecutableFile() {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return nullptr;
    return FolderItem::FromPath(std::string(buffer, static_cast<std::size_t>(length)));
}

bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() >= timeoutMs)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

void Quit(int status) {
    if (internal::Quitting())
        return;
    // The windows close first, told that the application quits; one that refuses stops it.
    QTimer::singleShot(0, [status] {
        if (internal::CloseWindowsForQuit())
            QCoreApplication::exit(status);
    });
}

void MsgBox(const std::string& text) {
    if (msgBoxHook) {
        msgBoxHook(text);
        return;
    }
    QMessageBox box;
    box.setText(ToQt(text));
    box.exec();
}

void SetMsgBoxHook(std::function<void(const std::string&)> hook) {
    msgBoxHook = std::move(hook);
}

bool ShowURL(const std::string& url) {
    if (showUrlHook)
        return showUrlHook(url);
    QUrl address(ToQt(url));
    const QString scheme = address.scheme();
    const bool web = scheme == "http" || scheme == "https" || scheme == "mailto";
    const bool folder = address.isLocalFile() && QFileInfo(address.toLocalFile()).isDir();
    if (!web && !folder)
        return false;
    return QDesktopServices::openUrl(address);
}

void SetShowURLHook(std::function<bool(const std::string&)> hook) {
    showUrlHook = std::move(hook);
}

} // namespace fw
