#pragma once

#include "framework/MenuItem.h"

#include <string>

// An item that carries out one of the window system's window commands, named by its
// four-letter ID, under the text the system's own Window menu gives it. A subclass names the
// command and enables the item; it runs Constructor at the end of its own constructor.
class MacWindowActionMenuItem : public fw::MenuItem {
public:
    bool Event_Action() override;

protected:
    MacWindowActionMenuItem() = default;
    // The item stays disabled unless its EnableMenu enables it; its text is fixed here.
    void Constructor();

    virtual void Event_Open() {}
    virtual std::string Event_GetCommandID() { return ""; }
    virtual void Event_SendingCommand() {}
    virtual void Event_CommandSent() {}

private:
    static std::string LocalizedText(const std::string& commandID);
    static void SendCommand(const std::string& commandID);
};
