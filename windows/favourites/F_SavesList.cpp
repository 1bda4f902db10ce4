#include "windows/favourites/F_Saves.h"

#include "core/App.h"
#include "core/StandartMethods.h"
#include "core/Strings.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "windows/main/F_Princ.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

namespace {

// A folder stored as the text form of its save info; nullptr when it no longer resolves.
fw::FolderItemPtr StoredFolder(const std::string& stored) {
    return fw::FolderItem::GetRelative(StandartMethods::Decode(stored));
}

// The first two lines of a text, whatever its line ends.
std::pair<std::string, std::string> FirstTwoLines(const std::string& text) {
    std::string lines[2];
    std::size_t position = 0;
    for (std::string& line : lines) {
        const std::size_t end = std::min(text.find_first_of("\r\n", position), text.size());
        line = text.substr(std::min(position, text.size()), end - std::min(position, end));
        position = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return {lines[0], lines[1]};
}

// The pair file of favourite n: a plain file of the program's folder, named like the favourite,
// that holds the favourite's own two folders. Whatever its name, no other file of the folder
// (the favourites file, the scripts' folder) passes for it.
fw::FolderItemPtr PairFileOf(const App::Favourite& favourite) {
    const fw::FolderItemPtr folder = App::ProgramFolder();
    const fw::FolderItemPtr file = folder ? folder->Child(favourite.Name) : nullptr;
    std::error_code error;
    if (!file ||
        !std::filesystem::is_regular_file(std::filesystem::symlink_status(file->Path(), error)))
        return nullptr;
    std::string text;
    if (!fw::ReadWholeFile(file->Path(), text))
        return nullptr;
    const auto [source, target] = FirstTwoLines(text);
    const bool samePair =
        StandartMethods::Decode(source) == StandartMethods::Decode(favourite.Source) &&
        StandartMethods::Decode(target) == StandartMethods::Decode(favourite.Target);
    return samePair ? file : nullptr;
}

} // namespace

void F_Saves::ListBox1_Change() {
    SetEnablings();
    const int i = ListBox1.ListIndex;
    if (!HasFavourite(i))
        return;
    const App::Favourite favourite = App::Instance().FavouriteAt(i);
    const fw::FolderItemPtr source = StoredFolder(favourite.Source);
    const fw::FolderItemPtr target = StoredFolder(favourite.Target);
    if (source && target && source->Exists() && target->Exists()) {
        StandartMethods::File1 = source;
        StandartMethods::File2 = target;
        F_Princ::Instance().Thread2.Run();
    } else {
        fw::MsgBox(Strings::ImpossibleToLoadFavStr());
    }
}

void F_Saves::ListBox1_CellAction(int row) {
    (void)row;
    App::Instance().SaveList();
}

void F_Saves::DeleteButton_Open() {
    DeleteButton.Caption = Strings::DeleteStr();
}

void F_Saves::DeleteButton_Action() {
    App& app = App::Instance();
    const int i = ListBox1.ListIndex;
    if (HasFavourite(i)) {
        if (const fw::FolderItemPtr pairFile = PairFileOf(app.FavouriteAt(i)))
            pairFile->Delete();
        app.RemoveFavourite(i);
        ListBox1.RemoveRow(i);
        if (i <= ListBox1.LastIndex)
            ListBox1.ListIndex = i;
    }
    app.SaveList();
    // The deleted favourite's units and script go with it.
    RestartRebuild();
}

void F_Saves::AddButton_Open() {
    AddButton.Caption = Strings::AddStr();
}

void F_Saves::AddButton_Action() {
    AddFav();
}

void F_Saves::NameField_Open() {
    NameField.SetText(Strings::NothingSelectedStr());
}

// Taken as typed: the places that make file names of it make them safe.
void F_Saves::NameField_TextChange() {
    const int i = ListBox1.ListIndex;
    if (DontReadBDD || !HasFavourite(i))
        return;
    App& app = App::Instance();
    DontTouchNF = true;
    const std::string name = NameField.Text();
    app.RenameFavourite(i, name);
    // The row's edit stores the favourites file (the list's CellAction): once a key is enough.
    ListBox1.EditCell(i, name);
    DontTouchNF = false;
    RestartRebuild();
}

void F_Saves::StaticText1_Open() {
    StaticText1.SetText(Strings::SaveNameStr() + " :");
}

void F_Saves::StaticText2_Open() {
    StaticText2.SetText(Strings::SourcesPathStr() + " :");
}

void F_Saves::StaticText3_Open() {
    StaticText3.SetText(Strings::TargetsPathStr() + " :");
}

void F_Saves::SourcePathText_Open() {
    SourcePathText.SetText(Strings::NothingSelectedStr());
}

void F_Saves::TargetPathText_Open() {
    TargetPathText.SetText(Strings::NothingSelectedStr());
}
