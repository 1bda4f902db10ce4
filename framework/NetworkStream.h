#pragma once

// A connection to a server, plain or over TLS; framework files only. Its code lives in a module
// of its own, loaded at the first exchange: linked into the program, the network libraries would
// cost every start-up the time to load them.

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

namespace fw::internal {

class NetworkStream {
public:
    // Raised on the event loop: the connection is up (and encrypted when asked), bytes came, the
    // server closed it, or it failed in any other way.
    std::function<void()> Ready;
    std::function<void()> BytesCame;
    std::function<void()> Closed;
    std::function<void()> Failed;

    // Connects to the host; a direct connection ignores any proxy the environment names.
    virtual void Open(const QString& host, quint16 port, bool secure, bool direct) = 0;
    virtual void Write(const QByteArray& bytes) = 0;
    virtual QByteArray ReadAll() = 0;
    // Ends the connection at once, also from inside one of its own events: nothing more is
    // raised, and the stream is freed once the event loop is back.
    virtual void Release() = 0;

protected:
    NetworkStream() = default;
    virtual ~NetworkStream() = default;
    NetworkStream(const NetworkStream&) = delete;
    NetworkStream& operator=(const NetworkStream&) = delete;
};

// Calls done with true once the module is loaded, at once when it is already, or with false when
// it cannot be; later calls come on the event loop, and none once the context is gone.
void WhenNetworkLoaded(QObject* context, std::function<void(bool loaded)> done);

// A new stream that the parent owns; only once the module is loaded.
NetworkStream* NewNetworkStream(QObject* parent);

// Waits for a loading under way; the runtime does so before the toolkit ends.
void AwaitNetworkLoading();

// The module's one entry point, which the loader looks up by this name.
using NewNetworkStreamFunction = NetworkStream* (*)(QObject* parent);
constexpr const char kNewNetworkStreamName[] = "QbNewNetworkStream";

} // namespace fw::internal
