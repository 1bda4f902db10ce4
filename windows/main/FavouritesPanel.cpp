/*
 * Holds the one accessor, null until set; OpenFavouritesPanel calls it unchecked, so ask
 * HasFavouritesPanel first.
 */
#include "windows/main/FavouritesPanel.h"

namespace {

FavouritesPanelAccessor installed = nullptr;

} // namespace

void SetFavouritesPanelAccessor(FavouritesPanelAccessor accessor) {
    installed = accessor;
}

bool HasFavouritesPanel() {
    return installed != nullptr;
}

FavouritesPanel& OpenFavouritesPanel() {
    return installed();
}
