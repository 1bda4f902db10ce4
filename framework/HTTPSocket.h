#pragma once

#include "framework/FolderItem.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fw {

// The headers of a reply, in the order they came.
using InternetHeaders = std::vector<std::pair<std::string, std::string>>;

// An HTTP client, one exchange at a time. Get and Post return at once; the outcome comes later
// on the event loop, once: PageReceived with the reply, whatever its status, or Error.
// Only https addresses are reached, and plain http to a loopback host. At most three redirects
// are followed, each keeping the scheme and obeying the same rule, and none back to an address
// the exchange has asked already.
class HTTPSocket {
public:
    enum ErrorCode {
        UnsafeAddress = 1, // the address, or a redirect, breaks the rule above
        ConnectionFailed = 2,
        TimedOut = 3,
        ReplyTooLarge = 4,    // a body over MaxReplySize, or headers over 64 KB
        TooManyRedirects = 5, // a longer chain, or one that comes back to an address
    };

    HTTPSocket();
    // Abandons the exchange under way: nothing more is raised.
    virtual ~HTTPSocket();
    HTTPSocket(const HTTPSocket&) = delete;
    HTTPSocket& operator=(const HTTPSocket&) = delete;

    // For the whole exchange, in milliseconds: connecting, every header and body byte, redirects.
    int Timeout = 30000;
    // A longer reply body ends the exchange with ReplyTooLarge.
    std::size_t MaxReplySize = 1 << 20;

    // Each starts a new exchange and abandons the one under way.
    void Get(const std::string& url);
    // Posts the form data last set.
    void Post(const std::string& url);
    // The body of the next Post: the fields, as bytes, URL-encoded as an HTML form in this order.
    void SetFormData(const std::vector<std::pair<std::string, std::string>>& fields);

    // An exchange is under way: its outcome has not been raised yet.
    bool IsBusy() const;

    std::function<void(const std::string& url, int httpStatus, const InternetHeaders& headers,
                       const std::string& content)>
        PageReceived;
    std::function<void(int code)> Error;

    // Https, or plain http to a loopback host.
    static bool IsAllowedAddress(const std::string& url);

    // The framework keeps the socket until its exchange has ended and its outcome has been
    // raised, then frees it; an idle socket is freed at once.
    static void ReleaseWhenDone(std::unique_ptr<HTTPSocket> socket);
    // Ends and frees the released sockets still under way; the runtime does so before the toolkit
    // ends, which cannot free an exchange it is still running.
    static void FreeReleased();

protected:
    virtual void Event_PageReceived(const std::string& url, int httpStatus,
                                    const InternetHeaders& headers, const std::string& content);
    virtual void Event_Error(int code);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Where the network module that the sockets load at their first exchange lies: the bundle's lib
// folder unless set otherwise (the tests set the build's).
void SetNetworkModuleFolder(FolderItemPtr folder);

} // namespace fw
