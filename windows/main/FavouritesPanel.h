#pragma once

// What the main window asks of the floating favourites panel. The panel installs its accessor
// when it is built into the program; until then the main window has no panel to show.
class FavouritesPanel {
public:
    // Shows the panel (it sets F_Princ::SavesOpen when it opens).
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Enables the panel's Add button when the current pair is complete.
    virtual void CheckAddBEnabling() = 0;
    // Stores the current pair as a new favourite; does nothing unless both sides are set.
    virtual void AddFav() = 0;

protected:
    ~FavouritesPanel() = default;
};

// Returns the open panel, creating and opening it on first use.
using FavouritesPanelAccessor = FavouritesPanel& (*)();

void SetFavouritesPanelAccessor(FavouritesPanelAccessor accessor);
bool HasFavouritesPanel();
// The panel through its accessor; only called when HasFavouritesPanel().
FavouritesPanel& OpenFavouritesPanel();
