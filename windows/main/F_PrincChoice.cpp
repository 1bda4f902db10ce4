/*
 * Handles the choice of the source and target folders, by dialog, drop or click, and shows it. The
 * two sides share one set of methods that take the side's number, and the control handlers only
 * pass on 1 or 2. A new folder goes through SetSideFolder into StandartMethods::File1 or File2,
 * then ShowSide brings the icon, name, path and reveal button into line with it and has the launch
 * button checked again.
 */
#include "windows/main/F_Princ.h"

#include "controls/StringFunctions.h"
#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "core/Strings.h"
#include "framework/Reveal.h"
#include "framework/SelectFolder.h"
#include "framework/Text.h"

// Side holds references, so an assignment to its file changes File1 or File2 itself. Any number
// other than 1 means the target.
F_Princ::Side F_Princ::SideOf(int side) {
    if (side == 1)
        return {StandartMethods::File1, Canvas1, StaticText1, BevelButton3, SourcePathTxt};
    return {StandartMethods::File2, Canvas2, StaticText2, BevelButton4, TargetPathTxt};
}

void F_Princ::ShowSide(int side, bool force) {
    Side s = SideOf(side);
    // An empty side is left as displayed unless force is set; with force it is cleared.
    if (s.file || force) {
        s.icon.RelatedFile = s.file;
        s.icon.Refresh();
        if (!s.file) {
            s.name.SetText("");
            s.reveal.SetEnabled(false);
            s.name.HelpTag.clear();
            s.pathText = Strings::NothingSelectedStr();
        } else {
            // The name and the bottom bar's path are one line each, whatever the name holds.
            s.name.SetText(fw::SingleLine(s.file->DisplayName()));
            // Linux paths may hold any bytes, so the path is made valid UTF-8 before it is shown.
            const std::string posixPath = fw::ValidUtf8(PluginMethods::PosixPath(s.file));
            s.reveal.SetEnabled(true);
            s.name.HelpTag = posixPath;
            s.pathText = fw::SingleLine(posixPath);
        }
        CondenseText(s.name);
        s.icon.SetEnabled(true);
        Refresh(true);
    }
    // Outside the test, so the launch button is checked even when the display stays as it was.
    CheckSyncButtonEnabling();
}

void F_Princ::SetSideFolder(int side, const fw::FolderItemPtr& folder) {
    SideOf(side).file = folder;
    // No force is needed, as the callers here pass a folder that is not null.
    ShowSide(side, false);
}

void F_Princ::ChooseSideFolder(int side) {
    // A cancelled dialog gives no folder and leaves the side as it was.
    if (fw::FolderItemPtr folder = fw::SelectFolder())
        SetSideFolder(side, folder);
}

void F_Princ::IconClicked(int side) {
    if (fw::FolderItemPtr folder = SideOf(side).file)
        folder->Launch(true);
    else
        ChooseSideFolder(side);
}

void F_Princ::RevealSide(int side) {
    if (fw::FolderItemPtr folder = SideOf(side).file)
        fw::RevealInFileManager(folder->Path());
}

void F_Princ::DroppedOnSide(int side, const std::vector<fw::FolderItemPtr>& items) {
    // Of several dropped items the first one counts and the others are ignored.
    if (!items.empty() && items.front())
        SetSideFolder(side, items.front());
}

void F_Princ::OpenFile1(bool flag) {
    ShowSide(1, flag);
}

void F_Princ::OpenFile2(bool flag) {
    ShowSide(2, flag);
}

void F_Princ::InverseSourceCible() {
    fw::FolderItemPtr& source = StandartMethods::File1;
    fw::FolderItemPtr& target = StandartMethods::File2;
    if (!source && !target)
        return;
    // Both names are references to the shared pointers, so this swaps the folders for the whole
    // program.
    std::swap(source, target);
    // Forced, because a side may have become empty: with just a source chosen, the swap leaves
    // File1 null, and without force the old source would stay on show.
    OpenFile1(true);
    OpenFile2(true);
}

void F_Princ::CondenseText(fw::StaticText& label) {
    StringFunctions::CondenseLabel(label);
}

void F_Princ::GroupBox1_Open() {
    GroupBox1.AcceptFileDrop("special/folder");
    GroupBox1.AcceptFileDrop("special/volume");
    GroupBox1.SetCaption(Strings::SourceFolderStr());
}

void F_Princ::GroupBox1_DropObject(const std::vector<fw::FolderItemPtr>& items) {
    DroppedOnSide(1, items);
}

void F_Princ::Canvas1_Open() {
    Canvas1.RelatedFile = StandartMethods::File1;
}

void F_Princ::Canvas1_Action() {
    IconClicked(1);
}

void F_Princ::BevelButton3_Open() {
    BevelButton3.Caption = Strings::RevealStr();
}

void F_Princ::BevelButton3_Action() {
    RevealSide(1);
}

void F_Princ::BevelButton1_Open() {
    BevelButton1.Caption = Strings::ChooseStr() + "...";
}

void F_Princ::BevelButton1_Action() {
    ChooseSideFolder(1);
}

void F_Princ::GroupBox2_Open() {
    GroupBox2.AcceptFileDrop("special/folder");
    GroupBox2.AcceptFileDrop("special/volume");
    GroupBox2.SetCaption(Strings::TargetFolderStr());
}

void F_Princ::GroupBox2_DropObject(const std::vector<fw::FolderItemPtr>& items) {
    DroppedOnSide(2, items);
}

void F_Princ::Canvas2_Open() {
    Canvas2.RelatedFile = StandartMethods::File2;
}

void F_Princ::Canvas2_Action() {
    IconClicked(2);
}

void F_Princ::BevelButton4_Open() {
    BevelButton4.Caption = Strings::RevealStr();
}

void F_Princ::BevelButton4_Action() {
    RevealSide(2);
}

void F_Princ::BevelButton2_Open() {
    BevelButton2.Caption = Strings::ChooseStr() + "...";
}

void F_Princ::BevelButton2_Action() {
    ChooseSideFolder(2);
}
