/*
 * Reads another X client's clipboard or primary selection on a connection of its own. It makes an
 * input-only window and asks the owner to convert the selection to UTF8_STRING into a property of
 * that window. It then waits up to two seconds for the owner's SelectionNotify and reads the
 * property in one piece. Atom interns names, Own frees xcb replies with free, and each failure
 * along the way gives nullopt.
 */
#include "ui/qt/x11_selection.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace qt_backend {
namespace {

// xcb hands out replies and events it allocated, which the caller frees with free.
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> Own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto reply = Own(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the owner answered the request of `window` with the text in its property.
bool Answered(xcb_connection_t* connection, xcb_window_t window) {
    using Clock = std::chrono::steady_clock;
    // The two seconds bound the whole wait, not each poll: each pass below waits only for what is
    // left.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    for (;;) {
        while (const auto event = Own(xcb_poll_for_event(connection))) {
            // The top bit marks an event sent by another client, as an owner's SelectionNotify is;
            // masking it off matches those too.
            if ((event->response_type & 0x7F) == XCB_SELECTION_NOTIFY) {
                const auto* notify =
                    reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
                if (notify->requestor == window) {
                    // A property of None is the owner's refusal, as for a target it cannot give.
                    return notify->property != XCB_NONE;
                }
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (xcb_connection_has_error(connection) != 0 || left.count() <= 0) {
            return false;
        }
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        // Sleeps until the connection has data or the time is up; either way the loop reads events
        // again and checks the deadline.
        poll(&readable, 1, static_cast<int>(left.count()));
    }
}

} // namespace

std::optional<QByteArray> X11SelectionText(QClipboard::Mode mode) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        (mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection())) {
        return std::nullopt;
    }
    // A connection of its own: Qt reads the events of its own on another thread, and would
    // not hand the answer over.
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned(
        xcb_connect(nullptr, &screenNumber), &xcb_disconnect);
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection) != 0) {
        return std::nullopt;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the screen the display name chose, so the window is made on that screen's root.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return std::nullopt;
    }
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = mode == QClipboard::Clipboard ? Atom(connection, "CLIPBOARD")
                                                               : xcb_atom_t{XCB_ATOM_PRIMARY};
    const xcb_atom_t property = Atom(connection, "VELBOR_PASTE");
    xcb_convert_selection(connection, window, selection, Atom(connection, "UTF8_STRING"), property,
                          XCB_CURRENT_TIME);
    xcb_flush(connection);
    if (!Answered(connection, window)) {
        return std::nullopt;
    }
    // The length is counted in 4-byte units; a quarter of the largest 32-bit number asks for all
    // the property holds without the byte count overflowing.
    constexpr std::uint32_t kAllOfIt = UINT32_MAX / 4;
    const auto reply = Own(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kAllOfIt),
        nullptr));
    // An INCR type means the owner sends the text in parts, which this does not read; format 8 is
    // text as bytes.
    if (reply == nullptr || reply->format != 8 || reply->type == Atom(connection, "INCR")) {
        return std::nullopt;
    }
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

} // namespace qt_backend
