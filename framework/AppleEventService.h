#pragma once

namespace fw {

// Requests from other programs on the session bus: one method that takes the event class, the
// event ID and the direct parameter and answers with the reply text. Each request is raised as
// the application object's Event_HandleAppleEvent on the event loop; one it does not handle gets
// the error NotHandledError.
class AppleEventService {
public:
    static constexpr const char* BusName = "com.quillonbarrow.Quillonbarrow";
    static constexpr const char* ObjectPath = "/com/quillonbarrow/Quillonbarrow";
    static constexpr const char* InterfaceName = "com.quillonbarrow.Quillonbarrow";
    static constexpr const char* MethodName = "HandleAppleEvent";
    static constexpr const char* NotHandledError =
        "com.quillonbarrow.Quillonbarrow.Error.NotHandled";

    // Serves the object and takes the bus name; false when the session bus cannot be reached or
    // another program holds the name. True at once when already registered.
    static bool Register();
    // Gives the name back; nothing when not registered.
    static void Unregister();
    static bool Registered();
};

} // namespace fw
