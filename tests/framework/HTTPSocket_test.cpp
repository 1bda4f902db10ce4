/*
 * Runs HTTP exchanges against a local test server and checks both what the socket raises and what
 * the server was asked. Record ties a socket's two events to an Outcome, Get or Post starts an
 * exchange, and WaitFor runs the event loop until an event has arrived. A test that waits for a
 * second outcome on the same socket assigns a fresh Outcome first, as WaitFor would otherwise
 * return at once on the old count. The server picks its reply by path, from a directive such as a
 * status, a redirect or a way of misbehaving.
 */
#include "framework/Application.h"
#include "framework/HTTPSocket.h"
#include "tests/support/TestServer.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using test_server::TestServer;

// What a socket raised.
struct Outcome {
    // Counts pages and errors together, so a test can tell that an exchange raised exactly one
    // event.
    int events = 0;
    // Empty unless Error was raised, which separates a failed exchange from a page with an error
    // status.
    std::optional<int> error;
    int status = 0;
    std::string url;
    std::string content;
    fw::InternetHeaders headers;
};

// The handlers keep a reference to outcome, so it has to be alive whenever the socket raises an
// event. Assigning a fresh Outcome to the same object keeps them connected.
void Record(fw::HTTPSocket& socket, Outcome& outcome) {
    socket.PageReceived = [&outcome](const std::string& url, int status,
                                     const fw::InternetHeaders& headers,
                                     const std::string& content) {
        ++outcome.events;
        outcome.url = url;
        outcome.status = status;
        outcome.headers = headers;
        outcome.content = content;
    };
    socket.Error = [&outcome](int code) {
        ++outcome.events;
        outcome.error = code;
    };
}

// False when 20 seconds pass without an event, so callers assert on it before they read the
// outcome.
bool WaitFor(const Outcome& outcome) {
    return fw::ProcessEventsUntil([&outcome] { return outcome.events > 0; }, 20000);
}

class HTTPSocketTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a server.
        ASSERT_TRUE(server.Running());
        Record(socket, outcome);
    }

    // Declared before the server, whose folder lies inside it: members are destroyed in reverse
    // order, so the server ends before the sandbox does.
    testing_support::Sandbox sandbox;
    TestServer server{sandbox.Root() + "/server"};
    fw::HTTPSocket socket;
    Outcome outcome;
};

TEST_F(HTTPSocketTest, GetReturnsAtOnceAndRaisesThePageWithItsStatusAndHeaders) {
    server.SetReply("Lastv", "200", "2.0\\https://example.org/\\Better");
    const std::string url = server.Root() + "Lastv";
    socket.Get(url);
    EXPECT_TRUE(socket.IsBusy());
    EXPECT_EQ(outcome.events, 0) << "the outcome comes from the event loop";
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.url, url);
    EXPECT_EQ(outcome.content, "2.0\\https://example.org/\\Better");
    EXPECT_FALSE(socket.IsBusy());
    bool typed = false;
    for (const auto& [name, value] : outcome.headers)
        typed = typed || (name == "Content-Type" && value == "text/plain; charset=utf-8");
    EXPECT_TRUE(typed);
    const std::vector<test_server::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "GET");
    EXPECT_EQ(requests[0].Path, "/Lastv");
}

TEST_F(HTTPSocketTest, AnErrorStatusStillRaisesThePage) {
    server.SetReply("missing", "404", "<html>Not Found</html>");
    socket.Get(server.Root() + "missing");
    ASSERT_TRUE(WaitFor(outcome));
    // The server did answer, so a 404 counts as a page; Error is for exchanges that end without
    // one.
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.status, 404);
    EXPECT_EQ(outcome.content, "<html>Not Found</html>");
}

TEST(HTTPSocketAddressTest, OnlyHttpsOrPlainHttpToALoopbackHostIsAllowed) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://quillonbarrow.org/Lastv", true},
        {"HTTPS://quillonbarrow.org/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.1.2.3/", true},
        {"http://[::1]:8080/", true},
        {"http://[::ffff:127.0.0.1]/", true},
        {"http://[::2]/", false},
        {"http://0.0.0.0/", false},
        {"http://localhost/", true},
        {"http://quillonbarrow.org/Lastv", false},
        {"http://127.0.0.1.quillonbarrow.org/", false},
        {"http://localhost.quillonbarrow.org/", false},
        {"http://10.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"quillonbarrow.org", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::HTTPSocket::IsAllowedAddress(c.url), c.allowed) << c.url;
}

