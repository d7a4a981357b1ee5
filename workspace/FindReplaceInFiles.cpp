#include "workspace/FindReplaceInFiles.h"

#include "platform/os/FolderListing.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/TypInfo.h"
#include "shell/LoadConversion.h"
#include "shell/PageCharsets.h"
#include "shell/SavePipeline.h"
#include "workspace/MaskSearch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace {

constexpr std::array<unsigned char, 256> makePolishTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 'a' + 'A');
    constexpr unsigned char pairs[][2] = {{0x9C, 0x8C}, {0x9F, 0x8F}, {0xB1, 0xA1}, {0xB3, 0xA3},
                                          {0xB6, 0xA6}, {0xB9, 0xA5}, {0xBC, 0xAC}, {0xBF, 0xAF},
                                          {0xE6, 0xC6}, {0xEA, 0xCA}, {0xF1, 0xD1}, {0xF3, 0xD3}};
    for (const auto& p : pairs) t[p[0]] = p[1];
    return t;
}
constexpr auto kPolishUpper = makePolishTable();

// For each capital the small letter that folds to it; other bytes themselves.
constexpr std::array<unsigned char, 256> makeSmallOfTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int c = 0; c < 256; ++c)
        if (kPolishUpper[c] != c) t[kPolishUpper[c]] = static_cast<unsigned char>(c);
    return t;
}
constexpr auto kPolishSmallOf = makeSmallOfTable();

#ifdef __SSE2__
// The scans below take 32 bytes at a time where the processor can.
const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#define KORVANE_AVX2 __attribute__((target("avx2")))
#endif

// Finds a needle whose bytes each stand for every byte the fold table maps to
// them (no table: the bytes themselves), so a case-insensitive search needs no
// folded copy of the file. Sixteen bytes at a time: candidates are where the
// first and the last needle byte both fit; only those are compared in full.
class FoldedFinder {
public:
    // fold: kPolishUpper or nullptr.
    FoldedFinder(std::string_view needle, const unsigned char* fold)
        : needle_(needle), fold_(fold) {
        if (needle_.empty()) return;
        // The two rarest needle bytes make the fewest candidates.
        const size_t m = needle_.size();
        auto rarity = [&](size_t i) {
            unsigned char set[2];
            preimages(static_cast<unsigned char>(needle_[i]), set);
            return commonness(set[0]) + (set[1] != set[0] ? commonness(set[1]) : 0);
        };
        size_t a = 0, b = m - 1;
        int ra = rarity(a), rb = m > 1 ? rarity(b) : 0;
        if (rb < ra) std::swap(a, b), std::swap(ra, rb);
        for (size_t i = 1; i + 1 < m; ++i) {
            const int r = rarity(i);
            if (r < ra) b = a, rb = ra, a = i, ra = r;
            else if (r < rb) b = i, rb = r;
        }
        firstAt_ = std::min(a, b);
        lastAt_ = std::max(a, b);
        preimages(static_cast<unsigned char>(needle_[firstAt_]), first_);
        preimages(static_cast<unsigned char>(needle_[lastAt_]), last_);
    }

    // The first match starting in [from, end), or nullptr.
    const char* find(const char* from, const char* end) const {
        const size_t m = needle_.size();
        if (m == 0 || size_t(end - from) < m) return nullptr;
        const char* lastStart = end - m;
        const char* p = from;
#ifdef __SSE2__
        if (kHasAvx2)
            if (const char* c = findWide(p, lastStart)) return c;
        const __m128i f0 = _mm_set1_epi8(char(first_[0])), f1 = _mm_set1_epi8(char(first_[1]));
        const __m128i l0 = _mm_set1_epi8(char(last_[0])), l1 = _mm_set1_epi8(char(last_[1]));
        for (; p + 16 <= lastStart + 1; p += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + firstAt_));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + lastAt_));
            const __m128i hit =
                _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, f0), _mm_cmpeq_epi8(a, f1)),
                              _mm_or_si128(_mm_cmpeq_epi8(b, l0), _mm_cmpeq_epi8(b, l1)));
            for (unsigned bits = unsigned(_mm_movemask_epi8(hit)); bits; bits &= bits - 1) {
                const char* c = p + __builtin_ctz(bits);
                if (matchesAt(c)) return c;
            }
        }
