/*
 * Quits the application unless the base item's action handles the choice.
 */
#include "framework/QuitMenuItem.h"

#include "framework/Application.h"

namespace fw {

bool QuitMenuItem::Event_Action() {
    if (MenuItem::Event_Action())
        return true;
    Quit();
    return true;
}

} // namespace fw