TEST_F(HTTPSocketTest, PlainHttpToAnotherHostIsRefusedWithoutSendingAnything) {
    for (const char* url : {"http://quillonbarrow.org/Lastv", "ftp://127.0.0.1/"}) {
        // Without this reset the second pass would still hold the first refusal's event, and the
        // check for 0 would fail.
        outcome = Outcome();
        socket.Get(url);
        EXPECT_EQ(outcome.events, 0) << "the refusal comes from the event loop too";
        ASSERT_TRUE(WaitFor(outcome));
        EXPECT_EQ(outcome.error, fw::HTTPSocket::UnsafeAddress) << url;
    }
}

TEST_F(HTTPSocketTest, AServerThatIsDownGivesAConnectionError) {
    server.Stop();
    socket.Get(server.Root() + "Lastv");
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_EQ(outcome.error, fw::HTTPSocket::ConnectionFailed);
}

TEST_F(HTTPSocketTest, AServerThatNeverAnswersTimesOut) {
    server.SetReply("quiet", "silent");
    // 300 ms is far below WaitFor's 20 seconds, so it is the socket's own limit that ends the
    // exchange.
    socket.Timeout = 300;
    socket.Get(server.Root() + "quiet");
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_EQ(outcome.error, fw::HTTPSocket::TimedOut);
}

TEST_F(HTTPSocketTest, ARepliesBodyIsCappedInSize) {
    // The limit is inclusive: a body of 1000 bytes arrives whole, while 1001 bytes raise an error
    // in place of the page.
    socket.MaxReplySize = 1000;
    server.SetReply("exact", "200", std::string(1000, 'a'));
    socket.Get(server.Root() + "exact");
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_EQ(outcome.content.size(), 1000u) << "the limit itself is accepted";

    server.SetReply("over", "200", std::string(1001, 'a'));
    outcome = Outcome();
    socket.Get(server.Root() + "over");
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_EQ(outcome.error, fw::HTTPSocket::ReplyTooLarge);
}

TEST_F(HTTPSocketTest, AnEndlessReplyEndsAtTheCap) {
    server.SetReply("endless", "flood");
    // MaxReplySize is not set here, so the socket's default has to be a finite cap as well.
    socket.Get(server.Root() + "endless");
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_EQ(outcome.error, fw::HTTPSocket::ReplyTooLarge);
}

// Headers count towards the limits too: a header line that never ends is cut off at a size cap,
// or at the time limit when it comes too slowly to reach the cap, and either way the connection
// is closed at once, so that nothing more of it is read.
TEST_F(HTTPSocketTest, AnEndlessHeaderEndsAtTheCapOrTheTimeLimit) {
    const struct {
        const char* directive;
        int error;
    } cases[] = {
        {"endless-header", fw::HTTPSocket::ReplyTooLarge},
        {"trickle-header", fw::HTTPSocket::TimedOut},
    };
    // The number of the request just made, counted from 1, by which the server is asked whether
    // that connection has ended.
    int request = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directive);
        outcome = Outcome();
        server.SetReply(c.directive, c.directive);
        // Long enough for the fast header to reach the size cap first, while the slow one runs
        // into this limit.
        socket.Timeout = 1500;
        socket.Get(server.Root() + c.directive);
        ASSERT_TRUE(WaitFor(outcome));
        EXPECT_EQ(outcome.error, c.error);
        ++request;
        // The server may notice the close a little after the socket has raised its error, so this
        // is waited for and not checked at once.
        EXPECT_TRUE(fw::ProcessEventsUntil([&] { return server.Gone(request); }, 20000))
            << "the connection was left open";
    }
}