#endif
        for (; p <= lastStart; ++p)
            if (fits(p[firstAt_], first_) && fits(p[lastAt_], last_) && matchesAt(p)) return p;
        return nullptr;
    }

private:
#ifdef __SSE2__
    // The first match in whole blocks of 32 from "from", which is left where
    // they end.
    KORVANE_AVX2 const char* findWide(const char*& from, const char* lastStart) const {
        const char* p = from;
        for (;;) {
            unsigned bits = 0;
            p = candidatesWide(p, lastStart + 1, firstAt_, lastAt_, first_, last_, bits);
            if (!bits) break;
            for (; bits; bits &= bits - 1) {
                const char* c = p + __builtin_ctz(bits);
                if (matchesAt(c)) return c;
            }
            p += 32;
        }
        from = p;
        return nullptr;
    }
    // The first block of 32 from p (whole, before limit) with candidates, and
    // their bits; the end of the blocks when none. Kept apart from the full
    // comparison, so that no call makes the compiler keep the vectors in memory.
    KORVANE_AVX2 __attribute__((noinline)) static const char*
    candidatesWide(const char* p, const char* limit, size_t firstAt, size_t lastAt,
                   const unsigned char (&first)[2], const unsigned char (&last)[2],
                   unsigned& bits) {
        const __m256i f0 = _mm256_set1_epi8(char(first[0])), f1 = _mm256_set1_epi8(char(first[1]));
        const __m256i l0 = _mm256_set1_epi8(char(last[0])), l1 = _mm256_set1_epi8(char(last[1]));
        for (; p + 32 <= limit; p += 32) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + firstAt));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + lastAt));
            const __m256i hit = _mm256_and_si256(
                _mm256_or_si256(_mm256_cmpeq_epi8(a, f0), _mm256_cmpeq_epi8(a, f1)),
                _mm256_or_si256(_mm256_cmpeq_epi8(b, l0), _mm256_cmpeq_epi8(b, l1)));
            if ((bits = unsigned(_mm256_movemask_epi8(hit))) != 0) return p;
        }
        return p;
    }
#endif
    // The (at most two) bytes that fold to b; the same byte twice when one.
    void preimages(unsigned char b, unsigned char (&out)[2]) const {
        out[0] = out[1] = b;
        if (fold_ && kPolishUpper[b] == b) out[1] = kPolishSmallOf[b];
    }
    // A rough guess at how often a byte stands in a page: blanks and the
    // usual small letters often, capitals and rare letters seldom.
    static int commonness(unsigned char c) {
        if (c == ' ') return 100;
        if (c >= 'a' && c <= 'z') {
            constexpr std::string_view byUse = "eaoinrstzlcdkmpwyuhgbfjvxq";
            return 90 - 3 * int(byUse.find(char(c)));
        }
        if (c >= 'A' && c <= 'Z') return 8;
        if (c == '<' || c == '>' || c == '"' || c == '=' || c == '/') return 30;
        return 12;
    }
    static bool fits(char c, const unsigned char (&set)[2]) {
        return static_cast<unsigned char>(c) == set[0] || static_cast<unsigned char>(c) == set[1];
    }
    bool matchesAt(const char* p) const {
        if (!fold_) return std::memcmp(p, needle_.data(), needle_.size()) == 0;
        for (size_t j = 0; j < needle_.size(); ++j)
            if (fold_[static_cast<unsigned char>(p[j])] != static_cast<unsigned char>(needle_[j]))
                return false;
        return true;
    }

    std::string_view needle_;
    const unsigned char* fold_;
    size_t firstAt_ = 0, lastAt_ = 0; // the compared bytes' places in the needle
    unsigned char first_[2] = {0, 0};
    unsigned char last_[2] = {0, 0};
};

enum class FileCharset { Bytes, Utf8, Iso };

// Whether "charset=" (any letter case) stands anywhere: most files have none,
// and this look is much cheaper than the full reading.
bool mayDeclareCharset(std::string_view bytes) {
    static const FoldedFinder key("CHARSET=", kPolishUpper.data());
    return key.find(bytes.data(), bytes.data() + bytes.size()) != nullptr;
}

FileCharset charsetOf(std::string_view bytes) {
    if (!mayDeclareCharset(bytes)) return FileCharset::Bytes;
    switch (DeclaredCharset(bytes)) {
    case TDeclaredCharset::Utf8:
        return FileCharset::Utf8;
    case TDeclaredCharset::Iso88592:
        return FileCharset::Iso;
    default:
        return FileCharset::Bytes;
    }
}

