#pragma once

#include <map>
#include <string>

namespace fw {

// A request from another program: an event class and ID with text parameters by four-character
// keyword ("----" is the direct parameter), and the reply text the handler sets.
class AppleEvent {
public:
    AppleEvent(std::string eventClass, std::string eventID,
               std::map<std::string, std::string> parameters = {})
        : eventClass_(std::move(eventClass)), eventID_(std::move(eventID)),
          parameters_(std::move(parameters)) {}

    const std::string& EventClass() const { return eventClass_; }
    const std::string& EventID() const { return eventID_; }

    // The parameter as text; "" when the event has none of that keyword.
    std::string StringParam(const std::string& keyword) const {
        auto found = parameters_.find(keyword);
        return found == parameters_.end() ? std::string() : found->second;
    }

    std::string ReplyString;
    // Set by a handler that answers without doing what was asked (a start it refuses), so that
    // the sender can tell the two apart whatever the reply text says.
    bool Refused = false;

private:
    std::string eventClass_;
    std::string eventID_;
    std::map<std::string, std::string> parameters_;
};

} // namespace fw