// A body comes by its length, in chunks, or up to the end of the connection.
TEST_F(HTTPSocketTest, EveryWayOfSendingABodyGivesTheWholeBody) {
    const std::string body = "version 2.0\\https://example.org/\\what is new\n";
    for (const char* directive : {"200", "chunked", "unsized"}) {
        SCOPED_TRACE(directive);
        outcome = Outcome();
        server.SetReply("page", directive, body);
        socket.Get(server.Root() + "page");
        ASSERT_TRUE(WaitFor(outcome));
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(outcome.status, 200);
        EXPECT_EQ(outcome.content, body);
    }
    outcome = Outcome();
    // One byte less than the body. A chunked reply announces no total length, so the socket has to
    // count what arrives to find the excess.
    socket.MaxReplySize = body.size() - 1;
    server.SetReply("page", "chunked", body);
    socket.Get(server.Root() + "page");
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_EQ(outcome.error, fw::HTTPSocket::ReplyTooLarge);
}

TEST_F(HTTPSocketTest, ARedirectIsFollowedOnlyWithinTheSameScheme) {
    server.SetReply("moved", "302 " + server.Root() + "here");
    server.SetReply("here", "200", "arrived");
    socket.Get(server.Root() + "moved");
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_EQ(outcome.content, "arrived");
    EXPECT_EQ(server.Requests().size(), 2u);

    const std::string port = std::to_string(server.Port());
    // Two targets change the scheme, and the third keeps http but leaves the loopback host. That
    // one is written as a std::string because a braced list in a for loop needs elements of a
    // single type.
    for (const std::string& target :
         {"https://127.0.0.1:" + port + "/here", "ftp://127.0.0.1:" + port + "/here",
          std::string("http://quillonbarrow.org/here")}) {
        server.SetReply("away", "302 " + target);
        outcome = Outcome();
        // The log grows through the whole test, so each pass compares with its own starting count;
        // the one new request is the one for "away".
        const std::size_t before = server.Requests().size();
        socket.Get(server.Root() + "away");
        ASSERT_TRUE(WaitFor(outcome));
        EXPECT_EQ(outcome.error, fw::HTTPSocket::UnsafeAddress) << target;
        EXPECT_EQ(server.Requests().size(), before + 1) << "nothing follows the redirect";
    }
}

// Paths hop1, hop2, ... each redirect to the next, the last of them to "end".
void SetChain(const TestServer& server, int hops) {
    // The middle hops redirect to full addresses and the last one to a bare path, so both forms
    // are exercised. With 2 hops, hop1 leads to the full address of hop2, and hop2 to /end.
    for (int i = 1; i <= hops; ++i)
        server.SetReply("hop" + std::to_string(i),
                        i == hops ? "302 /end"
                                  : "302 " + server.Root() + "hop" + std::to_string(i + 1));
    server.SetReply("end", "200", "arrived");
}

std::vector<std::string> Paths(const TestServer& server) {
    std::vector<std::string> paths;
    for (const test_server::Request& request : server.Requests())
        paths.push_back(request.Path);
    return paths;
}

TEST_F(HTTPSocketTest, AtMostThreeRedirectsAreFollowedAndEachAddressIsAskedOnce) {
    const struct {
        int hops;
        bool arrives;
    } cases[] = {{1, true}, {2, true}, {3, true}, {4, false}};
    for (const auto& c : cases) {
        testing_support::Sandbox folder;
        // Each case has a server of its own, so the request log holds this chain alone.
        TestServer chain(folder.Root());
        ASSERT_TRUE(chain.Running());
        SetChain(chain, c.hops);
        outcome = Outcome();
        socket.Get(chain.Root() + "hop1");
        ASSERT_TRUE(WaitFor(outcome));
        std::vector<std::string> expected;
        // With 4 hops, the three allowed redirects lead as far as hop4, which is still asked. Its
        // own redirect would be the fourth and raises the error, so /end is missing from the list.
        for (int i = 1; i <= std::min(c.hops, 4); ++i)
            expected.push_back("/hop" + std::to_string(i));
        if (c.arrives) {
            expected.push_back("/end");
            EXPECT_EQ(outcome.status, 200) << c.hops;
            EXPECT_EQ(outcome.content, "arrived") << c.hops;
            EXPECT_EQ(outcome.url, chain.Root() + "hop1") << "the address asked for";
        } else {
            EXPECT_EQ(outcome.error, fw::HTTPSocket::TooManyRedirects) << c.hops;
        }
        EXPECT_EQ(Paths(chain), expected) << c.hops << " hops";
    }
}

