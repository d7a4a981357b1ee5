// The charset routines and the code page table on arbitrary bytes: decoding
// then encoding gives the input back wherever the charset allows it (the input
// is well formed there and every character it holds is in the code page), and
// the program's text survives every Unicode charset unchanged.
#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"

#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace charsets;

namespace {

// The input's characters as the charset's own decoder reads them, or false
// when the input is not well formed in it or holds one outside the code page.
bool representable(const std::string& bytes, const char* charset) {
    // A byte order mark is read and not written back; half a unit is lost.
    const std::string name = charset;
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0 || bytes.rfind("\xFF\xFE", 0) == 0 ||
        bytes.rfind("\xFE\xFF", 0) == 0)
        return false;
    if (name.rfind("utf-16", 0) == 0 && bytes.size() % 2) return false;
    QStringDecoder decoder(charset, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSurrogate() || c.unicode() == 0xFFFD || c.unicode() == 0xFEFF) return false;
        if (!cp1250::fromUnicode(c.unicode())) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);

    // The code page table: each byte is one character and back.
    const QString qt = toQt(in);
    if (qt.size() != qsizetype(in.size()) || fromQt(qt) != in) std::abort();
    for (unsigned char b : in)
        if (cp1250::fromUnicode(cp1250::toUnicode(b)) != b) std::abort();

    // The program's text through every charset that holds all of it.
    for (const char* cs : {"utf-8", "utf-16le", "utf-16be", "utf-16", "windows-1250"})
        if (ToWin(FromWin(in, cs), cs) != in) std::abort();
    if (Utf8ToWin(WinToUtf8(in)) != in) std::abort();
    if (!IsValidUtf8(WinToUtf8(in))) std::abort();

    // Decoding then encoding, where the charset allows.
    for (const char* cs :
         {"utf-8", "iso-8859-2", "utf-16le", "utf-16be", "iso-8859-1", "windows-1252", "koi8-r"}) {
        const std::string win = ToWin(in, cs);
        const bool lossless = representable(in, cs);
        if (lossless && FromWin(win, cs) != in) std::abort();
    }
    // Well-formed UTF-8 as an independent decoder sees it: only that survives its
    // round trip ("a" first, so a byte order mark is an ordinary character).
    const std::string probe = "a" + in;
    const bool qtValid = QString::fromUtf8(probe.data(), qsizetype(probe.size())).toUtf8() ==
                         QByteArray(probe.data(), qsizetype(probe.size()));
    if (IsValidUtf8(in) != qtValid) std::abort();
    // ISO-8859-2 has every byte: what the code page holds comes back.
    if (representable(in, "iso-8859-2") && WinToIso(IsoToWin(in)) != in) std::abort();
    return 0;
}
