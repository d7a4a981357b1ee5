#pragma once
// The markup that the wizards write themselves, window-free: the form wizard's
// control lines and form element, the quick table, the new-document frame and
// its meta and body sections, the font wrapper, the list and the applet's
// parameter line. Names go through TagCase; slash is the empty-element ending
// (" /" or ""). Text is Windows-1250 bytes, lines end in CR LF.
#include "markup/QuickTags.h"

#include <string>
#include <string_view>
#include <vector>

namespace wizardmarkup {

// A blank, the name in the tag case, "=" and the value in double quotes; "" for
// an empty value. Number fields count when above 0.
std::string Attr(std::string_view name, std::string_view value);
std::string Attr(std::string_view name, int value, std::string_view suffix = {});

// --- form wizard ---
struct TFormControlFields {
    std::string Name, Value;
    int Size = 0, MaxLength = 0;
    std::string Align;
    bool Checked = false;
    std::string Url;
};
// One control of a kind word (text, password, hidden, textarea, radio, checkbox,
// select, button, submit, reset, image); "" for an unknown kind.
std::string FormControlLine(std::string_view kind, const TFormControlFields& f,
                            std::string_view slash);
struct TFormAttributes {
    std::string Action, Method, Target, Enctype, Class, Id, Style, Title;
};
// The form element around the control lines (each followed by CR LF).
std::string FormElement(const TFormAttributes& a, const std::vector<std::string>& lines);

// --- quick table ---
struct TQuickTableFields {
    std::string Align, VAlign;
    int Width = 0, Height = 0, Border = 0, Spacing = 0, Padding = 0;
    std::string BgColor, Background, Frame, Style, Class, Id;
    int Rows = 1, Cols = 1;
};
std::string QuickTable(const TQuickTableFields& f);

// --- new document, meta and body sections ---
enum class TFastStartKind { NewDocument, Meta, Body };
struct TFastStartFields {
    std::string Doctype, Title, Base;
    bool Author = false, Email = false, Charset = false, Language = false, Created = false,
         NoCache = false, Refresh = false, Description = false, Keywords = false;
    std::string AuthorText, EmailText, CharsetText, LanguageText, RefreshUrl, DescriptionText,
        KeywordsText;
    int RefreshSeconds = 0;
    std::string Background, BgColor, Text, Link, ALink, VLink, Style, Class, Id;
    bool Watermark = false, Margins = false;
    int Top = 0, Left = 0, Right = 0, Bottom = 0, MarginWidth = 0, MarginHeight = 0;
};
struct TFastStartContext {
    std::string Slash;
    // The body command found and selected a body tag (the dialog's Tag 1).
    bool BodyFound = false;
    // Attributes of the old body tag that the dialog has no field for.
    std::string KeptAttributes;
    // "YYYY-MM-DD" for the creation date meta.
    std::string Today;
    // The generator's text.
    std::string Generator;
    // The meta section's rewrite of a document: the metas no box writes, as
    // written (each line ending in CR LF); the old generator meta, written in
    // the new one's place while "Autor" is unticked; the document's own
    // creation date, which "Data utworzenia" keeps ("": Today).
    std::string KeptMeta, KeptGenerator, CreationDate;
};
std::string FastStart(TFastStartKind kind, const TFastStartFields& f, const TFastStartContext& c);

// What the meta section takes from the run of meta tags it replaces.
struct TMetaSection {
    // The boxes ticked by the metas found, and their fields.
    TFastStartFields Fields;
    // Metas and text no box writes back as they were: a key the wizard does
    // not know, a content it cannot write the same way, a further attribute, a
    // second meta of one key. Each as written, followed by CR LF.
    std::string Kept;
    // The generator meta as written; it alone ticks no box.
    std::string Generator;
    // The creation date as the document gives it; "" when none.
    std::string CreationDate;
};
// run: the document's text from the first meta tag's "<" to the last one's ">".
TMetaSection ReadMetaSection(std::string_view run);

// --- font ---
struct TFontFields {
    std::string Face; // "" when no font is chosen: no family, no face
    int Size = 0;
    std::string Color, Style, Class, Id;
    bool Xhtml = true;
};
TTagParts FontParts(const TFontFields& f);

// --- list ---
struct TListFields {
    bool Ordered = true;
    std::string Type, Style, Class, Id;
    std::vector<std::string> Items;
};
std::string ListMarkup(const TListFields& f);

// --- applet parameter ---
// mime is written only when the MIME field is enabled (value type "ref").
std::string AppletParamLine(std::string_view name, std::string_view value,
                            std::string_view valueType, std::string_view mime, bool mimeEnabled,
                            std::string_view slash);

} // namespace wizardmarkup
