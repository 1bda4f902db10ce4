#pragma once

#include "framework/CheckBox.h"
#include "framework/PagePanel.h"
#include "framework/PopupMenu.h"
#include "framework/RadioButton.h"
#include "framework/Rectangle.h"
#include "framework/StaticText.h"
#include "framework/Toolbar.h"
#include "framework/Window.h"
#include "windows/preferences/PrefsToolbar.h"

#include <array>

// The preferences window: a toolbar of two page buttons over a general page (what start-up does,
// the notification) and a synchronisation page (type, deletion, which copy wins). Each change of
// a control is stored at once; there is no OK or Cancel. Its handlers are split by role:
// F_Pref.cpp (the window, its toolbar and pages) and F_PrefPages.cpp (the controls' captions,
// loading them from the settings and storing their changes).
class F_Pref : public fw::Window {
public:
    F_Pref();
    ~F_Pref() override;

    // The open preferences window, created hidden on first use; its opening shows it.
    static F_Pref& Instance();

    // The popup row that holds the start-up favourite, found while the popup is filled.
    int Ind = 0;
    fw::ToolButtonPtr GenButton;
    fw::ToolButtonPtr SyncButton;

    fw::PagePanel PP_Page;
    fw::Rectangle Rectangle1;
    fw::CheckBox CheckBox1;
    fw::StaticText StaticText7;
    fw::Rectangle Rectangle2;
    fw::StaticText StaticText3;
    std::array<fw::RadioButton, 2> RB_Mod;
    std::array<fw::RadioButton, 2> RB_Sauv;
    fw::CheckBox CheckBox2;
    fw::CheckBox CheckBox3;
    fw::StaticText StaticText1;
    std::array<fw::RadioButton, 2> RB_Type;
    fw::StaticText StaticText5;
    fw::PopupMenu PopupMenu1;
    fw::CheckBox FileDeleteBox;
    PrefsToolbar PrefsToolbar1;

    // Control handlers; those of a control array get the index of the member that raised it.
    void PP_Page_Change();
    void CheckBox1_Action();
    void CheckBox1_Open();
    void StaticText7_Open();
    void StaticText3_Open();
    void RB_Mod_Action(int index);
    void RB_Mod_Open();
    void RB_Sauv_Action(int index);
    void RB_Sauv_Open();
    void CheckBox2_Action();
    void CheckBox2_Open();
    void CheckBox3_Action();
    void CheckBox3_Open();
    void StaticText1_Open();
    void RB_Type_Action(int index);
    void RB_Type_Open();
    void StaticText5_Open();
    void PopupMenu1_LostFocus();
    void PopupMenu1_GotFocus();
    void PopupMenu1_Change();
    void FileDeleteBox_Action();
    void FileDeleteBox_Open();
    void PrefsToolbar1_Open();
    void PrefsToolbar1_Action(fw::ToolItem& item);

protected:
    void Event_Open() override;
    void GetPref();

private:
    void Layout();
    void CreateControls();
};