// The file's own line end: the first one in it, CR LF when it has none.
std::string lineEndOf(std::string_view bytes) {
    // A plain loop: find_first_of looks each byte up in the set with memchr.
    size_t p = 0;
    while (p < bytes.size() && bytes[p] != '\r' && bytes[p] != '\n') ++p;
    if (p == bytes.size()) return "\r\n";
    if (bytes[p] == '\n') return "\n";
    return p + 1 < bytes.size() && bytes[p + 1] == '\n' ? "\r\n" : "\r";
}

// A program text in the file's charset, each line break as the file's own.
std::string forFile(std::string_view text, FileCharset cs, const std::string& eol) {
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines += eol;
        } else {
            lines += c;
        }
    }
    switch (cs) {
    case FileCharset::Utf8:
        return charsets::WinToUtf8(lines);
    case FileCharset::Iso:
        return charsets::WinToIso(lines);
    default:
        return lines;
    }
}

std::string folded(std::string_view text, FileCharset cs) {
    return cs == FileCharset::Utf8 ? UpperCasePolishUtf8(text) : UpperCasePolish(text);
}

bool isAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

// Whether a match of the folded ASCII needle at s, found by the byte fold,
// is one that UpperCasePolishUtf8 would not give: it passes over the byte after
// a lead byte (0xC0 and above) unfolded, so a small letter there stays small.
// Inside a match every byte is ASCII, so only its first byte can be passed
// over: when an odd run of lead bytes stands right before it.
bool skippedByUtf8Folding(std::string_view bytes, size_t s, std::string_view needle) {
    if (s == 0 || bytes[s] == needle[0] || static_cast<unsigned char>(bytes[s - 1]) < 0xC0)
        return false;
    size_t run = 0;
    for (size_t k = s; k > 0 && static_cast<unsigned char>(bytes[k - 1]) >= 0xC0; --k) ++run;
    return run % 2 == 1;
}

// Positions that count two for every line break, advanced through the bytes
// once per file.
class PositionCounter {
public:
    explicit PositionCounter(std::string_view bytes) : b_(bytes) {}
    // The 1-based position of byte index i (not before the last one asked).
    int64_t at(size_t i) {
        if (i >= next_) {
            extra_ += countLone(next_, i + 1);
            next_ = i + 1;
        }
        return int64_t(i) + 1 + extra_;
    }

private:
    // Lone LF and lone CR in [from, to), each counting one more. Branch-free,
    // so the compiler vectorizes it; the two ends of the text have no
    // neighbour to look at.
    int64_t countLone(size_t from, size_t to) const {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(b_.data());
        const size_t n = b_.size();
        int64_t count = 0;
        size_t k = from;
        if (k == 0 && k < to) {
            count += p[0] == '\n' || (p[0] == '\r' && !(n > 1 && p[1] == '\n'));
            ++k;
        }
        const size_t inner = std::min(to, n - 1);
#ifdef __SSE2__
        if (kHasAvx2) count += countLoneWide(p, k, inner);
        // Sixteen bytes at a time; most pages have no lone line end at all.
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
        for (; k + 16 <= inner; k += 16) {
            const __m128i cur = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
            const __m128i prev = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k - 1));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k + 1));
            const __m128i lone =
                _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi8(prev, cr), _mm_cmpeq_epi8(cur, lf)),
                             _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(cur, cr)));
            if (const unsigned bits = unsigned(_mm_movemask_epi8(lone)))
                count += __builtin_popcount(bits);
        }
#endif
        for (; k < inner; ++k)
            count += ((p[k] == '\n') & (p[k - 1] != '\r')) | ((p[k] == '\r') & (p[k + 1] != '\n'));
        for (; k < to; ++k) count += (p[k] == '\n' && p[k - 1] != '\r') || p[k] == '\r';
        return count;
    }

#ifdef __SSE2__
    // The same in blocks of 32 from k (at least 1) while k + 32 <= inner.
    KORVANE_AVX2 static int64_t countLoneWide(const unsigned char* p, size_t& k, size_t inner) {
        int64_t count = 0;
        const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
        for (; k + 32 <= inner; k += 32) {
            const __m256i cur = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k));
            const __m256i prev = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k - 1));
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k + 1));
            const __m256i lone = _mm256_or_si256(
                _mm256_andnot_si256(_mm256_cmpeq_epi8(prev, cr), _mm256_cmpeq_epi8(cur, lf)),
                _mm256_andnot_si256(_mm256_cmpeq_epi8(next, lf), _mm256_cmpeq_epi8(cur, cr)));
            if (const unsigned bits = unsigned(_mm256_movemask_epi8(lone)))
                count += __builtin_popcount(bits);
        }
        return count;
    }
