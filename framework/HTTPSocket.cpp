#include "framework/HTTPSocket.h"

#include "framework/HTTPWireInternals.h"
#include "framework/NetworkStream.h"
#include "framework/QtConversions.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QTimer>
#include <QUrl>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>

namespace fw {
namespace {

using internal::ReplyReader;
using internal::RequestBytes;

// Compared with the count of addresses asked, the first included: three redirects make four
// addresses, and a fourth redirect is refused.
constexpr int kMaxRedirects = 3;

bool IsLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // The address as the URL names it, IPv6 without its brackets.
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return ntohl(v4.s_addr) >> 24 == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) != 1)
        return false;
    return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
}

// Allows https to any named host, but plain http to a loopback host alone. Applied to the first
// address and again to each redirect.
bool IsAllowed(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    return scheme == QStringLiteral("http") && IsLoopbackHost(url.host());
}

QUrl ParseUrl(const std::string& url) {
    return QUrl(internal::ToQString(url), QUrl::StrictMode);
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

const char* const kKeeperName = "fw.HTTPSocket.keeper";

// Holds a released socket until its exchange has ended; freed with the application at the latest.
class Keeper : public QObject {
public:
    explicit Keeper(std::unique_ptr<HTTPSocket> socket)
        : QObject(QCoreApplication::instance()), socket_(std::move(socket)) {
        // FreeReleased finds keepers by this name among the application's direct children.
        setObjectName(kKeeperName);
    }

private:
    std::unique_ptr<HTTPSocket> socket_;
};

struct Outcome {
    bool failed = false;
    int code = 0; // the error code, or the HTTP status
    InternetHeaders headers;
    std::string content;
};

} // namespace

// Each request of an exchange has a connection of its own, read on the event loop as its bytes
// come, so that the time limit and the size caps hold for every byte of it, headers included.
struct HTTPSocket::Impl {
    explicit Impl(HTTPSocket& owner)
        : owner(owner), context(new QObject), deadline(new QTimer(context)) {
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, context, [this] { Fail(TimedOut); });
    }

    ~Impl() {
        DropReply();
        delete context;
    }

    // Starting while busy abandons the running exchange without an event: its reply is dropped,
    // and the new serial makes an outcome already queued stale.
    void Start(bool post, const std::string& address) {
        DropReply();
        ++serial;
        // Set before the address check, so a refused address also counts as busy until its error
        // event is raised.
        busy = true;
        url = address;
        posting = post;
        asked.clear();
        const QUrl target = ParseUrl(address);
        if (!IsAllowed(target)) {
            Fail(UnsafeAddress);
            return;
        }
        scheme = target.scheme().toLower();
        // Started once per exchange, so the time limit covers all redirects together. Zero or less
        // sets no limit.
        if (owner.Timeout > 0)
            deadline->start(owner.Timeout);
        Send(target);
    }

    // One request of the exchange: the first, or one that a redirect asks for. The first of the
    // program waits for the network module to load.
    void Send(const QUrl& target) {
        asked.append(target);
        reader = std::make_unique<ReplyReader>(owner.MaxReplySize);
        const unsigned request = ++requests;
        internal::WhenNetworkLoaded(context, [this, request, target](bool loaded) {
            // The request may have ended meanwhile: abandoned, timed out or replaced.
            if (request != requests)
                return;
            if (loaded)
                Connect(target);
            else
                Fail(ConnectionFailed);
        });
    }

    void Connect(const QUrl& target) {
        socket = internal::NewNetworkStream(context);
        if (!socket) {
            Fail(ConnectionFailed);
            return;
        }
        const QByteArray request = RequestBytes(target, posting, form);
        socket->Ready = [this, request] { socket->Write(request); };
        socket->BytesCame = [this] { Read(); };
        socket->Closed = [this] { Ended(); };
        socket->Failed = [this] { Fail(ConnectionFailed); };
        const bool secure = scheme == QStringLiteral("https");
        // A loopback server is reached directly, whatever proxy the environment names.
        socket->Open(target.host(), static_cast<quint16>(target.port(secure ? 443 : 80)), secure,
                     IsLoopbackHost(target.host()));
    }

    void Read() {
        if (!socket)
            return;
        Handle(reader->Take(socket->ReadAll()));
    }

    // The server closed the connection: what came is the whole reply, or a broken one.
    void Ended() {
        const internal::NetworkStream* ending = socket;
        if (!ending)
            return;
        Read();
        // What was read may have ended the request already, or led to another.
        if (socket == ending)
            Handle(reader->End());
    }

    void Handle(ReplyReader::State state) {
        switch (state) {
        case ReplyReader::State::More:
            return;
        case ReplyReader::State::TooLarge:
            Fail(ReplyTooLarge);
            return;
        case ReplyReader::State::Broken:
            Fail(ConnectionFailed);
            return;
        case ReplyReader::State::Done:
            Finished();
            return;
        }
    }

    // A redirect keeps the scheme and the address rule; it never leads back to an address the
    // exchange has asked already, and a chain ends after a few.
    void Redirect(int status) {
        const QUrl next = asked.last().resolved(
            QUrl::fromEncoded(reader->Header("Location").trimmed(), QUrl::StrictMode));
        if (next.scheme().toLower() != scheme || !IsAllowed(next)) {
            Fail(UnsafeAddress);
            return;
        }
        if (asked.size() > kMaxRedirects || asked.contains(next)) {
            Fail(TooManyRedirects);
            return;
        }
        // As browsers do, only these two repeat a post; the others fetch the new address.
        if (status != 307 && status != 308)
            posting = false;
        ReleaseReply();
        Send(next);
    }

    void Finished() {
        const int status = reader->Status();
        if (IsRedirect(status) && !reader->Header("Location").isEmpty()) {
            Redirect(status);
            return;
        }
        Outcome outcome;
        outcome.code = status;
        outcome.headers = reader->Headers();
        outcome.content = reader->Body().toStdString();
        DropReply();
        Deliver(std::move(outcome));
    }

    void Fail(int code) {
        DropReply();
        Outcome outcome;
        outcome.failed = true;
        outcome.code = code;
        Deliver(std::move(outcome));
    }

    void DropReply() {
        deadline->stop();
        ReleaseReply();
    }

    // Ends the request at once: nothing more of it is read.
    void ReleaseReply() {
        ++requests;
        if (!socket)
            return;
        internal::NetworkStream* old = socket;
        socket = nullptr;
        old->Release();
    }

    // The outcome is raised from an event of its own, never from inside the toolkit's signals,
    // so that a handler may destroy the socket or start a new exchange.
    void Deliver(Outcome outcome) {
        const unsigned exchange = serial;
        std::weak_ptr<bool> alive = life;
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [this, alive, exchange, outcome = std::move(outcome)] {
                               // The life check must come first: if the socket is gone, so is
                               // this, and serial can't be read.
                               if (alive.expired() || exchange != serial)
                                   return;
                               // Cleared before the event, so that busy afterwards means the
                               // handler began another exchange, and the keeper then stays.
                               busy = false;
                               Raise(outcome);
                               if (alive.expired() || busy || !keeper)
                                   return;
                               // Deferred, because deleting the keeper destroys the socket and the
                               // state this code is running on.
                               keeper->deleteLater();
                               keeper = nullptr;
                           });
    }

    // The url passed on is the one given to Start, even when redirects led elsewhere.
    void Raise(const Outcome& outcome) {
        if (outcome.failed)
            owner.Event_Error(outcome.code);
        else
            owner.Event_PageReceived(url, outcome.code, outcome.headers, outcome.content);
    }

    HTTPSocket& owner;
    QObject* context;
    QTimer* deadline;
    internal::NetworkStream* socket = nullptr;
    std::unique_ptr<ReplyReader> reader;
    QByteArray form;
    std::string url;
    QString scheme;
    bool posting = false;
    QList<QUrl> asked; // the addresses of this exchange, in order
    unsigned serial = 0;
    unsigned requests = 0; // changes as a request starts and as it ends
    bool busy = false;
    QObject* keeper = nullptr;
    std::shared_ptr<bool> life = std::make_shared<bool>(true);
};