TEST_F(HTTPSocketTest, ARedirectBackToAnAddressAlreadyAskedIsAnError) {
    // One redirect is a bare path and the other a full address, so the socket has to compare
    // resolved addresses to see that ping comes round again.
    server.SetReply("ping", "302 /pong");
    server.SetReply("pong", "302 " + server.Root() + "ping");
    socket.Get(server.Root() + "ping");
    ASSERT_TRUE(WaitFor(outcome));
    // The same error as for a long chain, though just one redirect was followed and the limit of
    // three was not reached.
    EXPECT_EQ(outcome.error, fw::HTTPSocket::TooManyRedirects);
    EXPECT_EQ(Paths(server), (std::vector<std::string>{"/ping", "/pong"}));
}

TEST_F(HTTPSocketTest, APostRedirectedBy303FetchesTheNewAddressAnd307PostsAgain) {
    server.SetReply("see", "303 /thanks");
    server.SetReply("again", "307 /thanks");
    server.SetReply("thanks", "200", "OK");
    // Set once for both posts, so the fields have to outlast the first exchange.
    socket.SetFormData({{"mail", "a@b.org"}});
    for (const char* path : {"see", "again"}) {
        outcome = Outcome();
        socket.Post(server.Root() + path);
        ASSERT_TRUE(WaitFor(outcome));
        EXPECT_EQ(outcome.status, 200) << path;
    }
    const std::vector<test_server::Request> requests = server.Requests();
    // Two requests per exchange: 0 and 1 belong to "see", 2 and 3 to "again".
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].Method, "GET");
    EXPECT_EQ(requests[3].Method, "POST");
    EXPECT_EQ(requests[3].Body, "mail=a%40b.org");
}

TEST_F(HTTPSocketTest, PostSendsTheFormFieldsAsTheirBytesInOrder) {
    server.SetReply("sendmail.php", "200", "OK");
    // The values hold characters that form encoding uses itself (&, =, % and +), a carriage
    // return, and a lone \xE8 byte that is not valid UTF-8, so a conversion of the text on its way
    // would show.
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"mail", "someone@example.org"},
        {"subject", "Rapport de bug pour Quillonbarrow & co = 100% sûr"},
        {"content", std::string("Description du probl\xE8me : \r+ligne")},
    };
    socket.SetFormData(fields);
    socket.Post(server.Root() + "sendmail.php");
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_EQ(outcome.status, 200);
    const std::vector<test_server::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, "/sendmail.php");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(test_server::FormFields(requests[0].Body), fields);
}

TEST_F(HTTPSocketTest, ANewExchangeAbandonsTheOneUnderWay) {
    server.SetReply("quiet", "silent");
    server.SetReply("Lastv", "200", "second");
    socket.Get(server.Root() + "quiet");
    // Waits until the first request has reached the server, so the second Get interrupts an
    // exchange that is really under way.
    ASSERT_TRUE(fw::ProcessEventsUntil([this] { return server.Requests().size() == 1; }, 20000));
    socket.Get(server.Root() + "Lastv");
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_EQ(outcome.content, "second");
    // The condition is never met: the loop runs 50 ms more to catch a late event from the
    // abandoned exchange.
    fw::ProcessEventsUntil([] { return false; }, 50);
    EXPECT_EQ(outcome.events, 1);
}

TEST_F(HTTPSocketTest, AnExchangeAbandonedWhileTheNetworkIsLoadingSendsNothing) {
    server.SetReply("quiet", "silent");
    server.SetReply("Lastv", "200", "second");
    // Each test runs in a process of its own: the first exchange waits for the network module.
    socket.Get(server.Root() + "quiet");
    // No events are processed between the two calls, so the first exchange is replaced before it
    // is sent, and the server sees one request.
    socket.Get(server.Root() + "Lastv");
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_EQ(outcome.content, "second");
    fw::ProcessEventsUntil([] { return false; }, 50);
    EXPECT_EQ(outcome.events, 1);
    const std::vector<test_server::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Path, "/Lastv");
}

