#include "platform/os/X11Desktop.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace x11desktop {
namespace {

template <class T> struct FreeReply {
    void operator()(T* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply<T>>;

// The one connection, kept so the barriers it made stay until it closes.
class Session {
public:
    static Session* Get() {
        static std::unique_ptr<Session> s = open();
        return s.get();
    }
    ~Session() {
        releaseBarriers();
        xcb_disconnect(c_);
    }
    xcb_connection_t* c() const { return c_; }
    xcb_window_t root() const { return screen_->root; }
    int width() const { return screen_->width_in_pixels; }
    int height() const { return screen_->height_in_pixels; }

    xcb_atom_t atom(const char* name) {
        Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    bool barriersSupported() {
        if (fixesChecked_) return fixesOk_;
        fixesChecked_ = true;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_xfixes_id);
        if (!ext || !ext->present) return false;
        Reply<xcb_xfixes_query_version_reply_t> v(
            xcb_xfixes_query_version_reply(c_, xcb_xfixes_query_version(c_, 5, 0), nullptr));
        fixesOk_ = v && v->major_version >= 5;
        return fixesOk_;
    }
    bool addBarrier(int x1, int y1, int x2, int y2) {
        const xcb_xfixes_barrier_t id = xcb_generate_id(c_);
        auto clamp16 = [this](int v) { return uint16_t(std::clamp(v, 0, 65535)); };
        xcb_void_cookie_t ck = xcb_xfixes_create_pointer_barrier_checked(
            c_, id, root(), clamp16(x1), clamp16(y1), clamp16(x2), clamp16(y2), 0, 0, nullptr);
        if (xcb_generic_error_t* e = xcb_request_check(c_, ck)) {
            std::free(e);
            return false;
        }
        barriers_.push_back(id);
        return true;
    }
    void releaseBarriers() {
        for (xcb_xfixes_barrier_t b : barriers_) xcb_xfixes_delete_pointer_barrier(c_, b);
        barriers_.clear();
        xcb_flush(c_);
    }

private:
    Session(xcb_connection_t* c, xcb_screen_t* s) : c_(c), screen_(s) {}
    static std::unique_ptr<Session> open() {
        if (!std::getenv("DISPLAY")) return nullptr;
        int number = 0;
        xcb_connection_t* c = xcb_connect(nullptr, &number);
        if (!c || xcb_connection_has_error(c)) {
            if (c) xcb_disconnect(c);
            return nullptr;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; it.rem && i < number; ++i) xcb_screen_next(&it);
        if (!it.rem) {
            xcb_disconnect(c);
            return nullptr;
        }
        return std::unique_ptr<Session>(new Session(c, it.data));
    }

    xcb_connection_t* c_;
    xcb_screen_t* screen_;
    std::vector<xcb_xfixes_barrier_t> barriers_;
    bool fixesChecked_ = false, fixesOk_ = false;
};

bool checked(xcb_connection_t* c, xcb_void_cookie_t ck) {
    xcb_generic_error_t* e = xcb_request_check(c, ck);
    std::free(e);
    return !e;
}

// A property's bytes (8-bit formats) or first 32-bit value.
std::optional<std::string> textProperty(Session& s, xcb_window_t w, xcb_atom_t prop,
                                        xcb_atom_t* type = nullptr) {
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        s.c(), xcb_get_property(s.c(), 0, w, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
    if (!r || r->type == XCB_ATOM_NONE || r->format != 8) return std::nullopt;
    if (type) *type = r->type;
    const auto* p = static_cast<const char*>(xcb_get_property_value(r.get()));
    std::string v(p, size_t(xcb_get_property_value_length(r.get())));
    // Text properties may hold a list; the first item is the name.
    if (const size_t nul = v.find('\0'); nul != std::string::npos) v.resize(nul);
    return v;
}

std::optional<uint32_t> cardinalProperty(Session& s, xcb_window_t w, xcb_atom_t prop) {
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        s.c(), xcb_get_property(s.c(), 0, w, prop, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4) return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
}

std::string latin1ToUtf8(const std::string& s) {
    std::string out;
    for (unsigned char ch : s) {
        if (ch < 0x80) {
            out += char(ch);
        } else {
            out += char(0xC0 | (ch >> 6));
            out += char(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

// The window's title as UTF-8: _NET_WM_NAME, else WM_NAME.
std::optional<std::string> titleOf(Session& s, xcb_window_t w, xcb_atom_t netName) {
    if (auto t = textProperty(s, w, netName)) return t;
    xcb_atom_t type = XCB_ATOM_NONE;
    auto t = textProperty(s, w, XCB_ATOM_WM_NAME, &type);
    if (t && type == XCB_ATOM_STRING) return latin1ToUtf8(*t);
    return t;
}

std::vector<xcb_window_t> childrenOf(Session& s, xcb_window_t w) {
    Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(s.c(), xcb_query_tree(s.c(), w), nullptr));
    if (!r) return {};
    const xcb_window_t* k = xcb_query_tree_children(r.get());
    std::vector<xcb_window_t> v(k, k + xcb_query_tree_children_length(r.get()));
    // The server lists bottom first; the top of the stack is looked at first.
    std::reverse(v.begin(), v.end());
    return v;
}

std::string hostName() {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

bool ownedByUser(pid_t pid) {
    struct stat st {};
    const std::string proc = "/proc/" + std::to_string(pid);
    return ::stat(proc.c_str(), &st) == 0 && st.st_uid == ::getuid();
}

// SIGTERM to a process of this user. Through a pidfd when the kernel has
// them, so a process id reused after the check is never signalled.
bool endProcess(pid_t pid) {
#ifdef SYS_pidfd_open
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        bool ok = false;
        if (ownedByUser(pid)) ok = ::syscall(SYS_pidfd_send_signal, fd, SIGTERM, nullptr, 0) == 0;
        ::close(fd);
        return ok;
    }
#endif
    return ownedByUser(pid) && ::kill(pid, SIGTERM) == 0;
}

} // namespace

bool Available() {
    return Session::Get() != nullptr;
}

bool MovePointer(int x, int y) {
    Session* s = Session::Get();
    if (!s) return false;
    const auto v = [](int n) { return int16_t(std::clamp(n, -32768, 32767)); };
    return checked(s->c(),
                   xcb_warp_pointer_checked(s->c(), XCB_NONE, s->root(), 0, 0, 0, 0, v(x), v(y)));
}

void ReleasePointer() {
    if (Session* s = Session::Get()) s->releaseBarriers();
}

bool ConfinePointer(int left, int top, int right, int bottom) {
    Session* s = Session::Get();
    if (!s) return false;
    s->releaseBarriers();
    if (right <= left || bottom <= top) return true;
    if (!s->barriersSupported()) return false;
    Reply<xcb_query_pointer_reply_t> at(
        xcb_query_pointer_reply(s->c(), xcb_query_pointer(s->c(), s->root()), nullptr));
    if (at) {
        const int x = std::clamp(int(at->root_x), left, right - 1);
        const int y = std::clamp(int(at->root_y), top, bottom - 1);
        if (x != at->root_x || y != at->root_y) MovePointer(x, y);
    }
    // A barrier stops the pointer on its near side: x from left to right - 1.
    const bool ok =
        s->addBarrier(left, top, left, bottom) && s->addBarrier(right, top, right, bottom) &&
        s->addBarrier(left, top, right, top) && s->addBarrier(left, bottom, right, bottom);
    if (!ok) s->releaseBarriers();
    return ok;
}

namespace {
std::vector<uint8_t> pointerMap(Session& s) {
    Reply<xcb_get_pointer_mapping_reply_t> r(
        xcb_get_pointer_mapping_reply(s.c(), xcb_get_pointer_mapping(s.c()), nullptr));
    if (!r) return {};
    const uint8_t* m = xcb_get_pointer_mapping_map(r.get());
    return std::vector<uint8_t>(m, m + xcb_get_pointer_mapping_map_length(r.get()));
}
} // namespace

bool PointerButtonsSwapped() {
    Session* s = Session::Get();
    if (!s) return false;
    const std::vector<uint8_t> map = pointerMap(*s);
    return map.size() >= 3 && map[0] == 3 && map[2] == 1;
}

bool SwapPointerButtons(bool swap) {
    Session* s = Session::Get();
    if (!s) return false;
    std::vector<uint8_t> map = pointerMap(*s);
    if (map.size() < 3) return false;
    map[0] = swap ? 3 : 1;
    map[2] = swap ? 1 : 3;
    Reply<xcb_set_pointer_mapping_reply_t> r(xcb_set_pointer_mapping_reply(
        s->c(), xcb_set_pointer_mapping(s->c(), uint8_t(map.size()), map.data()), nullptr));
    return r && r->status == XCB_MAPPING_STATUS_SUCCESS;
}

EndResult EndProgramOfWindow(const std::string& utf8Title) {
    Session* s = Session::Get();
    if (!s) return EndResult::NoDisplay;
    const xcb_atom_t netName = s->atom("_NET_WM_NAME"), netPid = s->atom("_NET_WM_PID");
    // Top-level windows, and the client windows inside a window manager's frames.
    std::vector<xcb_window_t> matches;
    for (xcb_window_t top : childrenOf(*s, s->root())) {
        if (titleOf(*s, top, netName) == utf8Title) {
            matches.push_back(top);
            continue;
        }
        for (xcb_window_t inner : childrenOf(*s, top))
            if (titleOf(*s, inner, netName) == utf8Title) matches.push_back(inner);
    }
    if (matches.empty()) return EndResult::NoWindow;
    const std::string host = hostName();
    EndResult best = EndResult::OtherMachine;
    for (xcb_window_t w : matches) {
        const auto machine = textProperty(*s, w, XCB_ATOM_WM_CLIENT_MACHINE);
        if (host.empty() || machine != host) continue;
        const auto pid = cardinalProperty(*s, w, netPid);
        if (!pid || *pid <= 1 || !ownedByUser(pid_t(*pid))) {
            best = EndResult::NotOurs;
            continue;
        }
        if (endProcess(pid_t(*pid))) return EndResult::Ended;
        best = EndResult::Failed;
    }
    return best;
}

} // namespace x11desktop
