// A top-level X11 window for the tests of the scripts' window routines:
//   x11window TITLE PID HOST
// PID and HOST are what the window claims in _NET_WM_PID and
// WM_CLIENT_MACHINE ("self": this process, this host; "-": left out).
// Prints "ready" once the window is mapped, then waits to be ended.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

void text(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type,
          const std::string& v) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, prop, type, 8, uint32_t(v.size()), v.data());
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::string title = argv[1], pid = argv[2], host = argv[3];
    int number = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &number);
    if (xcb_connection_has_error(c)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 10, 10, 120, 80, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    text(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title);
    text(c, w, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), title);
    if (host != "-") {
        char self[256] = {};
        ::gethostname(self, sizeof self - 1);
        text(c, w, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, host == "self" ? self : host);
    }
    if (pid != "-") {
        const uint32_t value = pid == "self" ? uint32_t(::getpid()) : uint32_t(std::stoul(pid));
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL,
                            32, 1, &value);
    }
    xcb_map_window(c, w);
    // A round trip: the server has made the window when its answer comes.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) std::free(e);
    xcb_disconnect(c);
    return 0;
}
