// The map editor's tokenizer, reader and writer on arbitrary files, and the
// shape routines on arbitrary coordinate texts. Every successful save is read
// back and must give the map that was saved; saved again, it stays as it is.
#include "mapa/HTMLPars.h"
#include "mapa/MapHtml.h"
#include "mapa/MapReader.h"
#include "mapa/Shapes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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
    map.MapAttributes = read.MapAttributes;
    map.Assign(read.Areas);
    TArea extra;
    extra.Shape = "c,1,1,9,9";
    extra.Alt = "a&b \"<>\"";
    map.Add(extra);
    TArea nowhere;
    nowhere.Shape = "r,0,0,5,5";
    nowhere.OtherAttributes = {"nohref", "title='t'"};
    map.Add(nowhere);
    const std::string picture = "/nonexistent-mapa-fuzz/img/p.gif";
    TMapSave saved = SaveMapIntoHtml(bytes, map, html, picture);
    if (saved.Status == TSaveStatus::Saved) {
        // What was saved reads back as the map that was saved, as long as the
        // file's charset stayed what it was.
        THTMLParser before, after;
        before.ExecuteText(bytes);
        after.ExecuteText(saved.Bytes);
        if (DetectCharset(before, bytes) == DetectCharset(after, saved.Bytes)) {
            TMapRead back = ReadMapFromHtml(saved.Bytes, html);
            if (back.Status == TReadStatus::NoMap || back.Status == TReadStatus::CannotRead)
                std::abort();
            if (back.MapName != map.MapName || back.MapAttributes != map.MapAttributes ||
                back.Areas.size() != map.Areas().size())
                std::abort();
            for (size_t i = 0; i < back.Areas.size(); ++i) {
                const TArea &a = back.Areas[i], &b = map.Areas()[i];
                // A link replaces a nohref.
                std::vector<std::string> others;
                for (const std::string& o : b.OtherAttributes)
                    if (b.Href.empty() || !IsNoHrefAttribute(o)) others.push_back(o);
                if (a.Shape != b.Shape || a.Href != b.Href || a.Alt != b.Alt ||
                    a.Target != b.Target || a.Raw != b.Raw || a.ShapeName != b.ShapeName ||
                    a.OtherAttributes != others)
                    std::abort();
            }
            // Saved again without a change, nothing moves.
            TMapModel again;
            again.MapName = back.MapName;
            again.MapAttributes = back.MapAttributes;
            again.Assign(back.Areas);
            TMapSave second = SaveMapIntoHtml(saved.Bytes, again, html, picture);
            if (second.Status != TSaveStatus::Saved || second.Bytes != saved.Bytes) std::abort();
        }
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
