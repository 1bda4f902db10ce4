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

// The pair of a favourite pair file; false when the file cannot be read. A folder that no longer
// resolves is nullptr.
bool ReadPairFile(const fw::FolderItemPtr& file, fw::FolderItemPtr& source,
                  fw::FolderItemPtr& target) {
    fw::TextInputStreamPtr stream = file->OpenAsTextFile();
    if (!stream)
        return false;
    source = Resolve(stream->ReadLine());
    target = Resolve(stream->ReadLine());
    stream->Close();
    return true;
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
    return true;
}

// The stored pair of the favourite of that name; false when no favourite bears it.
bool FindSaved(const std::string& name, fw::FolderItemPtr& source, fw::FolderItemPtr& target) {
    // No favourite is started for no name: an empty start-up favourite means none.
    if (name.empty())
        return false;
    const fw::FolderItemPtr folder = App::ProgramFolder();
    // Child refuses a name that is not a single file name ("a/b", ".."): such a name is only ever
    // looked up in the favourites list, never taken as a path.
    const fw::FolderItemPtr file = folder ? folder->Child(name) : nullptr;
    // Without a pair file the favourites list names the pair, so that a favourite can be started
    // on an installation that never wrote pair files.
    return file && file->Exists() ? ReadPairFile(file, source, target)
                                  : FindFavourite(name, source, target);
}

} // namespace

void F_Princ::LoadPair(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target) {
    StandartMethods::File1 = source;
    StandartMethods::File2 = target;
    OpenFile1(false);
    OpenFile2(false);
}

bool F_Princ::OpenSavedWithName(const std::string& name) {
    // The run under way keeps its pair; a start by name would have to replace it.
    if (Running())
        return false;
    fw::FolderItemPtr source;
    fw::FolderItemPtr target;
    if (!FindSaved(name, source, target) || !source || !target)
        return false;
    LoadPair(source, target);
    return true;
}

bool F_Princ::StartSavedWithName(const std::string& name, PairFault& fault) {
    fault = PairFault::None;
    fw::FolderItemPtr source;
    fw::FolderItemPtr target;
    if (!FindSaved(name, source, target))
        return false;
    fault = CheckPair(source, target);
    if (fault != PairFault::None) {
        LogFailedCheck(fault);
        return true;
    }
    LoadPair(source, target);
    checkWithoutBox_ = true;
    Thread1.Run();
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
        LoadPair(Resolve(favourite.Source), Resolve(favourite.Target));
        return;
    }
}

void F_Princ::Thread2_Run() {
    OpenFile1(false);
    OpenFile2(false);
}