#endif

    std::string_view b_;
    size_t next_ = 0;
    int64_t extra_ = 0;
};

int64_t positionLength(std::string_view s) {
    PositionCounter c(s);
    return s.empty() ? 0 : c.at(s.size() - 1);
}

// A search text in one file kind's form, with its finder (which looks into it,
// so the two never move apart).
struct Needle {
    // fold: kPolishUpper or nullptr, as FoldedFinder takes it.
    Needle(std::string t, const unsigned char* fold) : text(std::move(t)), finder(text, fold) {}
    const std::string text;
    const FoldedFinder finder;
};

int clampInt(int64_t v) { return v > INT32_MAX ? INT32_MAX : int(v); }

[[noreturn]] void throwOpenError(const std::string& fileName, int e) {
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(e));
}

// Reads into data, whose storage is kept from file to file; osName + skip is
// the name relative to dirFd. scratch, when given, serves a file the folder
// listing showed to be regular: its short read is its end, so the file needs
// no look-up of its size, and the bytes are copied once into data.
void readOsFile(const std::string& osName, const std::string& fileName, std::string& data,
                int dirFd = AT_FDCWD, size_t skip = 0, std::vector<char>* scratch = nullptr) {
    int fd = ::openat(dirFd, osName.c_str() + skip, O_RDONLY | O_CLOEXEC);
    if (fd < 0) throwOpenError(fileName, errno);
    auto readInto = [&](char* buffer, size_t want) {
        for (;;) {
            const ssize_t n = ::read(fd, buffer, want);
            if (n >= 0) return size_t(n);
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            data.clear();
            throwOpenError(fileName, e);
        }
    };
    if (scratch) {
        if (scratch->size() < 65536) scratch->resize(65536);
        size_t used = 0;
        for (;;) {
            if (used == scratch->size()) scratch->resize(scratch->size() * 2);
            const size_t want = scratch->size() - used;
            const size_t n = readInto(scratch->data() + used, want);
            used += n;
            if (n < want) break;
        }
        ::close(fd);
        data.assign(scratch->data(), used);
        return;
    }
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0 && st.st_size > 0;
    // Read straight into the string, sized by the file; grown when the file
    // grows meanwhile. A regular file's short read is its end, which saves
    // the read that would give nothing.
    const bool regular = sized && S_ISREG(st.st_mode);
    data.resize(sized ? size_t(st.st_size) + 1 : 65536);
    size_t used = 0;
    for (;;) {
        if (used == data.size()) data.resize(data.size() * 2);
        const size_t want = data.size() - used;
        const size_t n = readInto(data.data() + used, want);
        if (n == 0) break;
        used += n;
        if (regular && n < want) break;
    }
    ::close(fd);
    data.resize(used);
}

const TEnumInfo kSearchOptions{"TSearchOption",
                               {{"soCaseSensitive", 0},
                                {"soWholeWordsOnly", 1},
                                {"soRegularExpressions", 2},
                                {"soPromptOnReplace", 3}}};
const TEnumInfo kSearchWhere{"TSearchWhere",
                             {{"swAllFilesInProject", swAllFilesInProject},
                              {"swAllOpenFiles", swAllOpenFiles},
                              {"swInDirectories", swInDirectories}}};
const TEnumInfo kFindAttributes{"TSetFindAttribute",
                                {{"sfaReadOnly", sfaReadOnly},
                                 {"sfaHidden", sfaHidden},
                                 {"sfaSysFile", sfaSysFile},
                                 {"sfaVolumeID", sfaVolumeID},
                                 {"sfaDirectory", sfaDirectory},
                                 {"sfaArchive", sfaArchive},
                                 {"sfaAnyFile", sfaAnyFile}}};

