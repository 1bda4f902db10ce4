#include "framework/WindowSystemX11.h"

#include "framework/Window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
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

PropertyReply Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                       xcb_atom_t type, std::uint32_t longs) {
    return PropertyReply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, longs), nullptr));
}

// The 32-bit values of a property of that type; empty when the window lacks it.
std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_atom_t property, xcb_atom_t type) {
    if (property == XCB_ATOM_NONE)
        return {};
    const PropertyReply reply = Property(connection, window, property, type, 1024);
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values, values + reply->value_len);
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    std::unique_ptr<xcb_query_tree_reply_t, FreeReply> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
}

// A window manager that follows the desktop conventions names its check window on the root, and
// lists there what it supports.
bool WindowManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
    if (Values(connection, root, Atom("_NET_SUPPORTING_WM_CHECK", true), XCB_ATOM_WINDOW).empty())
        return false;
    for (const std::uint32_t supported :
         Values(connection, root, Atom("_NET_SUPPORTED", true), XCB_ATOM_ATOM))
        if (supported == feature)
            return true;
    return false;
}

std::vector<std::uint32_t> FrameExtentsProperty(xcb_connection_t* connection, xcb_window_t window) {
    std::vector<std::uint32_t> extents =
        Values(connection, window, Atom("_NET_FRAME_EXTENTS", false), XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        extents.clear();
    return extents;
}

// How long a window manager may take to say what frame it is to draw; a busy machine can make it
// slow, and only the first showing of a framed window waits for it.
constexpr auto kFrameAnswerTime = std::chrono::seconds(2);

} // namespace

std::uint32_t Atom(const std::string& name, bool onlyIfExists) {
    xcb_connection_t* connection = Connection();
    if (!connection)
        return XCB_ATOM_NONE;
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, onlyIfExists ? 1 : 0,
                                              static_cast<std::uint16_t>(name.size()), name.data()),
                              nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

QMargins FrameExtents(QWidget& widget) {
    xcb_connection_t* connection = Connection();
    if (!connection || widget.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const auto window = static_cast<xcb_window_t>(widget.winId());
    std::vector<std::uint32_t> extents = FrameExtentsProperty(connection, window);
    if (extents.empty()) {
        const xcb_window_t root = RootOf(connection, window);
        const xcb_atom_t request = Atom("_NET_REQUEST_FRAME_EXTENTS", false);
        if (root == XCB_WINDOW_NONE || !WindowManagerSupports(connection, root, request))
            return {};
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = request;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerTime;
        while ((extents = FrameExtentsProperty(connection, window)).empty() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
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
    const xcb_atom_t state = Atom("_NET_WM_STATE", false);
    // The toolkit adds its own states to those it finds when it shows the window.
    std::vector<std::uint32_t> states = Values(connection, window, state, XCB_ATOM_ATOM);
    for (const char* skip : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t atom = Atom(skip, false);
        bool listed = false;
        for (const std::uint32_t present : states)
            listed = listed || present == atom;
        if (!listed)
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
    const xcb_atom_t selection = internal::x11::Atom("_NET_WM_CM_S0", true);
    if (selection == XCB_ATOM_NONE)
        return false;
    std::unique_ptr<xcb_get_selection_owner_reply_t, internal::x11::FreeReply> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                      nullptr));
    return owner && owner->owner != XCB_NONE;
}

} // namespace fw
