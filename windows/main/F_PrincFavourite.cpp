#include "windows/main/F_Princ.h"

#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/Streams.h"
#include "framework/Thread.h"

#include <cstddef>

namespace {

// A folder stored as the text form of its save info; nullptr when it no longer resolves.
fw::FolderItemPtr Resolve(const std::string& stored) {
    return fw::FolderItem::GetRelative(StandartMethods::Decode(stored));
}

// The pair of a favourite pair file; false when the file cannot be read or a line does not
// resolve.
bool ReadPairFile(const fw::FolderItemPtr& file, fw::FolderItemPtr& source,
                  fw::FolderItemPtr& target) {
    fw::TextInputStreamPtr stream = file->OpenAsTextFile();
    if (!stream)
        return false;
    source = Resolve(stream->ReadLine());
    target = Resolve(stream->ReadLine());
    stream->Close();
    return source && target;
}

// The pair of the first favourite of that name in the favourites list.
bool FindFavourite(const std::string& name, fw::FolderItemPtr& source, fw::FolderItemPtr& target) {
    const App& app = App::Instance();
    const int i = app.FindFavourite(name);
    if (i < 0)
        return false;
    const App::Favourite favourite = app.FavouriteAt(i);
    source = Resolve(favourite.Source);
    target = Resolve(favourite.Target);
    return source && target;
}

} // namespace

bool F_Princ::OpenSavedWithName(const std::string& name) {
    // The run under way keeps its pair; a start by name would have to replace it.
    if (Running())
        return false;
    // No favourite is started for no name: an empty start-up favourite means none.
    if (name.empty())
        return false;
    const fw::FolderItemPtr folder = App::ProgramFolder();
    // Child refuses a name that is not a single file name ("a/b", ".."): such a name is only ever
    // looked up in the favourites list, never taken as a path.
    const fw::FolderItemPtr file = folder ? folder->Child(name) : nullptr;
    fw::FolderItemPtr source;
    fw::FolderItemPtr target;
    // Without a pair file the favourites list names the pair, so that a favourite can be started
    // on an installation that never wrote pair files.
    const bool found = file && file->Exists() ? ReadPairFile(file, source, target)
                                              : FindFavourite(name, source, target);
    if (!found)
        return false;
    StandartMethods::File1 = source;
    StandartMethods::File2 = target;
    OpenFile1(false);
    OpenFile2(false);
    return true;
}

void F_Princ::LoadSave() {
    const std::string& wanted = StandartMethods::OpenSauv;
    if (wanted.empty())
        return;
    const App& app = App::Instance();
    for (std::size_t i = 0; i < app.SaveNames.size(); ++i) {
        if (app.SaveNames[i] != wanted) {
            fw::Yield();
            continue;
        }
        const App::Favourite favourite = app.FavouriteAt(static_cast<int>(i));
        StandartMethods::File1 = Resolve(favourite.Source);
        StandartMethods::File2 = Resolve(favourite.Target);
        OpenFile1(false);
        OpenFile2(false);
        return;
    }
}

void F_Princ::Thread2_Run() {
    OpenFile1(false);
    OpenFile2(false);
}
