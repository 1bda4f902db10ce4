/*
 * Serves one D-Bus object whose method calls become events of the application object, and uses
 * ownership of the bus name to mark the running instance. A call is matched by interface and
 * member, raised on the application, and answered with a reply or an error once the handler has
 * returned. Two function-local statics hold the state: the served object and whether the name is
 * held. They change separately, because the name can be claimed before anything is served;
 * registering then takes over the earlier claim, and unregistering clears both.
 */
#include "framework/AppleEventService.h"

#include "framework/AppleEvent.h"
#include "framework/Application.h"
#include "framework/QtConversions.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>

#include <memory>

namespace fw {
namespace {

using internal::FromQString;
using internal::ToQString;

// The one object on the bus. Qt delivers its calls on the thread the object lives on, the event
// loop's, so the handler may touch windows.
class EventObject : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override {
        static const QLatin1String kEventArguments(
            "<arg name=\"eventClass\" type=\"s\" direction=\"in\"/>"
            "<arg name=\"eventID\" type=\"s\" direction=\"in\"/>"
            "<arg name=\"directParameter\" type=\"s\" direction=\"in\"/>"
            "<arg name=\"reply\" type=\"s\" direction=\"out\"/>");
        // %3 stands in both event methods, so they share the same four arguments, and the second
        // appends its boolean after them. This text must stay in step with the signatures that
        // HandleEvent accepts and returns.
        return QStringLiteral("<interface name=\"%1\">"
                              "<method name=\"%2\">%3</method>"
                              "<method name=\"%4\">%3"
                              "<arg name=\"refused\" type=\"b\" direction=\"out\"/>"
                              "</method>"
                              "<method name=\"%5\"/>"
                              "</interface>")
            .arg(QLatin1String(AppleEventService::InterfaceName),
                 QLatin1String(AppleEventService::MethodName), kEventArguments,
                 QLatin1String(AppleEventService::StatusMethodName),
                 QLatin1String(AppleEventService::ReopenMethodName));
    }

    // The reply goes out even without an application object, since AskOwnerToReopen blocks until
    // it gets one. It is sent after Event_Reopen returns, so a slow handler keeps the other launch
    // waiting.
    static bool Reopen(const QDBusMessage& message, const QDBusConnection& connection) {
        if (Application* application = Application::Current())
            application->Event_Reopen();
        connection.send(message.createReply());
        return true;
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString interface = message.interface();
        // D-Bus lets a caller leave the interface out, so an empty one passes and the member name
        // alone decides. Returning false tells Qt that the message was not handled here.
        if (message.type() != QDBusMessage::MethodCallMessage ||
            (!interface.isEmpty() && interface != QLatin1String(AppleEventService::InterfaceName)))
            return false;
        const QString member = message.member();
        if (member == QLatin1String(AppleEventService::ReopenMethodName))
            return Reopen(message, connection);
        if (member == QLatin1String(AppleEventService::MethodName))
            connection.send(HandleEvent(message, false));
        else if (member == QLatin1String(AppleEventService::StatusMethodName))
            connection.send(HandleEvent(message, true));
        else
            return false;
        return true;
    }

private:
    // The answer to an event call: the reply text, and whether the event was refused when the
    // caller asked for that too.
    static QDBusMessage HandleEvent(const QDBusMessage& message, bool withStatus) {
        // Exactly three strings are required, which is what makes the at(0) to at(2) calls below
        // valid.
        if (message.signature() != QLatin1String("sss"))
            return message.createErrorReply(
                QDBusError::InvalidArgs,
                QStringLiteral("Expected the event class, the event ID and the direct parameter "
                               "as three strings."));
        const QList<QVariant> arguments = message.arguments();
        const std::string eventClass = FromQString(arguments.at(0).toString());
        const std::string eventID = FromQString(arguments.at(1).toString());
        AppleEvent event(eventClass, eventID, {{"----", FromQString(arguments.at(2).toString())}});
        Application* application = Application::Current();
        // A missing application object and an event nobody handles give the same error name, which
        // SendAppleEvent turns into the NotHandled outcome.
        if (!application || !application->Event_HandleAppleEvent(event, eventClass, eventID))
            return message.createErrorReply(
                QLatin1String(AppleEventService::NotHandledError),
                QStringLiteral("The program does not handle this event."));
        QDBusMessage reply = message.createReply(ToQString(event.ReplyString));
        // The flag makes the reply's signature "sb" instead of "s": a refused event with the text
        // "Busy" answers "Busy", true. The client checks for exactly that signature.
        if (withStatus)
            reply << event.Refused;
        return reply;
    }
};

// Owns the object while it is on the bus; an empty pointer means that nothing is served.
std::unique_ptr<EventObject>& Served() {
    static std::unique_ptr<EventObject> object;
    return object;
}

// A request to the bus itself, which any thread may make.
QDBusMessage BusRequest(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}

// True from a successful claim until Unregister, whether or not an object is served.
bool& NameHeld() {
    static bool held = false;
    return held;
}

} // namespace

