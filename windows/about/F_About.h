#pragma once

#include "controls/FWLine.h"
#include "controls/HUDButton.h"
#include "controls/WindowMenuWindow.h"
#include "framework/Control.h"
#include "framework/Graphics.h"
#include "framework/PagePanel.h"
#include "framework/Rectangle.h"
#include "framework/StaticText.h"
#include "framework/Window.h"
#include "framework/WindowTransition.h"

#include <string>

// The about window: a small black window whose main page shows the application's name, version,
// picture and copyright with Credits and Contact buttons, and whose second page shows the
// credits with a Back button. The buttons flip the whole window between the pages.
class F_About : public fw::Window, public WindowMenuWindow {
public:
    F_About();
    ~F_About() override;

    // The open about window, created and opened on first use.
    static F_About& Instance();

    static std::string AndThankYouStr();
    static std::string CreditsStr();
    static std::string ContactStr();
    static std::string BackStr();

    fw::PagePanel PagePanel1;
    fw::Rectangle Rectangle1;
    fw::StaticText StaticText4;
    fw::StaticText StaticText1;
    fw::StaticText StaticText2;
    fw::Canvas Canvas2;
    fw::StaticText StaticText5;
    fw::StaticText StaticText6;
    fw::StaticText StaticText7;
    fw::Canvas Canvas3;
    FWLine FWLine1;
    HUDButton FWPushbutton3;
    HUDButton FWPushbutton4;
    HUDButton FWPushbutton5;

    void StaticText1_Open();
    void StaticText2_Open();
    void StaticText5_Open();
    void StaticText6_Open();
    void StaticText7_Open();
    void Canvas3_Paint(fw::Graphics& g);
    void FWPushbutton3_Action();
    void FWPushbutton3_Open();
    void FWPushbutton4_Action();
    void FWPushbutton4_Open();
    void FWPushbutton5_Action();
    void FWPushbutton5_Open();

    // Flips to the credits page, and back to the main page; each returns once its flip is over.
    void Transition1();
    void Transition2();

    // Never listed in the Window menu.
    bool ShowInMenu() const override { return false; }
    void ShowInMenu(bool) override {}

protected:
    void Event_Open() override;

private:
    void Layout();
    void CreateControls();
    void FlipTo(int page, fw::WindowTransition::Direction direction);
};
