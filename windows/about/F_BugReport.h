#pragma once

#include "controls/WindowMenuWindow.h"
#include "framework/EditField.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/Window.h"

#include <string>

// The bug report form: an optional address and a description, posted to the maintainer's server
// with the version and the current source and target. Its handlers are split by role:
// F_BugReport.cpp (the window and its address placeholder) and F_BugReportSubmit.cpp (sending).
class F_BugReport : public fw::Window, public WindowMenuWindow {
public:
    F_BugReport();
    ~F_BugReport() override;

    // The bug report window, created on first use.
    static F_BugReport& Instance();

    fw::StaticText StaticText3;
    fw::EditField EditField3;
    fw::PushButton PushButton1;
    fw::PushButton PushButton2;
    fw::EditField EditField4;
    fw::StaticText StaticText5;
    fw::StaticText StatusText;

    void StaticText3_Open();
    void PushButton1_Action();
    void PushButton1_Open();
    void PushButton2_Action();
    void PushButton2_Open();
    void EditField4_GotFocus();
    void EditField4_LostFocus();
    void EditField4_Open();
    void StaticText5_Open();

    // Never listed in the Window menu.
    bool ShowInMenu() const override { return false; }
    void ShowInMenu(bool) override {}

    static std::string SubmitStr();
    static std::string MailAddressStr();
    static std::string OptionalFieldStr();
    static std::string DescriptionStr();
    static std::string MailSentStr();
    static std::string MailNotSentStr();
    static std::string SendingStr();

protected:
    void Event_Open() override;

private:
    void Layout();
    void CreateControls();
    // The report's outcome shows in the window that sent it, when it is still the latest sent.
    static void ShowOutcome(long window, int report, bool sent);

    int reports_ = 0; // reports sent from this window
};