// The events' types are this unit's own, so the layer's table of event type
// names does not know them.
template <class F>
void fileEvent(TClassInfo& ci, std::string name, F TFindReplaceInFiles::*member,
               const char* typeName) {
    TEventInfo e;
    e.name = std::move(name);
    e.typeName = typeName;
    e.set = [member, n = e.name](TObject& o, const std::any& h) {
        auto& self = vclprop::as<TFindReplaceInFiles>(o);
        if (!h.has_value()) self.*member = nullptr;
        else if (auto f = std::any_cast<F>(&h)) self.*member = *f;
        else throw EPropertyError("Handler of the wrong type for " + n);
    };
    e.assigned = [member](const TObject& o) {
        return bool(vclprop::as<TFindReplaceInFiles>(o).*member);
    };
    e.get = [member](const TObject& o) -> std::any {
        const F& f = vclprop::as<TFindReplaceInFiles>(o).*member;
        return f ? std::any(f) : std::any();
    };
    ci.AddEvent(std::move(e));
}

void defineFindReplace(TClassInfo& ci) {
    using namespace vclprop;
    using F = TFindReplaceInFiles;
    Prop(ci, "Path", &F::Path, &F::SetPath);
    Prop(ci, "FileMask", &F::FileMask, &F::SetFileMask);
    Prop(ci, "FindText", &F::FindText, &F::SetFindText);
    Prop(ci, "OnlyFindText", &F::OnlyFindText, &F::SetOnlyFindText);
    Prop(ci, "ReplaceAll", &F::ReplaceAll, &F::SetReplaceAll);
    Prop(ci, "ReplaceText", &F::ReplaceText, &F::SetReplaceText);
    Prop(ci, "IncludeSubdirectories", &F::IncludeSubdirectories, &F::SetIncludeSubdirectories);
    SetProp(ci, "SearchOptions", kSearchOptions, &F::SearchOptions, &F::SetSearchOptions);
    EnumProp(ci, "SearchWhere", kSearchWhere, &F::SearchWhere, &F::SetSearchWhere);
    Prop(ci, "IntFindAttributes", &F::IntFindAttributes, &F::SetIntFindAttributes);
    SetProp(ci, "SetFindAttributes", kFindAttributes, &F::SetFindAttributes,
            &F::SetSetFindAttributes);
    fileEvent(ci, "BeforeOpenRead", &F::BeforeOpenRead, "TBeforeFileEvent");
    fileEvent(ci, "AfterOpenRead", &F::AfterOpenRead, "TAfterFileEvent");
    fileEvent(ci, "BeforeSaveClose", &F::BeforeSaveClose, "TBeforeFileEvent");
    fileEvent(ci, "AfterSaveClose", &F::AfterSaveClose, "TAfterFileEvent");
    fileEvent(ci, "BeforeReplace", &F::BeforeReplace, "TBeforeReplaceEvent");
    fileEvent(ci, "AfterFind", &F::AfterFind, "TAfterFindEvent");
    ci.setFactory([](TObject* owner) -> TObject* {
        return new TFindReplaceInFiles(dynamic_cast<TComponent*>(owner));
    });
}

} // namespace

// Files of one run differ only in charset and line end, so the search text is
// converted and folded once for each pair met, not once per file.
struct TPreparedNeedles {
    const Needle& get(const std::string& findText, FileCharset cs, const std::string& eol,
                      bool caseSensitive) {
        if (findText != findText_ || caseSensitive != caseSensitive_) {
            entries_.clear();
            findText_ = findText;
            caseSensitive_ = caseSensitive;
        }
        for (const Entry& e : entries_)
            if (e.cs == cs && e.eol == eol) return *e.needle;
        std::string text = forFile(findText, cs, eol);
        if (!caseSensitive) text = folded(text, cs);
        // A UTF-8 page is searched in a folded copy, so its needle needs no fold.
        const unsigned char* fold =
            caseSensitive || cs == FileCharset::Utf8 ? nullptr : kPolishUpper.data();
        entries_.push_back({cs, eol, std::make_unique<Needle>(std::move(text), fold)});
        return *entries_.back().needle;
    }

private:
    struct Entry {
        FileCharset cs;
        std::string eol;
        std::unique_ptr<Needle> needle;
    };
    std::string findText_;
    bool caseSensitive_ = false;
    std::vector<Entry> entries_;
};

K_DEFINE_CLASS_INIT(TFindReplaceInFiles, TComponent, defineFindReplace)

void RegisterWorkspaceClasses() { TClassRegistry::RegisterClass(TFindReplaceInFiles::StaticClassInfo()); }