TEST_F(HTTPSocketTest, AnExchangeTimesOutWhileTheNetworkIsLoading) {
    // With 1 ms the clock has to start at Get and include the loading. The further 200 ms below
    // would catch a second event.
    socket.Timeout = 1;
    socket.Get(server.Root() + "Lastv");
    ASSERT_TRUE(WaitFor(outcome));
    EXPECT_EQ(outcome.error, fw::HTTPSocket::TimedOut);
    fw::ProcessEventsUntil([] { return false; }, 200);
    EXPECT_EQ(outcome.events, 1);
}

// Runs in a process of its own, which has never loaded the network module.
TEST(HTTPSocketModuleTest, WithoutTheNetworkModuleAnExchangeFailsToConnect) {
    // This style starts the test program afresh for the child, while the fast style would fork
    // this process with whatever it had already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child, with the module folder set to the sandbox. Its findings reach
    // the parent as the exit code: the test passes when that is 0 and the child's error output
    // matches the message.
    EXPECT_EXIT(
        {
            testing_support::Sandbox sandbox;
            TestServer server{sandbox.Root() + "/server"};
            fw::SetNetworkModuleFolder(fw::FolderItem::FromPath(sandbox.Root()));
            fw::HTTPSocket socket;
            Outcome outcome;
            Record(socket, outcome);
            socket.Get(server.Root() + "Lastv");
            const bool failed = WaitFor(outcome) &&
                                outcome.error == fw::HTTPSocket::ConnectionFailed &&
                                server.Requests().empty();
            // Not exit: the runtime's own exit handler takes an exit under it for a failure.
            std::_Exit(failed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "cannot reach the network");
}

// Counts its own end.
class WatchedSocket : public fw::HTTPSocket {
public:
    explicit WatchedSocket(int& ended) : ended_(ended) {}
    // Overrides a virtual destructor, so the count rises even when the socket is destroyed through
    // a pointer to its base class.
    ~WatchedSocket() override { ++ended_; }

private:
    // Refers to the test's own counter, which has to outlive the socket.
    int& ended_;
};

TEST_F(HTTPSocketTest, AReleasedSocketLivesUntilItsOutcomeIsRaised) {
    server.SetReply("sendmail.php", "200", "OK");
    int ended = 0;
    Outcome released;
    auto owned = std::make_unique<WatchedSocket>(ended);
    Record(*owned, released);
    owned->Post(server.Root() + "sendmail.php");
    // Ownership is handed over here, so owned must not be used afterwards; the exchange under way
    // keeps the socket alive.
    fw::HTTPSocket::ReleaseWhenDone(std::move(owned));
    EXPECT_EQ(ended, 0);
    ASSERT_TRUE(WaitFor(released));
    EXPECT_EQ(released.status, 200);
    // The socket may end a little after its event was raised, so its end is waited for separately.
    ASSERT_TRUE(fw::ProcessEventsUntil([&ended] { return ended == 1; }, 20000));

    fw::HTTPSocket::ReleaseWhenDone(std::make_unique<WatchedSocket>(ended));
    EXPECT_EQ(ended, 2) << "an idle socket goes at once";
}

TEST_F(HTTPSocketTest, AHandlerMayDestroyItsSocket) {
    server.SetReply("Lastv", "200", "1.0");
    auto owned = std::make_unique<fw::HTTPSocket>();
    bool raised = false;
    owned->PageReceived = [&](const std::string&, int, const fw::InternetHeaders&,
                              const std::string&) {
        // Set before the reset, which destroys the socket and with it the handler stored there, so
        // no capture is used after that.
        raised = true;
        owned.reset();
    };
    owned->Get(server.Root() + "Lastv");
    ASSERT_TRUE(fw::ProcessEventsUntil([&raised] { return raised; }, 20000));
    EXPECT_FALSE(owned);
}

} // namespace
