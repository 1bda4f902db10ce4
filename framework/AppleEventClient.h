#pragma once

#include <string>

namespace fw {

enum class AppleEventOutcome {
    Replied,    // the program handled the event; reply holds its answer
    Refused,    // the program answered but did not do what was asked; reply says why
    NotHandled, // the program does not handle that class and ID
    Failed,     // the program is not running or cannot be reached; error says why
};

// Sends an event to the running program over the session bus and waits for its answer, without an
// event loop: a caller in the serving program's own process calls from another thread.
AppleEventOutcome SendAppleEvent(const std::string& eventClass, const std::string& eventID,
                                 const std::string& directParameter, std::string& reply,
                                 std::string& error);

} // namespace fw
