// The loading conversion and the save pipeline together: a page opened and
// saved unedited comes back byte for byte, whenever loading had nothing to
// escape (no character the code page lacks) and the page holds nothing the
// conversions change on purpose (tabs, macros, references and escapes).
#include "platform/rtl/Charsets.h"
#include "platform/rtl/SysUtils.h"
#include "shell/FileReading.h"
#include "shell/LoadConversion.h"
#include "shell/PageCharsets.h"
#include "shell/SavePipeline.h"
#include "shell/Uruchamiacz.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    TPipelineSettings settings;
    settings.DefaultConversion = (data[0] & 1) ? IsoConversionText : NoConversionText;
    const std::string page(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Decoding into a string, into a block of its own and in place (with
    // room enough before the bytes or not) give the same text.
    for (const TPageEncoding e : {TPageEncoding::Utf8, TPageEncoding::Iso88592}) {
        const std::string want = DecodePage(page, e);
        if (DecodePageBytes(page, e).View() != want) std::abort();
        for (const size_t room : {size_t(0), size_t(8) * page.size() + 64}) {
            TFileBytes block = TFileBytes::Of(page, room);
            DecodePageInPlace(block, e);
            if (block.View() != want) std::abort();
        }
    }

    TFileEncoding found;
    const std::string loaded = KonwersjaWindows(page, "/w/a.txt", settings, &found);
    const std::string saved =
        Konwersja(loaded, "/w/a.txt", settings, MacroValuesNow("/w/a.txt"), found);
    // Whatever the input, a second round changes nothing more than the first.
    TFileEncoding again;
    const std::string reloaded = KonwersjaWindows(saved, "/w/a.txt", settings, &again);

    if (page.find_first_of("\t&\\%") != std::string::npos) return 0;
    if (UpperCase(page).find("KVMACRO") != std::string::npos) return 0;
    if (loaded.find_first_of("&\\") != std::string::npos) return 0;
    const TSaveCharset charset = SaveCharset(loaded, settings.DefaultConversion, found);
    std::string_view body = page;
    if (found.Bom) body.remove_prefix(3);
    // Malformed UTF-8 in a UTF-8 page, and UTF-8 pairs in a Windows-1250 one, are
    // mended on loading.
    if (charset == TSaveCharset::Utf8 && !charsets::IsValidUtf8(body)) return 0;
    if (charset == TSaveCharset::None && Utf8ToWin(page) != page) return 0;
    if (saved != page) std::abort();
    if (reloaded != loaded) std::abort();
    return 0;
}
