#pragma once

class QuillonbarrowApp;

// The application's menu commands: App's handlers, bound by item name once at start-up.
namespace AppMenuCommands {
void AddMenuHandlers(QuillonbarrowApp& app);
}
