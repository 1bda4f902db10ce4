#pragma once

#include "controls/AboutField.h"
#include "controls/WindowMenuWindow.h"
#include "framework/Control.h"
#include "framework/Graphics.h"
#include "framework/HTTPSocket.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/Window.h"

#include <string>

// The update window's HTTP client; it adds nothing to the framework's.
class CheckVersionSocket : public fw::HTTPSocket {};

// The software update window. It is built hidden and shows only when the update check finds a
// newer version. Its handlers are split by role: F_NewVersion.cpp (the window, its texts and
// buttons) and F_NewVersionCheck.cpp (the update check).
class F_NewVersion : public fw::Window, public WindowMenuWindow {
public:
    F_NewVersion();
    ~F_NewVersion() override;

    // The update window, built hidden on first use; never shows it.
    static F_NewVersion& Instance();

    // The check was asked for by the user: its every outcome is told.
    bool TalkAboutMAJ = false;
    // The download page of the newer version.
    std::string HomePage;

    fw::Canvas Canvas1;
    fw::StaticText StaticText1;
    fw::StaticText VersionText;
    fw::StaticText StaticText3;
    AboutField EditField1;
    fw::PushButton PushButton1;
    fw::PushButton PushButton2;
    ::CheckVersionSocket CheckVersionSocket;

    void Canvas1_Paint(fw::Graphics& g);
    void StaticText1_Open();
    void StaticText3_Open();
    void PushButton1_Open();
    void PushButton1_Action();
    void PushButton2_Open();
    void PushButton2_Action();
    void CheckVersionSocket_PageReceived(const std::string& url, int httpStatus,
                                         const fw::InternetHeaders& headers,
                                         const std::string& content);
    void CheckVersionSocket_Error(int code);

    // Asks the server for the version file and returns at once; talk tells every outcome,
    // else only a newer version shows.
    void CheckForUpdatesNow(bool talk);

    // Never listed in the Window menu.
    bool ShowInMenu() const override { return false; }
    void ShowInMenu(bool) override {}

    // A version: groups of digits separated by single dots, and nothing else ("2.1", "2.1.3").
    static bool IsVersion(const std::string& text);
    // Whether the published version is later than the installed one, group by group ("1.10" is
    // later than "1.9.1"); a published text that is no version never is.
    static bool IsNewerVersion(const std::string& installed, const std::string& published);

    static std::string DownloadStr();
    static std::string CancelStr();
    static std::string ErrorCheckingVersionStr();
    static std::string NoNewerVersionStr();
    static std::string AvailableStr();
    static std::string WhatsNewStr();
    static std::string ANewVersionOfStr();
    static std::string IsAvailableStr();
    static std::string SoftwareUpdateStr();

protected:
    void Event_Open() override;

private:
    void Layout();
    void CreateControls();
    // A failed check: told when asked for from the menu, else silent.
    void TellFailure();
    // The application's name as the desktop shows it.
    static std::string ApplicationName();
};