AppleEventService::NameClaim AppleEventService::ClaimName() {
    if (NameHeld())
        return NameClaim::Claimed;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return NameClaim::NoBus;
    // Neither queued for the name nor to be replaced in it.
    constexpr uint kDoNotQueue = 4;
    constexpr uint kPrimaryOwner = 1;
    // A reply code, unlike the equal number above, which is a request flag.
    constexpr uint kAlreadyOwner = 4;
    const QDBusMessage reply = bus.call(BusRequest(QStringLiteral("RequestName"))
                                        << QString::fromLatin1(BusName) << kDoNotQueue);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return NameClaim::NoBus;
    const uint outcome = reply.arguments().at(0).toUInt();
    // As queueing is ruled out, a name owned elsewhere is answered with 3 and ends here. The code
    // 4 means that this connection already owned the name, which counts as success.
    if (outcome != kPrimaryOwner && outcome != kAlreadyOwner)
        return NameClaim::HeldByAnother;
    NameHeld() = true;
    return NameClaim::Claimed;
}

bool AppleEventService::AskOwnerToReopen() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(BusName), QLatin1String(ObjectPath), QLatin1String(InterfaceName),
        QLatin1String(ReopenMethodName));
    // Without this the bus could launch a program to take the call, although only a running
    // instance is wanted.
    call.setAutoStartService(false);
    // Blocks the calling thread for up to ten seconds; an error or a timeout comes back as a
    // message of another type and gives false.
    const QDBusMessage answer = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
    return answer.type() == QDBusMessage::ReplyMessage;
}

bool AppleEventService::Register(std::string* error) {
    if (Served())
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (error)
            *error = "the session bus cannot be reached: " + FromQString(bus.lastError().message());
        return false;
    }
    auto object = std::make_unique<EventObject>();
    // The object first: whoever sees the name finds it.
    if (!bus.registerVirtualObject(QLatin1String(ObjectPath), object.get())) {
        if (error)
            *error = "another object is served at " + std::string(ObjectPath);
        return false;
    }
    if (!NameHeld() && ClaimName() != NameClaim::Claimed) {
        // Taken off the bus before the local pointer destroys it on return, so that a failed
        // Register leaves no object behind.
        bus.unregisterObject(QLatin1String(ObjectPath));
        if (error)
            *error = "another program holds the name " + std::string(BusName);
        return false;
    }
    Served() = std::move(object);
    return true;
}

void AppleEventService::Unregister() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The reverse of Register: the name goes first, so that nobody finds it without the object
    // behind it.
    if (NameHeld())
        bus.call(BusRequest(QStringLiteral("ReleaseName")) << QString::fromLatin1(BusName));
    NameHeld() = false;
    // Reached with nothing served when the name was claimed but Register never succeeded.
    if (!Served())
        return;
    bus.unregisterObject(QLatin1String(ObjectPath));
    Served().reset();
}

// Speaks of the object alone: after a mere ClaimName it is still false.
bool AppleEventService::Registered() {
    return Served() != nullptr;
}

} // namespace fw