HTTPSocket::HTTPSocket() : impl_(std::make_unique<Impl>(*this)) {}

HTTPSocket::~HTTPSocket() = default;

void HTTPSocket::Get(const std::string& url) {
    impl_->Start(false, url);
}

void HTTPSocket::Post(const std::string& url) {
    impl_->Start(true, url);
}

// Percent-encoding keeps separators inside values apart from real ones: q = "a&b" and n = "1"
// become q=a%26b&n=1. The form is kept for later posts, and a repeated name stays repeated.
void HTTPSocket::SetFormData(const std::vector<std::pair<std::string, std::string>>& fields) {
    QByteArray form;
    for (const auto& [name, value] : fields) {
        if (!form.isEmpty())
            form += '&';
        form += QByteArray::fromStdString(name).toPercentEncoding();
        form += '=';
        form += QByteArray::fromStdString(value).toPercentEncoding();
    }
    impl_->form = form;
}

bool HTTPSocket::IsBusy() const {
    return impl_->busy;
}

bool HTTPSocket::IsAllowedAddress(const std::string& url) {
    return IsAllowed(ParseUrl(url));
}

// An idle socket is destroyed on return, there being no outcome to wait for.
void HTTPSocket::ReleaseWhenDone(std::unique_ptr<HTTPSocket> socket) {
    if (!socket || !socket->IsBusy())
        return;
    // Taken before the move empties the pointer; the state itself stays where it is.
    Impl& impl = *socket->impl_;
    impl.keeper = new Keeper(std::move(socket));
}

// Destroys sockets still held by keepers, which drops their exchanges without raising an event.
void HTTPSocket::FreeReleased() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        for (QObject* keeper :
             application->findChildren<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly))
            delete keeper;
    }
}

void HTTPSocket::Event_PageReceived(const std::string& url, int httpStatus,
                                    const InternetHeaders& headers, const std::string& content) {
    if (PageReceived)
        PageReceived(url, httpStatus, headers, content);
}

void HTTPSocket::Event_Error(int code) {
    if (Error)
        Error(code);
}

} // namespace fw
