#include "shell/FileReading.h"

#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <QString>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <new>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

std::string megabytes(size_t bytes) {
    return IntToStr(int(bytes >> 20)) + " MB";
}

std::vector<std::string> parts(std::string_view path) {
    std::vector<std::string> r;
    size_t b = 0;
    while (b <= path.size()) {
        size_t e = path.find_first_of("/\\", b);
        if (e == std::string_view::npos) e = path.size();
        if (e > b) r.emplace_back(path.substr(b, e - b));
        b = e + 1;
    }
    return r;
}

bool hiddenPart(const std::string& part) {
    return part.size() > 1 && part[0] == '.' && part != "..";
}

std::string realPath(const std::string& os) {
    char buf[PATH_MAX];
    return ::realpath(os.c_str(), buf) ? std::string(buf) : std::string();
}

} // namespace

// Touching a fresh buffer of many megabytes costs a page fault per 4 KB; the
// huge pages inside it are asked for, so a large page read whole takes a few.
void AdviseHugePages(char* p, size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t huge = 2u << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + size) & ~(huge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)p;
    (void)size;
#endif
}

void TFileBytesRelease::operator()(char* p) const {
    if (mapped)
        ::munmap(p, mapped);
    else
        delete[] p;
}

TFileBytes::TFileBytes(size_t size, size_t room, size_t before)
    : capacity_(size + room + (before == SIZE_MAX ? room : before)),
      begin_(before == SIZE_MAX ? room : before), size_(size), room_(room) {
    constexpr size_t huge = size_t(2) << 20;
    if (capacity_ < huge) {
        block_ = std::unique_ptr<char[], TFileBytesRelease>(new char[capacity_]);
        return;
    }
    // Mapped for itself and started on a huge page's boundary: read() then
    // fills a few huge pages, not thousands of small ones each with its own
    // fault (reading a 10 MB page took 6-9 ms rather than 2).
    const size_t whole = (capacity_ + huge - 1) & ~(huge - 1);
    void* const map = ::mmap(nullptr, whole + huge, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t at = reinterpret_cast<uintptr_t>(map);
    const uintptr_t aligned = (at + huge - 1) & ~(huge - 1);
    // The unused ends go back at once.
    if (aligned > at) ::munmap(map, aligned - at);
    if (const size_t after = (at + whole + huge) - (aligned + whole))
        ::munmap(reinterpret_cast<void*>(aligned + whole), after);
    char* const p = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
    ::madvise(p, whole, MADV_HUGEPAGE);
#endif
    block_ = std::unique_ptr<char[], TFileBytesRelease>(p, TFileBytesRelease{whole});
}

TFileBytes TFileBytes::Of(std::string_view bytes, size_t room) {
    TFileBytes b(bytes.size(), room);
    if (!bytes.empty()) std::memcpy(b.Data(), bytes.data(), bytes.size());
    return b;
}

void TFileBytes::Replace(size_t at, size_t length, std::string_view text) {
    char* const p = Data();
    const size_t tail = size_ - at - length;
    const bool frontMoves = at <= tail; // a page's tags are near its top
    if (text.size() > length + (frontMoves ? begin_ : RoomAfter())) {
        TFileBytes grown(size_ - length + text.size(), std::max(room_, text.size()));
        char* q = grown.Data();
        std::memcpy(q, p, at);
        std::memcpy(q + at, text.data(), text.size());
        std::memcpy(q + at + text.size(), p + at + length, tail);
        *this = std::move(grown);
        return;
    }
    if (frontMoves) {
        char* const from = p + length - text.size();
        std::memmove(from, p, at);
        std::memcpy(from + at, text.data(), text.size());
        begin_ = begin_ + length - text.size();
    } else {
        std::memmove(p + at + text.size(), p + at + length, tail);
        std::memcpy(p + at, text.data(), text.size());
    }
    size_ = size_ - length + text.size();
}

namespace {

// Opens the regular file for reading, held to limit: its descriptor and size.
struct OpenedFile {
    int fd = -1;
    size_t size = 0;
    ~OpenedFile() {
        if (fd >= 0) ::close(fd);
    }
};

EFOpenError openFailure(const std::string& name, int err) {
    return EFOpenError("Cannot open file \"" + name + "\". " + std::strerror(err));
}

EFileRefused tooLarge(const std::string& name, size_t limit) {
    return EFileRefused(pl("Plik \"") + name + pl("\" jest za duży (ponad ") + megabytes(limit) +
                        ").");
}

void openRegular(const std::string& name, size_t limit, OpenedFile& f) {
    const std::string os = osPath(name);
    // Non-blocking, so opening a named pipe never waits for a writer.
    f.fd = ::open(os.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (f.fd < 0) throw openFailure(name, errno);
    struct stat st;
    if (::fstat(f.fd, &st) != 0) throw openFailure(name, errno);
    if (!S_ISREG(st.st_mode))
        throw EFileRefused(pl("Plik \"") + name +
                           pl("\" nie jest zwykłym plikiem i nie może zostać otwarty."));
    if (size_t(st.st_size) > limit) throw tooLarge(name, limit);
    // Back to blocking reads of the regular file.
    ::fcntl(f.fd, F_SETFL, ::fcntl(f.fd, F_GETFL) & ~O_NONBLOCK);
    f.size = size_t(st.st_size);
}

// Reads up to size bytes into to: how many there were.
size_t readInto(const OpenedFile& f, const std::string& name, char* to, size_t size) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(f.fd, to + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw openFailure(name, errno);
        if (n == 0) break;
        got += size_t(n);
    }
    return got;
}

// What a file that grew while it was read holds beyond its first size bytes,
// still held to the limit with them.
std::string readRest(const OpenedFile& f, const std::string& name, size_t limit, size_t had) {
    std::string rest;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw openFailure(name, errno);
        if (n == 0) break;
        if (had + rest.size() + size_t(n) > limit) throw tooLarge(name, limit);
        rest.append(buf, size_t(n));
    }
    return rest;
}

} // namespace

