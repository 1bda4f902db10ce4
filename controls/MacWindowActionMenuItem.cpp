/*
 * Asks the subclass for the command ID when setting the text and again at each choice; an empty ID
 * gives an empty text and sends nothing.
 */
#include "controls/MacWindowActionMenuItem.h"

#include "framework/StandardWindowMenu.h"

// Kept apart from the real constructor, where virtual calls would not reach the subclass.
void MacWindowActionMenuItem::Constructor() {
    AutoEnable = false;
    Text = LocalizedText(Event_GetCommandID());
    Event_Open();
}

bool MacWindowActionMenuItem::Event_Action() {
    Event_SendingCommand();
    SendCommand(Event_GetCommandID());
    Event_CommandSent();
    return true;
}

std::string MacWindowActionMenuItem::LocalizedText(const std::string& commandID) {
    if (commandID.empty())
        return "";
    return fw::StandardWindowMenu::CommandText(commandID);
}

void MacWindowActionMenuItem::SendCommand(const std::string& commandID) {
    if (commandID.empty())
        return;
    fw::StandardWindowMenu::ProcessCommand(commandID);
}
