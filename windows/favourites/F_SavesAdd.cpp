/*
 * Turns the current source and target into a new favourite and rewrites the names in the list.
 * AddFav stores the favourite in App, adds its row, refreshes the list through UpdateBDD, then
 * selects the row, loads the editor and readies the name for typing.
 */
#include "windows/favourites/F_Saves.h"

#include "core/App.h"
#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "core/Strings.h"
#include "framework/Text.h"
#include "framework/Thread.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The first of base, "base 1", "base 2"… that no favourite is named.
std::string FreeName(const std::vector<std::string>& names, const std::string& base) {
    std::string name = base;
    for (std::int64_t counter = 1; std::find(names.begin(), names.end(), name) != names.end();
         ++counter) {
        // Built from base each time, so the numbers do not pile up: with "A to B" and "A to B 1"
        // taken, the result is "A to B 2".
        name = base + " " + fw::Str(counter);
        fw::Yield();
    }
    return name;
}

} // namespace

void F_Saves::AddFav() {
    // Kept here: loading the selected favourite, inside AddRow, replaces the current pair.
    const fw::FolderItemPtr source = StandartMethods::File1;
    const fw::FolderItemPtr target = StandartMethods::File2;
    if (!source || !target)
        return;
    App& app = App::Instance();
    const std::string name =
        FreeName(app.SaveNames,
                 source->DisplayName() + " " + Strings::ToStr() + " " + target->DisplayName());

    App::Favourite favourite;
    favourite.Name = name;
    favourite.Source = StandartMethods::Code(source->GetSaveInfo());
    favourite.Target = StandartMethods::Code(target->GetSaveInfo());
    favourite.SourcePath = PluginMethods::PosixPath(source);
    favourite.TargetPath = PluginMethods::PosixPath(target);
    favourite.SourceName = source->DisplayName();
    favourite.TargetName = target->DisplayName();
    app.AddFavourite(favourite);

    // App must hold the favourite by now, or the new row would have none behind it.
    ListBox1.AddRow(name);
    UpdateBDD();
    // Raised while the row is selected, then lowered before SetEnablings, which would otherwise
    // return without loading the editor.
    DontReadBDD = true;
    ListBox1.ListIndex = ListBox1.LastIndex;
    ListBox1.Refresh(true);
    DontReadBDD = false;
    SetEnablings();
    // SetEnablings has just enabled the field and filled in the name; selecting all of it lets the
    // first key typed replace it.
    NameField.SetFocus();
    NameField.SetSelStart(0);
    NameField.SetSelLength(fw::Len(NameField.Text()));
}

void F_Saves::UpdateBDD() {
    App& app = App::Instance();
    DontReadBDD = true;
    // Both bounds are needed, as the list and the favourites may differ in length; surplus rows
    // keep their text.
    for (int i = 0; i <= ListBox1.LastIndex && static_cast<std::size_t>(i) < app.SaveNames.size();
         ++i) {
        ListBox1.EditCell(i, app.SaveNames[static_cast<std::size_t>(i)]);
        fw::Yield();
    }
    app.SaveList();
    DontReadBDD = false;
}
