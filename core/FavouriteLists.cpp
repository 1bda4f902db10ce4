/*
 * Keeps the favourites as ten parallel lists, seven in App and three in StandartMethods, where one
 * index means one favourite. Adding, removing and clearing touch all ten, so their lengths stay
 * equal. Operations that take an index check it with HasFavourite first, and each actual change
 * ends in ListsChanged, which tells the storing side that the file is out of date.
 */
#include "core/App.h"

#include "core/StandartMethods.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

// Does not check i: the caller must have made sure that it is a valid index.
template <class T> void EraseAt(std::vector<T>& list, int i) {
    list.erase(list.begin() + i);
}

} // namespace

void App::ListsChanged() {
    fileHoldsLists_ = false;
    // The new generation lets a check begun on earlier lists be recognised as outdated.
    ++listsGeneration_;
}

int App::FavouriteCount() const {
    return static_cast<int>(SaveNames.size());
}

bool App::HasFavourite(int i) const {
    return i >= 0 && i < FavouriteCount();
}

App::Favourite App::FavouriteAt(int i) const {
    if (!HasFavourite(i))
        return {};
    const auto n = static_cast<std::size_t>(i);
    // The values follow the member order of Favourite, source path before target path. Most are
    // strings, so a swapped pair would still compile.
    return {SaveNames[n],
            SaveSource[n],
            SaveTarget[n],
            SaveSourcePath[n],
            SaveTargetPath[n],
            SaveSourceName[n],
            SaveTargetName[n],
            StandartMethods::AutoSyncMode[n],
            StandartMethods::EveryHours[n],
            StandartMethods::EveryDay[n]};
}

int App::FindFavourite(const std::string& name) const {
    const auto found = std::find(SaveNames.begin(), SaveNames.end(), name);
    return found == SaveNames.end() ? -1 : static_cast<int>(found - SaveNames.begin());
}

int App::AddFavourite(const Favourite& favourite) {
    // The temporary copy selects the moving overload and leaves the caller's favourite intact.
    return AddFavourite(Favourite(favourite));
}

int App::AddFavourite(Favourite&& favourite) {
    SaveNames.push_back(std::move(favourite.Name));
    SaveSource.push_back(std::move(favourite.Source));
    SaveTarget.push_back(std::move(favourite.Target));
    SaveTargetPath.push_back(std::move(favourite.TargetPath));
    SaveSourcePath.push_back(std::move(favourite.SourcePath));
    SaveTargetName.push_back(std::move(favourite.TargetName));
    SaveSourceName.push_back(std::move(favourite.SourceName));
    StandartMethods::AutoSyncMode.push_back(favourite.AutoSyncMode);
    StandartMethods::EveryHours.push_back(favourite.EveryHours);
    StandartMethods::EveryDay.push_back(std::move(favourite.EveryDay));
    ListsChanged();
    return FavouriteCount() - 1;
}

bool App::RemoveFavourite(int i) {
    if (!HasFavourite(i))
        return false;
    // Later favourites move down by one: after removing 1 of 0 to 3, the former 2 and 3 are 1 and
    // 2, so indexes kept from before no longer fit. The two integer lists need their own calls
    // below.
    for (std::vector<std::string>* list :
         {&SaveNames, &SaveSource, &SaveTarget, &SaveTargetPath, &SaveSourcePath, &SaveTargetName,
          &SaveSourceName, &StandartMethods::EveryDay})
        EraseAt(*list, i);
    EraseAt(StandartMethods::AutoSyncMode, i);
    EraseAt(StandartMethods::EveryHours, i);
    ListsChanged();
    return true;
}

bool App::RenameFavourite(int i, const std::string& name) {
    if (!HasFavourite(i))
        return false;
    std::string& stored = SaveNames[static_cast<std::size_t>(i)];
    // An unchanged name still counts as success but does not mark the lists as changed. A name
    // already in use is accepted, and FindFavourite then returns the first one.
    if (stored != name) {
        stored = name;
        ListsChanged();
    }
    return true;
}

bool App::RescheduleFavourite(int i, int autoSyncMode, int everyHours,
                              const std::string& everyDay) {
    if (!HasFavourite(i))
        return false;
    const auto n = static_cast<std::size_t>(i);
    if (StandartMethods::AutoSyncMode[n] != autoSyncMode ||
        StandartMethods::EveryHours[n] != everyHours || StandartMethods::EveryDay[n] != everyDay) {
        StandartMethods::AutoSyncMode[n] = autoSyncMode;
        StandartMethods::EveryHours[n] = everyHours;
        StandartMethods::EveryDay[n] = everyDay;
        ListsChanged();
    }
    return true;
}

void App::RemoveAllFavourites() {
    SaveNames.clear();
    SaveSource.clear();
    SaveTarget.clear();
    SaveTargetPath.clear();
    SaveSourcePath.clear();
    SaveTargetName.clear();
    SaveSourceName.clear();
    StandartMethods::AutoSyncMode.clear();
    StandartMethods::EveryDay.clear();
    StandartMethods::EveryHours.clear();
    ListsChanged();
}
