#pragma once

#include <functional>
#include <string>

namespace fw {

// A desktop notice, posted through the freedesktop notification service of the session bus. It
// carries the icon and the desktop entry of the application's identity.
struct Notification {
    std::string AppName;
    std::string Name; // what kind of notice it is; sent as the hint "x-quillonbarrow-name"
    std::string Summary;
    std::string Body;

    // Sends it without waiting for an answer; a missing bus or service is not reported.
    void Post() const;
};

// Tests take the notices instead of the bus; nullptr gives the bus back.
void SetNotificationHook(std::function<void(const Notification&)> hook);

} // namespace fw
