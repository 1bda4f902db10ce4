#include "windows/preferences/F_Pref.h"

#include "core/StandartMethods.h"
#include "core/StdMenuStrings.h"
#include "core/Strings.h"
#include "core/ScheduledAgents.h"

#include <array>
#include <string>

namespace {

// The scheduled scripts run with the synchronisation settings: they are written again.
void StoreSynchronisationSetting() {
    StandartMethods::MakePref();
    ScheduledAgents::Rebuild();
}

// Selects the member that stands for the setting; a stored value that no member stands for
// selects none, and the setting keeps it until the user chooses.
template <typename Choice>
void SelectMember(std::array<fw::RadioButton, 2>& members, Choice choice) {
    const int value = static_cast<int>(choice);
    if (value >= 0 && value < static_cast<int>(members.size()))
        members[static_cast<std::size_t>(value)].SetValue(true);
}

} // namespace

// Every change of a control raises its handler, also the changes made here: the settings file is
// left alone until the controls show the settings.
void F_Pref::GetPref() {
    using namespace StandartMethods;
    NotOnLoad = false;
    SelectMember(RB_Type, TypeSync);
    FileDeleteBox.SetEnabled(TypeSync != SyncType::TwoWay);
    SelectMember(RB_Mod, FileMod);
    CheckBox1.SetValue(PreSync);
    if (!OpenSauv.empty()) {
        // A start-up favourite that is no longer in the list selects no row, and stays stored.
        PopupMenu1.SetListIndex(PopupMenu1.List(Ind) == OpenSauv ? Ind : -1);
        RB_Sauv[0].SetValue(true);
    }
    CheckBox2.SetValue(VerifMAJ);
    FileDeleteBox.SetValue(FileDelete);
    CheckBox3.SetValue(OpenSaveWinOnStartup);
    NotOnLoad = true;
}

void F_Pref::CheckBox1_Open() {
    CheckBox1.SetCaption(Strings::EnableGrowlStr());
}

void F_Pref::CheckBox1_Action() {
    StandartMethods::PreSync = CheckBox1.Value();
    StandartMethods::MakePref();
}

void F_Pref::CheckBox2_Open() {
    CheckBox2.SetCaption(StdMenuStrings::CheckUpdatesStr());
}

void F_Pref::CheckBox2_Action() {
    StandartMethods::VerifMAJ = CheckBox2.Value();
    StandartMethods::MakePref();
}

void F_Pref::CheckBox3_Open() {
    CheckBox3.SetCaption(Strings::OpenSavesWindowStr());
}

void F_Pref::CheckBox3_Action() {
    StandartMethods::OpenSaveWinOnStartup = CheckBox3.Value();
    StandartMethods::MakePref();
}

void F_Pref::FileDeleteBox_Open() {
    FileDeleteBox.SetCaption(Strings::DeleteFromTargetMissingSourceFilesStr());
}

void F_Pref::FileDeleteBox_Action() {
    StandartMethods::FileDelete = FileDeleteBox.Value();
    StoreSynchronisationSetting();
}

void F_Pref::StaticText1_Open() {
    StaticText1.SetText(Strings::SynchronisationTypeStr() + " :");
}

void F_Pref::StaticText3_Open() {
    StaticText3.SetText(Strings::IfFileExistStr() + " :");
}

void F_Pref::StaticText5_Open() {
    StaticText5.SetText(Strings::AtOpenStr() + " :");
}

void F_Pref::StaticText7_Open() {
    StaticText7.SetText(Strings::NotificationsStr() + " :");
}

void F_Pref::RB_Type_Open() {
    RB_Type[0].SetCaption(Strings::SyncFoldersEachOtherStr());
    RB_Type[1].SetCaption(Strings::CopySourceInTargetStr());
}

// Deleting from the target is for one-way copies only; the box keeps its tick meanwhile.
void F_Pref::RB_Type_Action(int index) {
    StandartMethods::TypeSync = static_cast<StandartMethods::SyncType>(index);
    FileDeleteBox.SetEnabled(StandartMethods::TypeSync != StandartMethods::SyncType::TwoWay);
    StoreSynchronisationSetting();
}

void F_Pref::RB_Mod_Open() {
    RB_Mod[0].SetCaption(Strings::CopyMostRecentStr());
    RB_Mod[1].SetCaption(Strings::CopyTheSourcesOneStr());
}

void F_Pref::RB_Mod_Action(int index) {
    StandartMethods::FileMod = static_cast<StandartMethods::ExistingFile>(index);
    StoreSynchronisationSetting();
}

void F_Pref::RB_Sauv_Open() {
    RB_Sauv[0].SetCaption(Strings::OpenFollowingSaveStr() + " :");
    RB_Sauv[1].SetCaption(Strings::DoNotOpenAnySaveStr());
}

void F_Pref::RB_Sauv_Action(int index) {
    if (index == 0) {
        PopupMenu1.SetEnabled(true);
        if (PopupMenu1.ListIndex() != -1)
            StandartMethods::OpenSauv = PopupMenu1.Text();
    } else {
        PopupMenu1.SetEnabled(false);
        StandartMethods::OpenSauv.clear();
    }
    StandartMethods::MakePref();
}

void F_Pref::PopupMenu1_Change() {
    if (RB_Sauv[0].Value() && PopupMenu1.ListIndex() != -1)
        StandartMethods::OpenSauv = PopupMenu1.Text();
    StandartMethods::MakePref();
}

void F_Pref::PopupMenu1_GotFocus() {
    StandartMethods::MakePref();
}

void F_Pref::PopupMenu1_LostFocus() {
    StandartMethods::MakePref();
}
