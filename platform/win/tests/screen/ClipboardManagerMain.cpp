// A desktop clipboard manager for the on-screen clipboard test, as small as
// the protocol allows: it owns CLIPBOARD_MANAGER, and when a program that
// is ending asks it to SAVE_TARGETS, it fetches the CLIPBOARD text as
// UTF8_STRING, prints it (one line "saved " followed by the text with C
// escapes for line ends) and tells the program the save succeeded. It ends
// after one save, or after 30 seconds.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

std::string Escaped(const std::string& s)
{
    std::string out;
    for (char ch : s) {
        if (ch == '\n')
            out += "\\n";
        else if (ch == '\r')
            out += "\\r";
        else
            out += ch;
    }
    return out;
}

} // namespace

int main()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t self = xcb_generate_id(c);
    uint32_t mask = XCB_CW_EVENT_MASK;
    uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, self, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, mask, &events);
    xcb_atom_t manager = Atom(c, "CLIPBOARD_MANAGER");
    xcb_atom_t saveTargets = Atom(c, "SAVE_TARGETS");
    xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
    xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    xcb_atom_t holder = Atom(c, "OSTREL_SAVED");
    xcb_set_selection_owner(c, self, manager, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::printf("managing\n");
    std::fflush(stdout);

    xcb_selection_request_event_t pending{};
    bool saving = false;
    std::time_t end = std::time(nullptr) + 30;
    while (std::time(nullptr) < end) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            if (xcb_connection_has_error(c))
                return 1;
            struct timespec pause{0, 10 * 1000 * 1000};
            nanosleep(&pause, nullptr);
            continue;
        }
        int type = e->response_type & ~0x80;
        if (type == XCB_SELECTION_REQUEST) {
            auto* r = reinterpret_cast<xcb_selection_request_event_t*>(e);
            if (r->selection == manager && r->target == saveTargets && !saving) {
                pending = *r;
                saving = true;
                xcb_convert_selection(c, self, clipboard, utf8, holder, XCB_CURRENT_TIME);
                xcb_flush(c);
            } else {
                xcb_selection_notify_event_t refuse{};
                refuse.response_type = XCB_SELECTION_NOTIFY;
                refuse.time = r->time;
                refuse.requestor = r->requestor;
                refuse.selection = r->selection;
                refuse.target = r->target;
                refuse.property = XCB_ATOM_NONE;
                xcb_send_event(c, 0, r->requestor, 0, reinterpret_cast<const char*>(&refuse));
                xcb_flush(c);
            }
        } else if (type == XCB_SELECTION_NOTIFY && saving) {
            auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
            std::string text;
            bool ok = n->property != XCB_ATOM_NONE;
            if (ok) {
                xcb_get_property_reply_t* p =
                    xcb_get_property_reply(c, xcb_get_property(c, 1, self, holder, XCB_ATOM_ANY, 0, 1 << 20), nullptr);
                if (p) {
                    text.assign(static_cast<const char*>(xcb_get_property_value(p)),
                                static_cast<size_t>(xcb_get_property_value_length(p)));
                    std::free(p);
                }
            }
            // The ending program hears that its clipboard is safe.
            xcb_selection_notify_event_t done{};
            done.response_type = XCB_SELECTION_NOTIFY;
            done.time = pending.time;
            done.requestor = pending.requestor;
            done.selection = pending.selection;
            done.target = pending.target;
            done.property = ok ? pending.property : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
            xcb_send_event(c, 0, pending.requestor, 0, reinterpret_cast<const char*>(&done));
            xcb_flush(c);
            std::printf("saved %s\n", ok ? Escaped(text).c_str() : "<refused>");
            std::fflush(stdout);
            std::free(e);
            break;
        }
        std::free(e);
    }
    xcb_disconnect(c);
    return 0;
}
