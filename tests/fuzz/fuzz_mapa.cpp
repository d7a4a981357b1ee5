// The map editor's tokenizer, reader and writer on arbitrary files, and the
// shape routines on arbitrary coordinate texts.
#include "mapa/HTMLPars.h"
#include "mapa/MapHtml.h"
#include "mapa/MapReader.h"
#include "mapa/Shapes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace mapa;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    THTMLParser parser;
    parser.ExecuteText(bytes);
    for (const auto& item : parser.Parsed) {
        if (item->StartPos > item->EndPos || item->EndPos > size) std::abort();
        if (auto tag = dynamic_cast<const THTMLTag*>(item.get())) {
            for (const auto& p : tag->Params)
                if (p.ValueStart > p.ValueEnd || p.ValueEnd > size || p.End > size) std::abort();
        }
    }

    const std::string html = "/nonexistent-mapa-fuzz/strona.html";
    TMapRead read = ReadMapFromHtml(bytes, html);

    TMapModel map;
    map.MapName = read.MapName.empty() ? "mapa1" : read.MapName;
    map.Assign(read.Areas);
    TArea extra;
    extra.Shape = "c,1,1,9,9";
    extra.Alt = "a&b \"<>\"";
    map.Add(extra);
    TMapSave saved = SaveMapIntoHtml(bytes, map, html, "/nonexistent-mapa-fuzz/img/p.gif");
    if (saved.Status == TSaveStatus::Saved) {
        // What was saved reads again (as long as the file's own markup lets it).
        THTMLParser again;
        again.ExecuteText(saved.Bytes);
    }

    // The input as shape strings and coordinate texts.
    const std::string text(bytes.substr(0, 4096));
    for (const char* prefix : {"r,", "c,", "p,"}) {
        const std::string shape = prefix + text;
        PointInShape(int(size) - 100, 7, shape);
        OffsetShape(shape, int(size), -int(size));
        CoordText(shape);
        NormaliseShape(shape);
    }
    for (int index = 0; index < 3; ++index) ShapeFromCoordText(index, text);
    BoxToCircle(text);
    CircleToBox(text);
    THTMLText run;
    run.SetRaw(text);
    return 0;
}