std::string UpperCasePolish(std::string_view text) {
    std::string out(text);
    unsigned char* p = reinterpret_cast<unsigned char*>(out.data());
    const size_t n = out.size();
    // ASCII letters branch-free (vectorized), then the table only where a word
    // of eight bytes holds a byte above 127.
    for (size_t i = 0; i < n; ++i) p[i] = p[i] - 32 * (unsigned char)(unsigned(p[i] - 'a') < 26u);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ull)
            for (size_t j = i; j < i + 8; ++j) p[j] = kPolishUpper[p[j]];
    }
    for (; i < n; ++i) p[i] = kPolishUpper[p[i]];
    return out;
}

std::string UpperCasePolishUtf8(std::string_view text) {
    std::string out(text);
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = char(c - 'a' + 'A');
        } else if (i + 1 < n) {
            unsigned char d = static_cast<unsigned char>(out[i + 1]);
            // ą ć ę (U+0105, U+0107, U+0119), ł ń ś ź ż (U+0142, U+0144,
            // U+015B, U+017A, U+017C), ó (U+00F3): each capital is one less.
            bool lower = (c == 0xC4 && (d == 0x85 || d == 0x87 || d == 0x99)) ||
                         (c == 0xC5 && (d == 0x82 || d == 0x84 || d == 0x9B || d == 0xBA ||
                                        d == 0xBC)) ||
                         (c == 0xC3 && d == 0xB3);
            if (lower) out[i + 1] = char(c == 0xC3 ? 0x93 : d - 1);
            if (c >= 0xC0) ++i;
        }
    }
    return out;
}

TFindReplaceInFiles::TFindReplaceInFiles(TComponent* owner) : TComponent(owner) {}
TFindReplaceInFiles::~TFindReplaceInFiles() = default;

void TFindReplaceInFiles::SetPath(const std::string& v) {
    path_ = v;
    if (path_.empty() || (path_.back() != '/' && path_.back() != '\\')) path_ += '/';
}

void TFindReplaceInFiles::SetIntFindAttributes(int v) {
    if (v == intAttr_) return;
    intAttr_ = v;
    TSetFindAttributes s = 0;
    for (int i = 0; i < 6; ++i)
        if (v & (1 << i)) s |= 1u << i;
    if ((v & 63) == 63) s |= 1u << sfaAnyFile;
    setAttr_ = s;
}

void TFindReplaceInFiles::SetSetFindAttributes(TSetFindAttributes v) {
    if (v == setAttr_) return;
    setAttr_ = v;
    int n = 0;
    for (int i = 0; i < 6; ++i)
        if (v & (1u << i)) n += 1 << i;
    if (v & (1u << sfaAnyFile)) n += 63;
    intAttr_ = n;
}

void TFindReplaceInFiles::DoBeforeOpenRead(const std::string& f, bool& accept) {
    if (BeforeOpenRead) BeforeOpenRead(f, accept);
}
void TFindReplaceInFiles::DoAfterOpenRead(const std::string& f) {
    if (AfterOpenRead) AfterOpenRead(f);
}
void TFindReplaceInFiles::DoBeforeSaveClose(const std::string& f, bool& accept) {
    if (BeforeSaveClose) BeforeSaveClose(f, accept);
}
void TFindReplaceInFiles::DoAfterSaveClose(const std::string& f) {
    if (AfterSaveClose) AfterSaveClose(f);
}
void TFindReplaceInFiles::DoBeforeReplace(const std::string& f, int row, int column,
                                          bool& accept) {
    if (BeforeReplace) BeforeReplace(f, row, column, accept);
}
void TFindReplaceInFiles::DoAfterFind(const std::string& f, int row, int column) {
    if (AfterFind) AfterFind(f, row, column);
}

std::pair<std::string, std::string> SplitFolderEntry(std::string_view entry) {
    size_t sep = entry.find_last_of("/\\");
    if (sep == std::string_view::npos) return {"", std::string(entry)};
    return {std::string(entry.substr(0, sep + 1)), std::string(entry.substr(sep + 1))};
}

void TFindReplaceInFiles::Execute(const std::vector<std::string>& list) {
    for (const std::string& entry : list) {
        auto [folder, masks] = SplitFolderEntry(entry);
        SearchDirectory(folder, masks);
    }
}

void TFindReplaceInFiles::Execute(const TStrings& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Strings(i));
    Execute(entries);
}

