/*
 * Ties the menu items, by name, to the window's actions and enables those that fit the page on
 * show. Event_EnableMenuItems only ever switches items on, and the actions hand over to the
 * window's other methods or to F_Saves.
 */
#include "windows/main/F_Princ.h"

#include "core/StandartMethods.h"
#include "framework/MenuBar.h"
#include "windows/favourites/F_Saves.h"

namespace {

// A missing bar or item is passed over silently.
void Enable(fw::MenuBar* bar, const char* name) {
    if (!bar)
        return;
    if (fw::MenuItem* item = bar->Find(name))
        item->Enabled = true;
}

} // namespace

// The names are lookup keys and must match those given to Enable.
void F_Princ::AddMenuHandlers() {
    AddMenuHandler("FichierDfinirlasource", [this] { return _FichierDfinirlasource_Action(); });
    AddMenuHandler("FichierDfinirlacible", [this] { return _FichierDfinirlacible_Action(); });
    AddMenuHandler("FichierSyncIt", [this] { return _FichierSyncIt_Action(); });
    AddMenuHandler("FichierInverserlasourceetlacible",
                   [this] { return _FichierInverserlasourceetlacible_Action(); });
    AddMenuHandler("FileSaves", [this] { return _FileSaves_Action(); });
    AddMenuHandler("SaveFavItem", [this] { return _SaveFavItem_Action(); });
}

void F_Princ::Event_EnableMenuItems() {
    fw::MenuBar* bar = MenuBar();
    // Changing the pair is offered on page 0 only, since another page belongs to a run.
    if (PagePanel1.Value() == 0) {
        Enable(bar, "FichierDfinirlacible");
        Enable(bar, "FichierDfinirlasource");
        if (StandartMethods::File1 && StandartMethods::File2)
            Enable(bar, "FichierSyncIt");
        Enable(bar, "FichierInverserlasourceetlacible");
    }
    Enable(bar, "FileSaves");
}

bool F_Princ::_FichierDfinirlasource_Action() {
    ChooseSideFolder(1);
    return false;
}

bool F_Princ::_FichierDfinirlacible_Action() {
    ChooseSideFolder(2);
    return false;
}

bool F_Princ::_FichierSyncIt_Action() {
    // Called directly, without Thread1; SyncIt itself turns away a second run.
    SyncIt();
    return false;
}

bool F_Princ::_FichierInverserlasourceetlacible_Action() {
    InverseSourceCible();
    return false;
}

bool F_Princ::_FileSaves_Action() {
    F_Saves::Instance().Show();
    return false;
}

bool F_Princ::_SaveFavItem_Action() {
    F_Saves::Instance().AddFav();
    return false;
}
