#pragma once

#include "controls/HUDButton.h"
#include "controls/HUDCheckBox.h"
#include "controls/HUDCloseButton.h"
#include "controls/HUDPopupMenu.h"
#include "controls/HUDRadioButton.h"
#include "controls/PictureMemo.h"
#include "controls/TransparentListbox.h"
#include "controls/WNDOSXFloatingWindow.h"
#include "framework/Control.h"
#include "framework/ContextualMenu.h"
#include "framework/EditField.h"
#include "framework/Graphics.h"
#include "framework/MenuItem.h"
#include "framework/Picture.h"
#include "framework/StaticText.h"
#include "framework/Thread.h"
#include "framework/Timer.h"

#include <string>

// The floating favourites panel: the stored favourites in a list and, below it, an editor for
// the selected one (name, paths, schedule). Its handlers are split by role: F_Saves.cpp (the
// window), F_SavesPanels.cpp (title and bottom bars), F_SavesList.cpp (the list, the name field,
// Add and Delete), F_SavesAdd.cpp (adding a favourite), F_SavesEditor.cpp (loading the editor)
// and F_SavesSchedule.cpp (the schedule controls and the rebuild of the scheduled runs).
class F_Saves : public WNDOSXFloatingWindow {
public:
    F_Saves();
    ~F_Saves() override;

    // The open panel, created and opened on first use.
    static F_Saves& Instance();
    // The open panel, or nullptr; never creates one.
    static F_Saves* IfOpen();
    // The panel's size as it opens, and its left edge where no place is stored: half its width
    // from the main screen's right edge.
    static constexpr int kOpeningWidth = 330;
    static constexpr int kOpeningHeight = 482;
    static int UnstoredLeft(int width);

    // The window itself is filling or rewriting the list or loading the editor: handlers that
    // react to such changes do nothing meanwhile.
    bool DontReadBDD = false;
    // A rename typed into NameField is being stored: the editor leaves the field's text alone.
    bool DontTouchNF = false;

    void CheckAddBEnabling();
    void ReadBDD();
    void UpdateBDD();
    void CondenseText(fw::StaticText& label);
    int GenerateAutoSyncNumber();
    void SetEnablings();
    void AddFav();

    TransparentListbox ListBox1;
    fw::Canvas Canvas2;
    HUDButton DeleteButton;
    HUDButton AddButton;
    fw::EditField NameField;
    fw::StaticText StaticText1;
    fw::StaticText StaticText2;
    fw::StaticText StaticText3;
    fw::StaticText SourcePathText;
    fw::StaticText TargetPathText;
    fw::EditField HoursField;
    fw::StaticText HoursText;
    HUDCheckBox CheckBox1;
    HUDRadioButton RadioButton1;
    HUDRadioButton RadioButton2;
    fw::ContextualMenu ContextualMenu1;
    HUDPopupMenu PopupMenu1;
    fw::EditField HourField;
    fw::StaticText HourText;
    fw::Canvas Canvas3;
    HUDCloseButton Canvas1;
    fw::Thread Thread1;
    // Quick edits in a row (a name being typed) lead to one rebuild, once they pause.
    fw::Timer RebuildDelay;

    // A rebuild of the scheduled runs is waiting for the edits to pause, or about to run.
    bool RebuildAsked() const;

    // Control handlers.
    void ListBox1_Change();
    void ListBox1_CellAction(int row);
    void Canvas2_Paint(fw::Graphics& g);
    void DeleteButton_Open();
    void DeleteButton_Action();
    void AddButton_Open();
    void AddButton_Action();
    void NameField_Open();
    void NameField_TextChange();
    void StaticText1_Open();
    void StaticText2_Open();
    void StaticText3_Open();
    void SourcePathText_Open();
    void TargetPathText_Open();
    void HoursField_TextChange();
    void HoursText_Open();
    void CheckBox1_Open();
    void CheckBox1_Action();
    void RadioButton1_Open();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void ContextualMenu1_Open();
    void ContextualMenu1_Action(const std::string& item);
    void PopupMenu1_Open();
    bool HourField_KeyDown(const std::string& key);
    void HourField_TextChange();
    void HourField_LostFocus();
    void HourText_Open();
    void Canvas3_Paint(fw::Graphics& g);
    void Thread1_Run();

protected:
    void Event_PanelOpen() override;
    void Event_Close() override;
    void Event_Moved() override;

private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    // Asks for a rebuild of the scheduled runs once the edits pause; the rebuild under way, if
    // any, is killed then.
    void RestartRebuild();
    // A rebuild still waiting for the pause runs now: the panel is going.
    void FinishAskedRebuild();
    // Brings the scheduled runs in line with the favourites; run on Thread1 only.
    void CheckHelper();
    // Row i shows a favourite: the handlers read and write favourite i only then.
    bool HasFavourite(int i) const;
    // The day menu's text of a day number: 0 every day, 1 Monday to 7 Sunday; "" for any other.
    static std::string DayName(int day);
    // The day number of a day menu text; a text that names no day means every day.
    static int DayNumber(const std::string& text);
    // The time field's text of an EveryDay entry: the time its timer runs at.
    static std::string TimeText(const std::string& everyDay);
    // Brings an hour or a minute typed beyond the day's range into it.
    void BringTimeIntoRange();

    // The bottom bar's two veiled pictures, made once for the bar's size: they depend on
    // nothing else. The faint band with the body's round bottom corners, and the strip along
    // its top, veiled once more.
    PictureMemo bottomBand_;
    PictureMemo bottomStrip_;
};
