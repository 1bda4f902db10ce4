#include "framework/AppleEventClient.h"

#include "framework/AppleEventService.h"
#include "framework/QtConversions.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

#include <memory>

namespace fw {
namespace {

using internal::FromQString;
using internal::ToQString;

constexpr int kReplyTimeoutMs = 30000;
const QString kConnectionName = QStringLiteral("quillonbarrow-send");

// A command-line sender has no Qt application of its own; the bus needs one.
std::unique_ptr<QCoreApplication> ApplicationIfMissing() {
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "quillonbarrow-send";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

AppleEventOutcome Call(const QDBusConnection& bus, const std::string& eventClass,
                       const std::string& eventID, const std::string& directParameter,
                       std::string& reply, std::string& error) {
    if (!bus.isConnected()) {
        error = "Cannot reach the session bus: " + FromQString(bus.lastError().message());
        return AppleEventOutcome::Failed;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(AppleEventService::BusName), QLatin1String(AppleEventService::ObjectPath),
        QLatin1String(AppleEventService::InterfaceName),
        QLatin1String(AppleEventService::MethodName));
    // A program that is not running is reported, not started.
    call.setAutoStartService(false);
    call << ToQString(eventClass) << ToQString(eventID) << ToQString(directParameter);
    // The handler runs on the program's event loop; so may the caller's, in the same process.
    const QDBusMessage answer = bus.call(call, QDBus::BlockWithGui, kReplyTimeoutMs);
    if (answer.type() == QDBusMessage::ReplyMessage && answer.signature() == QLatin1String("s")) {
        reply = FromQString(answer.arguments().at(0).toString());
        return AppleEventOutcome::Replied;
    }
    const QString name = answer.errorName();
    if (name == QLatin1String(AppleEventService::NotHandledError)) {
        error = FromQString(answer.errorMessage());
        return AppleEventOutcome::NotHandled;
    }
    if (name == QDBusError::errorString(QDBusError::ServiceUnknown) ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        error = "Quillonbarrow is not running.";
    else if (answer.type() == QDBusMessage::ReplyMessage)
        error = "Unexpected answer from Quillonbarrow.";
    else
        error = FromQString(name + QStringLiteral(": ") + answer.errorMessage());
    return AppleEventOutcome::Failed;
}

} // namespace

AppleEventOutcome SendAppleEvent(const std::string& eventClass, const std::string& eventID,
                                 const std::string& directParameter, std::string& reply,
                                 std::string& error) {
    reply.clear();
    error.clear();
    const std::unique_ptr<QCoreApplication> application = ApplicationIfMissing();
    AppleEventOutcome outcome;
    {
        // A connection of its own, so that a call from the program's own process still travels
        // through the bus rather than being short-cut to the local object.
        const QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnectionName);
        outcome = Call(bus, eventClass, eventID, directParameter, reply, error);
    }
    QDBusConnection::disconnectFromBus(kConnectionName);
    return outcome;
}

} // namespace fw
