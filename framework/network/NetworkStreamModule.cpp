// The network module: the one part of the program that links the toolkit's network library,
// loaded by the framework at the first exchange.

#include "framework/NetworkStream.h"

#include <QNetworkProxy>
#include <QObject>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

// Carries one TCP or TLS connection for the framework and turns Qt's socket signals into calls of
// the base class's hooks. Open makes the socket, connects its signals and starts the connection;
// Write and ReadAll then pass bytes straight through, and Release ends it for good. Signals reach
// the hooks through Raise, which falls silent once released_ is set.
class Stream final : public QObject, public fw::internal::NetworkStream {
public:
    explicit Stream(QObject* parent) : QObject(parent) {}

    void Open(const QString& host, quint16 port, bool secure, bool direct) override {
        QSslSocket* ssl = secure ? new QSslSocket(this) : nullptr;
        socket_ = ssl ? ssl : new QTcpSocket(this);
        socket_->setProxy(direct ? QNetworkProxy(QNetworkProxy::NoProxy)
                                 : QNetworkProxy(QNetworkProxy::DefaultProxy));
        connect(socket_, &QAbstractSocket::readyRead, this, [this] { Raise(BytesCame); });
        connect(socket_, &QAbstractSocket::disconnected, this, [this] { Raise(Closed); });
        connect(socket_, &QAbstractSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError error) {
                    // Qt reports the peer's hanging up as an error; here it counts as an ordinary
                    // end, not a failure.
                    Raise(error == QAbstractSocket::RemoteHostClosedError ? Closed : Failed);
                });
        if (ssl) {
            // Ready waits for the TLS handshake, not merely for the TCP connection.
            connect(ssl, &QSslSocket::encrypted, this, [this] { Raise(Ready); });
            ssl->connectToHostEncrypted(host, port);
        } else {
            connect(socket_, &QAbstractSocket::connected, this, [this] { Raise(Ready); });
            socket_->connectToHost(host, port);
        }
    }

    void Write(const QByteArray& bytes) override {
        if (socket_)
            socket_->write(bytes);
    }

    QByteArray ReadAll() override { return socket_ ? socket_->readAll() : QByteArray(); }

    void Release() override {
        released_ = true;
        if (socket_) {
            disconnect(socket_, nullptr, this, nullptr);
            socket_->abort();
        }
        // Deferred to the event loop, since a hook may call Release while the socket's signal is
        // still being delivered.
        deleteLater();
    }

private:
    void Raise(const std::function<void()>& hook) {
        if (!released_ && hook)
            hook();
    }

    QAbstractSocket* socket_ = nullptr;
    bool released_ = false;
};

} // namespace

extern "C" Q_DECL_EXPORT fw::internal::NetworkStream* QbNewNetworkStream(QObject* parent) {
    return new Stream(parent);
}
