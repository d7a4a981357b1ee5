#include "mapa/MapReader.h"

#include "mapa/HTMLPars.h"
#include "mapa/MapHtml.h"
#include "mapa/MapPaths.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/SysUtils.h"

namespace mapa {
namespace {

// The letter of an area's shape keyword: 'r', 'c', 'p', or 0 for one the editor
// has no tool for. A missing or empty keyword is a rectangle, as in HTML.
char letterOf(std::string_view keyword) {
    const std::string k = UpperCase(Trim(keyword));
    if (k.empty() || k == "RECT" || k == "RECTANGLE") return 'r';
    if (k == "CIRCLE" || k == "CIRC") return 'c';
    if (k == "POLY" || k == "POLYGON") return 'p';
    return 0;
}

// The attributes of a tag the editor does not model, each as written (in
// program text). Later copies of a modelled attribute go too: a browser reads
// the first, and written after the model's own they would take its place. A
// piece without a name (a stray "=") is no attribute and is left out.
std::vector<std::string> otherAttributes(const THTMLTag& tag,
                                         std::initializer_list<std::string_view> modelled,
                                         std::string_view charset) {
    std::vector<std::string> out;
    for (const THTMLParam& p : tag.Params) {
        if (p.Name.empty() || p.Name[0] == '=') continue;
        bool model = false;
        for (std::string_view m : modelled)
            if (p.Name == m) model = true;
        if (!model) out.push_back(charsets::ToWin(p.Raw, charset));
    }
    return out;
}

TArea areaOf(const THTMLTag& tag, std::string_view charset) {
    auto value = [&](std::string_view name) -> std::string {
        const THTMLParam* p = tag.Param(name);
        return p && p->HasValue ? ReadValue(p->Value, charset) : std::string();
    };
    TArea a;
    a.OtherAttributes = otherAttributes(tag, {"SHAPE", "COORDS", "HREF", "ALT", "TARGET"}, charset);
    a.Href = value("HREF");
    a.Alt = value("ALT");
    a.Target = value("TARGET");
    const std::string keyword = value("SHAPE");
    const std::string coords = value("COORDS");
    const char letter = letterOf(keyword);
    if (!letter) {
        a.ShapeName = keyword;
        a.Shape = coords;
        a.Raw = true;
    } else if (auto shape = ShapeFromHtml(letter, coords)) {
        a.Shape = *shape;
    } else {
        a.Shape = std::string(1, letter) + "," + coords;
        a.Raw = true;
    }
    return a;
}

} // namespace

TMapRead ReadMapFromHtml(std::string_view bytes, std::string_view htmlFileName) {
    TMapRead r;
    THTMLParser parser;
    parser.ExecuteText(bytes);
    const std::string charset = DetectCharset(parser, bytes);
    const auto tags = parser.Tags();

    size_t first = tags.size();
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i]->Name == "MAP") {
            first = i;
            break;
        }
    }
    if (first == tags.size()) {
        r.Status = TReadStatus::NoMap;
        return r;
    }
    if (const THTMLParam* name = tags[first]->Param("NAME"); name && name->HasValue)
        r.MapName = ReadValue(name->Value, charset);
    r.MapAttributes = otherAttributes(*tags[first], {"NAME"}, charset);
    for (size_t i = first + 1; i < tags.size(); ++i) {
        const std::string& n = tags[i]->Name;
        if (n == "/MAP" || n == "MAP") break;
        if (n == "AREA") r.Areas.push_back(areaOf(*tags[i], charset));
    }

    const std::string wanted = "#" + r.MapName;
    for (const THTMLTag* t : tags) {
        if (t->Name != "IMG") continue;
        // The first of each attribute counts, as in a browser and in the writer.
        if (const THTMLParam* src = t->Param("SRC"); src && src->HasValue)
            r.ImgSrc = ReadValue(src->Value, charset);
        const THTMLParam* use = t->Param("USEMAP");
        if (use && use->HasValue && SameText(ReadValue(use->Value, charset), wanted)) break;
    }

    r.PictureFile = ResolvePictureSrc(r.ImgSrc, htmlFileName);
    if (r.ImgSrc.empty() || !FileExists(r.PictureFile)) {
        r.Status = TReadStatus::NoPicture;
        return r;
    }
    return r;
}

} // namespace mapa
