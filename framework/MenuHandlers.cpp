#include "framework/MenuHandlers.h"

namespace fw {

void MenuHandlers::Add(const std::string& itemName, std::function<bool()> handler) {
    handlers_[itemName] = std::move(handler);
}

bool MenuHandlers::Run(const std::string& itemName) const {
    const auto found = handlers_.find(itemName);
    if (found == handlers_.end() || !found->second)
        return false;
    // The handler may bind others meanwhile: it runs from a copy.
    const std::function<bool()> handler = found->second;
    return handler();
}

} // namespace fw
