#include "framework/AppleEventClient.h"

#include "framework/AppleEventService.h"
#include "framework/Text.h"

#include <memory>

#include <dbus/dbus.h>

namespace fw {
namespace {

// The sender is a short-lived command-line program: it talks to the bus through libdbus alone,
// without a toolkit to load and start, and waits for the answer without an event loop. A caller
// in the serving program's own process must therefore call from another thread than the loop's.

constexpr int kReplyTimeoutMs = 30000;

struct Error {
    Error() { dbus_error_init(&error); }
    ~Error() { dbus_error_free(&error); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    bool IsSet() const { return dbus_error_is_set(&error) != 0; }
    std::string Name() const { return error.name ? error.name : ""; }
    std::string Message() const { return error.message ? error.message : ""; }
    DBusError error;
};

struct CloseConnection {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};

struct UnrefMessage {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};

using Connection = std::unique_ptr<DBusConnection, CloseConnection>;
using Message = std::unique_ptr<DBusMessage, UnrefMessage>;

// The bus carries UTF-8 only; bytes that are none become replacement characters.
bool Append(DBusMessage* call, const std::string& text) {
    const std::string valid = ValidUtf8(text);
    const char* value = valid.c_str();
    return dbus_message_append_args(call, DBUS_TYPE_STRING, &value, DBUS_TYPE_INVALID) != 0;
}

AppleEventOutcome Failure(const Error& failed, std::string& error) {
    const std::string name = failed.Name();
    if (name == AppleEventService::NotHandledError) {
        error = failed.Message();
        return AppleEventOutcome::NotHandled;
    }
    if (name == DBUS_ERROR_SERVICE_UNKNOWN || name == DBUS_ERROR_NAME_HAS_NO_OWNER)
        error = "Quillonbarrow is not running.";
    else
        error = name + ": " + failed.Message();
    return AppleEventOutcome::Failed;
}

} // namespace

AppleEventOutcome SendAppleEvent(const std::string& eventClass, const std::string& eventID,
                                 const std::string& directParameter, std::string& reply,
                                 std::string& error) {
    reply.clear();
    error.clear();
    Error failed;
    // A connection of its own, so that a call from the program's own process still travels
    // through the bus.
    const Connection bus(dbus_bus_get_private(DBUS_BUS_SESSION, &failed.error));
    if (!bus) {
        error = "Cannot reach the session bus: " + failed.Message();
        return AppleEventOutcome::Failed;
    }
    dbus_connection_set_exit_on_disconnect(bus.get(), FALSE);
    const Message call(dbus_message_new_method_call(
        AppleEventService::BusName, AppleEventService::ObjectPath, AppleEventService::InterfaceName,
        AppleEventService::StatusMethodName));
    if (!call || !Append(call.get(), eventClass) || !Append(call.get(), eventID) ||
        !Append(call.get(), directParameter)) {
        error = "Out of memory.";
        return AppleEventOutcome::Failed;
    }
    // A program that is not running is reported, not started.
    dbus_message_set_auto_start(call.get(), FALSE);
    const Message answer(dbus_connection_send_with_reply_and_block(bus.get(), call.get(),
                                                                   kReplyTimeoutMs, &failed.error));
    if (!answer)
        return Failure(failed, error);
    const char* text = nullptr;
    dbus_bool_t refused = FALSE;
    if (!dbus_message_has_signature(answer.get(), "sb") ||
        !dbus_message_get_args(answer.get(), &failed.error, DBUS_TYPE_STRING, &text,
                               DBUS_TYPE_BOOLEAN, &refused, DBUS_TYPE_INVALID)) {
        error = "Unexpected answer from Quillonbarrow.";
        return AppleEventOutcome::Failed;
    }
    reply = text;
    return refused ? AppleEventOutcome::Refused : AppleEventOutcome::Replied;
}

} // namespace fw
