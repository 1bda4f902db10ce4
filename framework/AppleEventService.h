#pragma once

#include <string>

namespace fw {

// Requests from other programs on the session bus: one method that takes the event class, the
// event ID and the direct parameter and answers with the reply text, and its twin that also
// answers whether the event was refused (AppleEvent::Refused). Each request is raised as the
// application object's Event_HandleAppleEvent on the event loop; one it does not handle gets the
// error NotHandledError. Reopen raises the application object's Event_Reopen.
class AppleEventService {
public:
    static constexpr const char* BusName = "com.quillonbarrow.Quillonbarrow";
    static constexpr const char* ObjectPath = "/com/quillonbarrow/Quillonbarrow";
    static constexpr const char* InterfaceName = "com.quillonbarrow.Quillonbarrow";
    static constexpr const char* MethodName = "HandleAppleEvent";
    // The same arguments; answers the reply text, then true when the event was refused.
    static constexpr const char* StatusMethodName = "HandleAppleEventWithStatus";
    // Asks the program to bring its main window to the front; no arguments, no reply text.
    static constexpr const char* ReopenMethodName = "Reopen";
    static constexpr const char* NotHandledError =
        "com.quillonbarrow.Quillonbarrow.Error.NotHandled";

    enum class NameClaim { Claimed, HeldByAnother, NoBus };
    // Takes the bus name without serving anything yet: the name marks the one running instance.
    // Any thread may claim it, or ask the owner to come to the front.
    static NameClaim ClaimName();
    // Asks the instance that holds the name to come to the front; false when it cannot be asked.
    static bool AskOwnerToReopen();

    // Serves the object and takes the bus name; false when the session bus cannot be reached or
    // another program holds the name, error then says why. True at once when already registered.
    static bool Register(std::string* error = nullptr);
    // Gives the name back and stops serving; nothing when neither is held.
    static void Unregister();
    static bool Registered();
};

} // namespace fw
