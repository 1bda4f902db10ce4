/*
 * Builds a menu item whose text is a single dash.
 */
#include "controls/SeparatorMenuItem.h"

SeparatorMenuItem::SeparatorMenuItem() : fw::MenuItem("-") {}