namespace {
// A file-system name as a program string; ASCII reads the same on both sides.
std::string asProgramText(const std::string& osName) {
    for (unsigned char c : osName)
        if (c >= 0x80) return programPath(osName);
    return osName;
}
// Bits an entry may carry only when they are requested.
constexpr int kExclusiveBits = faHidden | faSysFile | faVolumeID | faDirectory;
} // namespace

void TFindReplaceInFiles::SearchDirectory(const std::string& folder, const std::string& masks) {
    const std::vector<std::string> maskList = SplitMaskList(masks);
    std::string root = osPath(folder);
    if (root.empty()) root = "./";
    if (root.back() != '/') root += '/';
    std::set<std::pair<dev_t, ino_t>> visited;
    // Depth first, each folder's files before its subfolders, without
    // recursion so that a deep tree cannot exhaust the stack.
    std::vector<std::string> pending{root};
    while (!pending.empty()) {
        std::string dir = std::move(pending.back());
        pending.pop_back();
        struct stat st {};
        if (::stat(dir.c_str(), &st) != 0 || !visited.insert({st.st_dev, st.st_ino}).second)
            continue;
        const std::string programDir = asProgramText(dir);
        struct DirGuard {
            TFindReplaceInFiles& self;
            ~DirGuard() {
                if (self.dirFd_ >= 0) ::close(self.dirFd_);
                self.dirFd_ = -1;
                self.dirName_ = nullptr;
            }
        } guard{*this};
        dirFd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dirName_ = &dir;
        // One listing serves both the files and the subfolders: a folder is
        // taken as a listing asking for folders alone would give it.
        // The read-only bit decides only when read-only files are asked for
        // without the archive bit every regular file has.
        const int requested = subdirs_ ? intAttr_ | faDirectory : intAttr_;
        const bool kindsEnough = (intAttr_ & faArchive) || !(intAttr_ & faReadOnly);
        const std::vector<TFoundEntry> entries =
            kindsEnough ? ListFolderKinds(dir, requested) : ListFolder(dir, requested);
        for (const TFoundEntry& e : entries) {
            if ((e.attr & intAttr_) == 0 || (e.attr & faDirectory)) continue;
            const std::string name = asProgramText(e.name);
            if (!MatchMaskList(name, maskList)) continue;
            // The archive bit is a regular file's. A replacing run looks the file
            // up again, so that nothing written back rests on the listing.
            processOsFile(dir + e.name, programDir + name, onlyFind_ && (e.attr & faArchive));
        }
        if (!subdirs_) break;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if ((it->attr & faDirectory) && (it->attr & kExclusiveBits & ~faDirectory) == 0 &&
                it->name != "." && it->name != "..")
                pending.push_back(dir + it->name + "/");
    }
}

void TFindReplaceInFiles::ProcessFiles(const std::vector<std::string>& fileNames) {
    std::set<std::string> seen;
    for (const std::string& name : fileNames) {
        std::string os = osPath(name);
        char* real = ::realpath(os.c_str(), nullptr);
        std::string key = real ? real : os;
        ::free(real);
        if (!seen.insert(key).second) continue;
        int attr = OsFileAttributes(os);
        if (attr < 0 || (attr & faDirectory) || (attr & intAttr_) == 0 ||
            (attr & kExclusiveBits & ~intAttr_) != 0)
            continue;
        ProcessOsFile(os, name);
    }
}

void TFindReplaceInFiles::ProcessFile(const std::string& fileName) {
    ProcessOsFile(osPath(fileName), fileName);
}

void TFindReplaceInFiles::ProcessOsFile(const std::string& osName, const std::string& fileName) {
    processOsFile(osName, fileName, false);
}

