#include "workspace/CompresUnit.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "workspace/Macros.h"

#include <QString>

#include <bzlib.h>

#include <climits>
#include <cstring>

namespace {

// Feeds at most UINT_MAX bytes per call: the library counts in unsigned int.
// Messages are program strings (Windows-1250).
std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

unsigned chunk(std::size_t n) {
    return n > UINT_MAX ? UINT_MAX : static_cast<unsigned>(n);
}

} // namespace

std::string PackScript(std::string_view text) {
    bz_stream s;
    std::memset(&s, 0, sizeof s);
    if (BZ2_bzCompressInit(&s, 9, 0, 0) != BZ_OK) throw EOutOfMemory("Out of memory");
    std::string out(PackedScriptId);
    char buffer[65536];
    const char* in = text.data();
    std::size_t left = text.size();
    int rc;
    do {
        s.next_in = const_cast<char*>(in);
        s.avail_in = chunk(left);
        const unsigned given = s.avail_in;
        s.next_out = buffer;
        s.avail_out = sizeof buffer;
        rc = BZ2_bzCompress(&s, left > given ? BZ_RUN : BZ_FINISH);
        const unsigned used = given - s.avail_in;
        in += used;
        left -= used;
        out.append(buffer, sizeof buffer - s.avail_out);
    } while (rc == BZ_RUN_OK || rc == BZ_FINISH_OK);
    BZ2_bzCompressEnd(&s);
    if (rc != BZ_STREAM_END) throw EInOutError(pl("Błąd kompresji pliku"));
    return out;
}

std::string UnpackScript(std::string_view packed, std::size_t limit) {
    if (packed.substr(0, PackedScriptId.size()) != PackedScriptId)
        throw EInOutError("Nieznany format spakowanego pliku");
    std::string_view stream = packed.substr(PackedScriptId.size());
    std::string out;
    char buffer[65536];
    // The bzip2 tool accepts streams one after another; so does this.
    do {
        bz_stream s;
        std::memset(&s, 0, sizeof s);
        if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK) throw EOutOfMemory("Out of memory");
        int rc;
        do {
            s.next_in = const_cast<char*>(stream.data());
            s.avail_in = chunk(stream.size());
            const unsigned given = s.avail_in;
            s.next_out = buffer;
            s.avail_out = sizeof buffer;
            rc = BZ2_bzDecompress(&s);
            stream.remove_prefix(given - s.avail_in);
            const std::size_t produced = sizeof buffer - s.avail_out;
            if (out.size() + produced > limit) {
                BZ2_bzDecompressEnd(&s);
                throw EInOutError(Format(pl("Spakowany plik jest za duży (ponad %d MB)"),
                                         {static_cast<int>(limit / (1024 * 1024))}));
            }
            out.append(buffer, produced);
            if (rc == BZ_OK && stream.empty() && produced == 0) rc = BZ_UNEXPECTED_EOF;
        } while (rc == BZ_OK);
        BZ2_bzDecompressEnd(&s);
        if (rc != BZ_STREAM_END) throw EInOutError("Spakowany plik jest uszkodzony");
    } while (!stream.empty());
    return out;
}

std::string SizeText(std::uint64_t bytes) {
    const std::string kb = FormatFloat("0.00", static_cast<double>(bytes) / 1024.0);
    // The figure read back, as the text shows it.
    if (StrToFloat(kb) > 1024.0)
        return FormatFloat("0.00", static_cast<double>(bytes) / 1048576.0) + " MB";
    return kb + " KB";
}

std::string RatioMessage(std::uint64_t sourceBytes, std::uint64_t packedBytes) {
    std::string text =
        "Plik spakowany (z " + SizeText(sourceBytes) + " na " + SizeText(packedBytes) + ")";
    if (sourceBytes == 0) return text;
    return text + " - kompresja: " +
           FormatFloat("#0.00", static_cast<double>(packedBytes) * 100.0 /
                                    static_cast<double>(sourceBytes)) +
           "%";
}

std::string CompressFile(const std::string& source, const std::string& destination,
                         bool showRatio) {
    const std::string text = ReadFileBytes(source);
    const std::string packed = PackScript(text);
    AtomicWriteFile(destination, packed);
    return showRatio ? RatioMessage(text.size(), packed.size()) : std::string();
}

void DecompressFile(const std::string& source, const std::string& destination) {
    AtomicWriteFile(destination, ReadPackedScript(source));
}

std::string ReadPackedScript(const std::string& fileName) {
    return UnpackScript(ReadFileBytes(fileName));
}

void WritePackedScript(const std::string& fileName, std::string_view text) {
    AtomicWriteFile(fileName, PackScript(text));
}

std::vector<std::string> ListPackedScripts(const std::string& folder) {
    return ListFilesWithExt(folder, ".kvc");
}

std::string PackedScriptSaveName(const std::string& chosen) {
    return ExtractFileExt(chosen).empty() ? chosen + ".kvc" : chosen;
}
