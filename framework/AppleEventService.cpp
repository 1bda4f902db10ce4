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
        return QStringLiteral("<interface name=\"%1\">"
                              "<method name=\"%2\">"
                              "<arg name=\"eventClass\" type=\"s\" direction=\"in\"/>"
                              "<arg name=\"eventID\" type=\"s\" direction=\"in\"/>"
                              "<arg name=\"directParameter\" type=\"s\" direction=\"in\"/>"
                              "<arg name=\"reply\" type=\"s\" direction=\"out\"/>"
                              "</method>"
                              "</interface>")
            .arg(QLatin1String(AppleEventService::InterfaceName),
                 QLatin1String(AppleEventService::MethodName));
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString interface = message.interface();
        if (message.type() != QDBusMessage::MethodCallMessage ||
            message.member() != QLatin1String(AppleEventService::MethodName) ||
            (!interface.isEmpty() && interface != QLatin1String(AppleEventService::InterfaceName)))
            return false;
        if (message.signature() != QLatin1String("sss")) {
            connection.send(message.createErrorReply(
                QDBusError::InvalidArgs,
                QStringLiteral("Expected the event class, the event ID and the direct parameter "
                               "as three strings.")));
            return true;
        }
        const QList<QVariant> arguments = message.arguments();
        const std::string eventClass = FromQString(arguments.at(0).toString());
        const std::string eventID = FromQString(arguments.at(1).toString());
        AppleEvent event(eventClass, eventID, {{"----", FromQString(arguments.at(2).toString())}});
        Application* application = Application::Current();
        if (application && application->Event_HandleAppleEvent(event, eventClass, eventID))
            connection.send(message.createReply(ToQString(event.ReplyString)));
        else
            connection.send(message.createErrorReply(
                QLatin1String(AppleEventService::NotHandledError),
                QStringLiteral("The program does not handle this event.")));
        return true;
    }
};

std::unique_ptr<EventObject>& Served() {
    static std::unique_ptr<EventObject> object;
    return object;
}

} // namespace

bool AppleEventService::Register() {
    if (Served())
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    auto object = std::make_unique<EventObject>();
    // The object first: whoever sees the name finds it.
    if (!bus.registerVirtualObject(QLatin1String(ObjectPath), object.get()))
        return false;
    if (!bus.registerService(QLatin1String(BusName))) {
        bus.unregisterObject(QLatin1String(ObjectPath));
        return false;
    }
    Served() = std::move(object);
    return true;
}

void AppleEventService::Unregister() {
    if (!Served())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QLatin1String(BusName));
    bus.unregisterObject(QLatin1String(ObjectPath));
    Served().reset();
}

bool AppleEventService::Registered() {
    return Served() != nullptr;
}

} // namespace fw