TFileBytes ReadRegularFileBytes(std::string_view programName, size_t limit, size_t room) {
    const std::string name(programName);
    OpenedFile f;
    openRegular(name, limit, f);
    TFileBytes bytes(f.size, room, room + f.size / 8);
    const size_t got = readInto(f, name, bytes.Data(), f.size);
    bytes.Resize(got);
    if (got < f.size) return bytes; // it shrank while it was read
    const std::string rest = readRest(f, name, limit, got);
    if (rest.empty()) return bytes;
    TFileBytes grown(got + rest.size(), room, room + (got + rest.size()) / 8);
    std::memcpy(grown.Data(), bytes.Data(), got);
    std::memcpy(grown.Data() + got, rest.data(), rest.size());
    return grown;
}

std::string ReadRegularFile(std::string_view programName, size_t limit) {
    const std::string name(programName);
    OpenedFile f;
    openRegular(name, limit, f);
    // Read straight into the string, with room to spare: opening a page
    // inserts its meta tag into these very bytes, and a string filled to its
    // capacity would be copied whole to grow.
    const size_t expected = f.size;
    std::string data;
    data.reserve(expected + 4096);
    AdviseHugePages(data.data(), data.capacity());
    data.resize(expected);
    const size_t got = readInto(f, name, data.data(), expected);
    data.resize(got);
    if (got < expected) return data; // it shrank while it was read
    data += readRest(f, name, limit, got);
    return data;
}

std::string LinkedFileRefusal(std::string_view fileName, std::string_view writtenName,
                              std::string_view documentFolder) {
    const std::string name(fileName);
    for (const auto& p : parts(writtenName))
        if (hiddenPart(p))
            return pl("plik ukryty lub w ukrytym folderze: ") + std::string(writtenName);
    const std::string os = osPath(fileName);
    struct stat st;
    if (::stat(os.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) return pl("to nie jest zwykły plik: ") + std::string(writtenName);
    if (size_t(st.st_size) > LinkedFileSizeLimit)
        return pl("plik większy niż ") + megabytes(LinkedFileSizeLimit) + ": " +
               std::string(writtenName);
    // A link that leads into a hidden folder counts as that folder.
    const std::string real = realPath(os);
    const auto base = parts(realPath(osPath(documentFolder)));
    const auto target = parts(real);
    size_t common = 0;
    while (common < base.size() && common < target.size() && base[common] == target[common])
        ++common;
    for (size_t i = common; i < target.size(); ++i)
        if (hiddenPart(target[i]))
            return pl("plik ukryty lub w ukrytym folderze: ") + std::string(writtenName);
    return {};
}