void TFindReplaceInFiles::processOsFile(const std::string& osName, const std::string& fileName,
                                        bool listedRegular) {
    working_.clear();
    bool accept = true;
    DoBeforeOpenRead(fileName, accept);
    if (!accept) return;
    if (dirFd_ >= 0 && dirName_ && osName.size() > dirName_->size() &&
        osName.compare(0, dirName_->size(), *dirName_) == 0 &&
        osName.find('/', dirName_->size()) == std::string::npos)
        readOsFile(osName, fileName, working_, dirFd_, dirName_->size(),
                   listedRegular ? &readScratch_ : nullptr);
    else
        readOsFile(osName, fileName, working_);
    DoAfterOpenRead(fileName);

    const std::string_view bytes = working_;
    size_t replaced = 0;
    std::string out;
    if (!findText_.empty()) {
        // The charset needs a look through the whole file, so it is decided
        // only where it can change the outcome: an ASCII text reads the same
        // in every charset, and folds the same but for one case below.
        std::optional<FileCharset> known;
        auto charset = [&] {
            if (!known) known = charsetOf(bytes);
            return *known;
        };
        const bool caseSensitive = (options_ & soCaseSensitive) != 0;
        const bool asciiNeedle = isAscii(findText_);
        const FileCharset needleCs = asciiNeedle ? FileCharset::Bytes : charset();
        const std::string eol = lineEndOf(bytes);
        if (!needles_) needles_ = std::make_unique<TPreparedNeedles>();
        const Needle& needle = needles_->get(findText_, needleCs, eol, caseSensitive);
        // Single-byte pages fold byte by byte, so the folded needle is matched
        // on the bytes themselves; UTF-8 folding looks at byte pairs and so
        // searches a folded copy, unless the needle is ASCII.
        std::string foldedText;
        if (!caseSensitive && needleCs == FileCharset::Utf8) foldedText = folded(bytes, needleCs);
        const std::string_view hay = foldedText.empty() ? bytes : std::string_view(foldedText);
        std::optional<std::string> replacement;
        int64_t replacementLength = 0;
        PositionCounter pos(bytes);
        int64_t delta = 0; // position change made by earlier replacements
        size_t copied = 0; // bytes of the original already in out
        size_t from = 0;
        const size_t m = needle.text.size();
        while (from + m <= hay.size()) {
            const char* found = needle.finder.find(hay.data() + from, hay.data() + hay.size());
            if (!found) break;
            const size_t s = size_t(found - hay.data());
            if (!caseSensitive && asciiNeedle && skippedByUtf8Folding(bytes, s, needle.text) &&
                charset() == FileCharset::Utf8) {
                from = s + 1;
                continue;
            }
            const size_t e = s + m - 1;
            // Only a replacement needs where the match starts.
            const int64_t startPos = onlyFind_ || s == 0 ? 0 : pos.at(s - 1);
            const int64_t endPos = pos.at(e);
            const int column = clampInt(endPos + delta);
            if (onlyFind_) {
                DoAfterFind(fileName, 1, column);
            } else {
                bool ok = true;
                DoBeforeReplace(fileName, 1, column, ok);
                if (ok) {
                    if (!replacement) {
                        const FileCharset replacementCs =
                            isAscii(replaceText_) ? FileCharset::Bytes : charset();
                        replacement = forFile(replaceText_, replacementCs, eol);
                        replacementLength = positionLength(*replacement);
                    }
                    out.append(bytes.substr(copied, s - copied));
                    out += *replacement;
                    copied = e + 1;
                    ++replaced;
                    delta += replacementLength - (endPos - startPos);
                }
            }
            from = e + 1;
        }
        if (replaced) out.append(bytes.substr(copied));
    }
    accept = true;
    DoBeforeSaveClose(fileName, accept);
    if (!accept) return;
    // Only a file something was replaced in is written, byte for byte outside
    // the replaced ranges.
    if (replaced && !onlyFind_) AtomicWriteOsFile(osName, out);
    DoAfterSaveClose(fileName);
}

int64_t EditorPositionOfFileHit(std::string_view fileBytes, int64_t filePosition) {
    if (filePosition <= 0) return filePosition;
    // The byte the position names.
    PositionCounter pos(fileBytes);
    size_t e = 0;
    while (e < fileBytes.size() && pos.at(e) < filePosition) ++e;
    if (e >= fileBytes.size()) e = fileBytes.empty() ? 0 : fileBytes.size() - 1;
    std::string_view prefix = fileBytes.substr(0, e + 1);
    std::string text;
    switch (charsetOf(fileBytes)) {
    case FileCharset::Utf8:
        if (prefix.substr(0, Utf8Bom.size()) == Utf8Bom) prefix.remove_prefix(Utf8Bom.size());
        text = DecodePage(prefix, TPageEncoding::Utf8);
        break;
    case FileCharset::Iso:
        text = DecodePage(prefix, TPageEncoding::Iso88592);
        break;
    default:
        text = std::string(prefix);
    }
    text = TabsToBlanks(text);
    return positionLength(text);
}
