/*
 * Runs HTTP exchanges, one at a time per socket, and reports each outcome through an event. Start
 * checks the address and sends; arriving data gathers in the body until the reply finishes,
 * redirects or fails. Every ending goes through Deliver, which queues the outcome on the event
 * loop and discards it if the socket has died or started another exchange meanwhile. A busy socket
 * can be handed to a keeper object, which owns it until the outcome has been raised.
 */
#include "framework/HTTPSocket.h"

#include "framework/QtConversions.h"

#include <QByteArray>
#include <QList>
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace fw {
namespace {

// Compared with the count of addresses asked, the first included: three redirects make four
// addresses, and a fourth redirect is refused.
constexpr int kMaxRedirects = 3;

bool IsLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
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

// Status errors still carry the server's page; everything else is a failed exchange.
bool IsHttpLevel(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::NoError ||
           (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError);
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

struct HTTPSocket::Impl {
    // The context object is parent of the manager and timer and receiver of the connections, so
    // deleting it ends them all together.
    explicit Impl(HTTPSocket& owner)
        : owner(owner), context(new QObject), manager(new QNetworkAccessManager(context)),
          deadline(new QTimer(context)) {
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

    // One request of the exchange: the first, or one that a redirect asks for.
    void Send(const QUrl& target) {
        body.clear();
        asked.append(target);
        // A loopback server is reached directly, whatever proxy the environment names.
        manager->setProxy(IsLoopbackHost(target.host())
                              ? QNetworkProxy(QNetworkProxy::NoProxy)
                              : QNetworkProxy(QNetworkProxy::DefaultProxy));
        QNetworkRequest request(target);
        // Redirects are followed here, so that each is checked before it is asked.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        if (posting) {
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/x-www-form-urlencoded"));
            reply = manager->post(request, form);
        } else {
            reply = manager->get(request);
        }
        QObject::connect(reply, &QNetworkReply::readyRead, context, [this] { TakeData(); });
        QObject::connect(reply, &QNetworkReply::finished, context, [this] { Finished(); });
    }

    // False when the body has grown past the limit, which ends the exchange.
    bool TakeData() {
        if (!reply)
            return false;
        const QByteArray chunk = reply->readAll();
        // Checked before appending, so the body stays within MaxReplySize; a body of exactly that
        // size is accepted.
        if (static_cast<std::size_t>(body.size()) + static_cast<std::size_t>(chunk.size()) >
            owner.MaxReplySize) {
            Fail(ReplyTooLarge);
            return false;
        }
        body += chunk;
        return true;
    }

    // A redirect keeps the scheme and the address rule; it never leads back to an address the
    // exchange has asked already, and a chain ends after a few.
    void Redirect(int status) {
        // A relative Location is resolved against the address just asked: "/b" received from
        // "/a/c" stays on the same host.
        const QUrl next = reply->url().resolved(
            QUrl::fromEncoded(reply->rawHeader(QByteArrayLiteral("Location")), QUrl::StrictMode));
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
        // Releases the reply without stopping the deadline, which keeps running across the
        // redirect.
        ReleaseReply();
        Send(next);
    }

    void Finished() {
        // Collects what is left; on false the failure has already been delivered.
        if (!TakeData())
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A redirect status without a Location header falls through and is delivered as an
        // ordinary page.
        if (status.isValid() && IsRedirect(status.toInt()) &&
            reply->hasRawHeader(QByteArrayLiteral("Location"))) {
            Redirect(status.toInt());
            return;
        }
        Outcome outcome;
        // A 404 therefore arrives as a received page with code 404, not as an error.
        if (status.isValid() && IsHttpLevel(reply->error())) {
            outcome.code = status.toInt();
            for (const auto& [name, value] : reply->rawHeaderPairs())
                outcome.headers.emplace_back(name.toStdString(), value.toStdString());
            outcome.content = body.toStdString();
        } else {
            outcome.failed = true;
            outcome.code = ConnectionFailed;
        }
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

    void ReleaseReply() {
        if (!reply)
            return;
        QNetworkReply* old = reply;
        // Cleared and disconnected before the abort, because abort emits finished and would
        // re-enter Finished. Deletion is deferred since this may run inside one of the reply's own
        // signals.
        reply = nullptr;
        QObject::disconnect(old, nullptr, context, nullptr);
        old->abort();
        old->deleteLater();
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
    QNetworkAccessManager* manager;
    QTimer* deadline;
    QNetworkReply* reply = nullptr;
    QByteArray body;
    QByteArray form;
    std::string url;
    QString scheme;
    bool posting = false;
    QList<QUrl> asked; // the addresses of this exchange, in order
    unsigned serial = 0;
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
