// Presses every shortcut of the program's menu bar as a keyboard gives it, through the X server
// (xdotool), and checks that each one chooses its item. Exit status 0 when all do.
#include "app/MenuBar1.h"
#include "framework/Application.h"
#include "framework/MenuBar.h"
#include "framework/Shell.h"
#include "framework/Window.h"

#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWaitMs = 20000;
const char* const kTitle = "Shortcut keys";

void EnableAll(fw::MenuItem& menu) {
    for (int i = 0; i < menu.Count(); ++i) {
        menu.Item(i)->Enabled = true;
        EnableAll(*menu.Item(i));
    }
}

void Collect(fw::MenuItem& menu, std::vector<fw::MenuItem*>& items) {
    for (int i = 0; i < menu.Count(); ++i) {
        fw::MenuItem& item = *menu.Item(i);
        if (!item.KeyboardShortcut.empty())
            items.push_back(&item);
        Collect(item, items);
    }
}

class KeysApplication : public fw::Application {
    void Event_EnableMenuItems() override { EnableAll(*MenuBar()); }
};

class KeysWindow : public fw::Window {
public:
    KeysWindow() : fw::Window(Frame::Document) {
        SetBounds(200, 200, 400, 200);
        SetTitle(kTitle);
    }
};

// The keys in xdotool's names: "Cmd+Shift+?" is ctrl+shift+question, pressed as a keyboard
// presses it: the slash key with Shift and Control held.
std::string XKeys(const std::string& shortcut) {
    static const std::map<std::string, std::string> names = {
        {"Cmd", "ctrl"}, {"Shift", "shift"}, {"Option", "alt"}, {"Control", "super"},
        {",", "comma"},  {"?", "question"},  {".", "period"},   {"/", "slash"},
    };
    std::string keys;
    std::stringstream parts(shortcut);
    for (std::string part; std::getline(parts, part, '+');) {
        const auto name = names.find(part);
        std::string key = name != names.end() ? name->second : part;
        if (key.size() == 1)
            key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
        keys += (keys.empty() ? "" : "+") + key;
    }
    return keys;
}

// Runs xdotool while the event loop goes on serving the window.
bool RunXdotool(const std::string& arguments) {
    fw::Shell shell;
    shell.Mode = 2;
    bool done = false;
    shell.Completed = [&] { done = true; };
    shell.Execute("xdotool " + arguments);
    return fw::ProcessEventsUntil([&] { return done; }, kWaitMs) && shell.ErrorCode() == 0;
}

bool Press(const std::string& keys) {
    return RunXdotool("search --sync --onlyvisible --name '^" + std::string(kTitle) +
                      "$' windowfocus --sync %1 key --clearmodifiers " + keys);
}

} // namespace

int main(int argc, char** argv) {
    fw::Runtime runtime(argc, argv);
    KeysApplication app;
    MenuBar1& bar = MenuBar1::Instance();
    app.SetMenuBar(&bar);
    KeysWindow window;
    window.SetMenuBar(&bar);
    window.Show();
    fw::ProcessEventsUntil([] { return false; }, 500);

    std::vector<fw::MenuItem*> items;
    Collect(bar, items);
    std::string chosen;
    for (fw::MenuItem* item : items)
        item->Action = [&chosen, item] { chosen = item->Name; };

    int failures = 0;
    for (fw::MenuItem* item : items) {
        chosen.clear();
        window.Show();
        const std::string keys = XKeys(item->KeyboardShortcut);
        // The Window menu's Minimize acts on the window itself.
        const auto fired = [&] { return chosen == item->Name || window.Minimized(); };
        const bool pressed = Press(keys);
        const bool ok = pressed && fw::ProcessEventsUntil(fired, kWaitMs);
        std::cout << (ok ? "ok   " : "FAIL ") << item->Name << " " << item->KeyboardShortcut << " ("
                  << keys << ")" << (pressed ? "" : ": xdotool failed") << "\n";
        failures += ok ? 0 : 1;
        if (window.Minimized()) {
            window.Show();
            fw::ProcessEventsUntil([&] { return !window.Minimized(); }, kWaitMs);
        }
    }
    if (items.size() < 13) {
        std::cout << "FAIL only " << items.size() << " shortcuts\n";
        ++failures;
    }
    window.Close();
    return failures == 0 ? 0 : 1;
}
