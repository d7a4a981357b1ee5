#pragma once
// The tag builders: the markup of the wizard dialogs' commands, built from the
// dialogs' field values. Tag and attribute names go through TagCase (the tag-case
// setting); the empty-element ending and the kept attributes of a re-edited tag
// come in the context. Text is Windows-1250 bytes; CR LF ends lines unless said.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TBuilderContext {
    std::string Slash{}; // the empty-element ending: " /" or ""
    std::string Kept{};  // TMainForm.KeptAttributes, written before the ending and ">"
    bool Reedit = false; // re-edit form: only the opening tag
    // Re-edit form: lower-case names of numeric attributes written with "%".
    std::vector<std::string> Percent{};
    // Whether Kept holds an attribute of that name (the builder then writes none).
    bool Keeps(std::string_view name) const;
    // A number attribute's value: "%" appended when Percent names it.
    std::string Number(std::string_view name, int value) const;
};

// ' name="value"' with the name through TagCase. A value holding a double quote
// is written in single quotes (and, holding both kinds, in double quotes with
// each double quote as "&quot;"); nothing else is escaped or trimmed.
std::string TagAttribute(std::string_view name, std::string_view value);
// The same with the name as given.
std::string RawAttribute(std::string_view name, std::string_view value);
// The value between its quotes, as TagAttribute writes it.
std::string QuotedValue(std::string_view value);
// ' name' through TagCase.
std::string TagSwitch(std::string_view name);

struct TImageFields {
    std::string url{}, opis{}, wyrownanie{}, usemap{}, Href{}, styl{}, class1{}, id{};
    int szerokosc = 0, wysokosc = 0, obramowanie = 0, hspace = 0, vspace = 0;
};
std::string BuildImage(const TImageFields& f, const TBuilderContext& c);

struct TLinkFields {
    std::string url{}, kotwica{}, cel{}, status{}, title{}, styl{}, class1{}, id{}, Opis{};
};
// The caret goes 4 columns left after a normal insertion (in front of "</a>").
std::string BuildLink(const TLinkFields& f, const TBuilderContext& c);

struct TRuleFields {
    std::string wyrownanie{}, kolor{}, styl{}, class1{}, id{};
    int gru = 0, dlu = 0;
    bool procent = true; // r1: the length in percent
    bool d3 = true;      // "Trójwymiarowy cień"
};
std::string BuildRule(const TRuleFields& f, const TBuilderContext& c);

struct TFlashFields {
    std::string url{}, quality{};
    int szerokosc = 100, wysokosc = 100;
    bool menu = true;  // CheckBox1 "Wyświetl menu"
    bool stop = false; // CheckBox2 "Zatrzymaj po załadowaniu"
    bool loop = true;  // CheckBox3 "Pętla"
};
extern const char* const FlashCodebase;
extern const char* const FlashPluginsPage;
// Names in lower case whatever the tag case; slash: the empty-element ending.
std::string BuildFlash(const TFlashFields& f, std::string_view slash);

struct TRowFields {
    std::string poziom{}, pion{}, ktla1{}, kram1{}, kramj1{}, kramc1{}, styl{}, class1{}, id{};
};
std::string BuildRow(const TRowFields& f, const TBuilderContext& c);

struct TCellFields {
    bool table = false; // the table form
    bool th = false;    // RadioButton2 "<TH>"
    std::string wyrpoz{}, wyrpio{}, url{}, ktla2{}, kram2{}, kramj2{}, kramc2{}, style{}, class2{},
        id2{};
    int obr = 0, ods = 2, marg = 1, szer = 0, wys = 0, rowspan = 0, colspan = 0;
};
std::string BuildCell(const TCellFields& f, const TBuilderContext& c);

struct TAppletFields {
    std::string code{}, codebase{}, name{}, alt{}, align{}, styl{}, class1{}, id{};
    int szer = 0, wys = 0, mpoz = 0, mpion = 0;
    std::string Params{}; // the parameter lines as the list holds them
};
std::string BuildApplet(const TAppletFields& f, const TBuilderContext& c);

struct TAppletParamFields {
    std::string param{}, value{}, Typ{}, MIME{};
    bool mimeEnabled = false; // MIME1 is enabled only while Typ is "ref"
};
std::string BuildAppletParam(const TAppletParamFields& f, std::string_view slash);

struct TScriptFields {
    std::string language{}, type{}, src{};
    bool defer = false;  // CheckBox1 "Opóźnienie (Defer)"
    bool comment = true; // CheckBox2 "Dodaj komentarz"
    std::string code{};  // every line followed by CR LF
};
std::string BuildScript(const TScriptFields& f, const TBuilderContext& c);

// The style editor's code: as it is in tag mode, else wrapped in a style block
// whose line breaks are single CRs.
std::string BuildStyleBlock(std::string_view kod, bool tagMode);
// The link to a style sheet; nothing goes through TagCase.
std::string BuildStyleSheetLink(std::string_view href, std::string_view slash);

struct TFramesetFields {
    bool rows = false; // RadioGroup1 "Wiersze"
    int ilosc = 1;
    std::string style{}, class1{}, id{};
};
// The shares of count frames: "p%," count - 1 times, then "*".
std::string FrameShares(int count);
std::string BuildFrameset(const TFramesetFields& f);

struct TFrameFields {
    bool inlineFrame = false;
    std::string name{}, url{}, scroll = "auto", style2{}, class2{}, id2{};
    int wys = 0, szer = 0; // the horizontal and vertical margins
    bool border = true;    // CheckBox1 "Widoczne obramowanie"
    bool noresize = false; // CheckBox2
    int width = 100, height = 100;
};
std::string BuildFrame(const TFrameFields& f, std::string_view slash);

struct TRolloverFields {
    std::string imgname{}, imgsrc{}, highimgsrc{}, href{}, alt{};
    bool onClick = false; // RadioButton4 "Kliknięciu"
};
std::string BuildRolloverButton(const TRolloverFields& f, std::string_view slash);

// Where the rollover command puts its script and its button in a document.
struct TRolloverPlan {
    bool insertScript = false;
    int scriptAt = 0; // 1-based index into the text where the script goes
    int buttonAt = 0; // 1-based index, after the script is in
};
// selStart: the 1-based selection start. Without "function Zamien()" the script
// goes before "</head" (letter case ignored) or, without one, at the selection
// start; a start at or after the script's place moves on by its length.
TRolloverPlan PlanRollover(std::string_view text, int selStart, int scriptLength);

// The name values of the text's A tags, in order, each once.
std::vector<std::string> DocumentAnchors(std::string_view text);

// The frame size of a Flash movie from its file (width and height in pixels),
// plain or compressed; none for a file too short or not a movie.
constexpr uint32_t SwfMaxLength = 64u * 1024 * 1024; // longer movies are not measured
struct TSwfSize {
    int width = 0, height = 0;
};
std::optional<TSwfSize> ReadSwfSize(std::string_view bytes);
