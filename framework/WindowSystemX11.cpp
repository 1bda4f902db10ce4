#include "framework/WindowSystemX11.h"

#include "framework/Window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace fw::internal::x11 {
namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

// The atoms the framework asks the server about.
enum KnownAtom {
    kFrameExtents,
    kRequestFrameExtents,
    kSupportingWmCheck,
    kSupported,
    kWmState,
    kSkipTaskbar,
    kSkipPager,
    kCompositorSelection,
    kKnownAtoms
};

struct AtomName {
    const char* name;
    bool onlyIfExists; // made only by the program that owns it
};

constexpr AtomName kAtomNames[kKnownAtoms] = {
    {"_NET_FRAME_EXTENTS", false},
    {"_NET_REQUEST_FRAME_EXTENTS", false},
    {"_NET_SUPPORTING_WM_CHECK", false},
    {"_NET_SUPPORTED", false},
    {"_NET_WM_STATE", false},
    {"_NET_WM_STATE_SKIP_TASKBAR", false},
    {"_NET_WM_STATE_SKIP_PAGER", false},
    {"_NET_WM_CM_S0", true},
};

// An atom names the same thing for as long as the server runs. All are asked for in one round
// trip the first time one is needed; one that does not exist yet is asked for again when needed,
// as a program may make it meanwhile.
xcb_atom_t AtomOf(xcb_connection_t* connection, KnownAtom which) {
    static std::array<xcb_atom_t, kKnownAtoms> atoms{};
    static bool askedAll = false;
    std::array<std::optional<xcb_intern_atom_cookie_t>, kKnownAtoms> asked;
    for (int i = 0; i < kKnownAtoms; ++i) {
        if (atoms[i] != XCB_ATOM_NONE || (askedAll && i != which))
            continue;
        const AtomName& atom = kAtomNames[i];
        asked[i] = xcb_intern_atom(connection, atom.onlyIfExists ? 1 : 0,
                                   static_cast<std::uint16_t>(std::strlen(atom.name)), atom.name);
    }
    askedAll = true;
    for (int i = 0; i < kKnownAtoms; ++i) {
        if (!asked[i])
            continue;
        std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
            xcb_intern_atom_reply(connection, *asked[i], nullptr));
        if (reply)
            atoms[i] = reply->atom;
    }
    return atoms[which];
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t property, xcb_atom_t type) {
    return xcb_get_property(connection, 0, window, property, type, 0, 1024);
}

// The 32-bit values of a property of that type, from its answer; empty when the window lacks it.
std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_get_property_cookie_t asked,
                                  xcb_atom_t type) {
    const PropertyReply reply(xcb_get_property_reply(connection, asked, nullptr));
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values, values + reply->value_len);
}

std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_atom_t property, xcb_atom_t type) {
    if (property == XCB_ATOM_NONE)
        return {};
    return Values(connection, AskProperty(connection, window, property, type), type);
}

// The root of the window's screen: the display's only screen needs no question to the server.
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem == 1)
        return screens.data->root;
    std::unique_ptr<xcb_query_tree_reply_t, FreeReply> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
}

// How long a window manager may take to say what frame it is to draw; a busy machine can make it
// slow, and only the first showing of a framed window waits for it.
constexpr auto kFrameAnswerTime = std::chrono::seconds(2);

std::vector<std::uint32_t> FourExtents(std::vector<std::uint32_t> extents) {
    if (extents.size() != 4)
        extents.clear();
    return extents;
}

} // namespace

QMargins FrameExtents(QWidget& widget) {
    xcb_connection_t* connection = Connection();
    if (!connection || widget.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const auto window = static_cast<xcb_window_t>(widget.winId());
    const xcb_atom_t frameExtents = AtomOf(connection, kFrameExtents);
    const xcb_atom_t requestFrameExtents = AtomOf(connection, kRequestFrameExtents);
    // A window manager that follows the desktop conventions names its check window on the root,
    // and lists there what it supports; it is asked along with the window's frame, in one trip.
    const xcb_window_t root = RootOf(connection, window);
    if (root == XCB_WINDOW_NONE)
        return {};
    const xcb_get_property_cookie_t frameAsked =
        AskProperty(connection, window, frameExtents, XCB_ATOM_CARDINAL);
    const xcb_get_property_cookie_t checkAsked =
        AskProperty(connection, root, AtomOf(connection, kSupportingWmCheck), XCB_ATOM_WINDOW);
    const xcb_get_property_cookie_t supportedAsked =
        AskProperty(connection, root, AtomOf(connection, kSupported), XCB_ATOM_ATOM);
    std::vector<std::uint32_t> extents =
        FourExtents(Values(connection, frameAsked, XCB_ATOM_CARDINAL));
    const bool managed = !Values(connection, checkAsked, XCB_ATOM_WINDOW).empty();
    bool answersRequests = false;
    for (const std::uint32_t supported : Values(connection, supportedAsked, XCB_ATOM_ATOM))
        answersRequests = answersRequests || supported == requestFrameExtents;
    if (extents.empty()) {
        if (!managed || !answersRequests)
            return {};
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = requestFrameExtents;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        // Most window managers answer at once: the first looks come soon, later ones less often.
        const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerTime;
        auto pause = std::chrono::microseconds(100);
        while ((extents = FourExtents(Values(connection, window, frameExtents, XCB_ATOM_CARDINAL)))
                   .empty() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(pause);
            pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(2));
        }
        if (extents.empty())
            return {};
    }
    // Left, right, top, bottom.
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                    static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

void SkipTaskbarAndPager(QWidget& widget) {
    xcb_connection_t* connection = Connection();
    if (!connection)
        return;
    const auto window = static_cast<xcb_window_t>(widget.winId());
    const xcb_atom_t state = AtomOf(connection, kWmState);
    // The toolkit adds its own states to those it finds when it shows the window.
    std::vector<std::uint32_t> states = Values(connection, window, state, XCB_ATOM_ATOM);
    for (const KnownAtom skip : {kSkipTaskbar, kSkipPager}) {
        const xcb_atom_t atom = AtomOf(connection, skip);
        bool listed = false;
        for (const std::uint32_t present : states)
            listed = listed || present == atom;
        if (!listed && atom != XCB_ATOM_NONE)
            states.push_back(atom);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace fw::internal::x11

namespace fw {

bool CompositingActive() {
    xcb_connection_t* connection = internal::x11::Connection();
    if (!connection)
        return true;
    // A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
    const xcb_atom_t selection =
        internal::x11::AtomOf(connection, internal::x11::kCompositorSelection);
    if (selection == XCB_ATOM_NONE)
        return false;
    std::unique_ptr<xcb_get_selection_owner_reply_t, internal::x11::FreeReply> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                      nullptr));
    return owner && owner->owner != XCB_NONE;
}

} // namespace fw
