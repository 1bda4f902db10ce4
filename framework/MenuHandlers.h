#pragma once

#include <functional>
#include <map>
#include <string>

namespace fw {

// Menu handlers bound by item name, as the application and each window keep them.
class MenuHandlers {
public:
    // A later binding of the same name replaces the earlier one.
    void Add(const std::string& itemName, std::function<bool()> handler);
    // Runs the handler bound to the name; true when it handled the choice.
    bool Run(const std::string& itemName) const;

private:
    std::map<std::string, std::function<bool()>> handlers_;
};

} // namespace fw
