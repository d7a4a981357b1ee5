#pragma once
// What leaves the editor for disk, preview, FTP or a plug-in is a converted copy
// of its text: the declared charset applied, the document macros expanded into
// marked comment pairs, the generator meta tag completed. Text is Windows-1250,
// lines ending in CR LF, as the editor gives it.
#include <functional>
#include <string>
#include <string_view>

// The charset a text declares with "charset=" (letter case ignored, blanks and
// one quote allowed after the "="): ISO-8859-2 before UTF-8 ("utf-8" or "utf8")
// before Windows-1250.
enum class TDeclaredCharset { None, Iso88592, Utf8, Windows1250 };
TDeclaredCharset DeclaredCharset(std::string_view text);

// The items of the settings box default_conv, the charset of pages that declare
// none.
extern const std::string NoConversionText;  // "bez konwersji"
extern const std::string IsoConversionText; // "ISO-8859-2"

// What a save writes: the declared charset, or for a page that declares none of
// the three, ISO-8859-2 when the default conversion reads "ISO-8859-2".
// A page read as UTF-8 (undeclared but well-formed UTF-8 with non-ASCII bytes,
// or with a byte-order mark) is written as UTF-8 again.
enum class TSaveCharset { None, Iso88592, Utf8 };
// What the loading conversion found in a document's file: the charset it read
// an undeclared page in, and whether the file began with a UTF-8 byte-order
// mark (kept off the editor's text and written again).
struct TFileEncoding {
    TSaveCharset Charset = TSaveCharset::None;
    bool Bom = false;
};
TSaveCharset SaveCharset(std::string_view text, std::string_view defaultConversion,
                         const TFileEncoding& loaded = {});
// The same for a text whose declared charset is known.
TSaveCharset SaveCharset(TDeclaredCharset declared, std::string_view defaultConversion,
                         const TFileEncoding& loaded = {});

// The settings the pipeline reads from the settings dialog; tag case and the
// empty-element ending come from TextSettings().
struct TPipelineSettings {
    std::string DefaultConversion = IsoConversionText; // text of default_conv
    int GeneratorType = 0;                             // item of RadioGroup1
};

// The values of one save's macros: the document's path (its page Hint) and the
// date and time, worked out once.
struct TMacroValues {
    std::string DocumentPath;
    std::string Date; // system short date
    std::string Time; // system long time
    // Told why an inclusion was refused (see LinkedFileRefusal); it stays a
    // placeholder.
    std::function<void(const std::string& reason)> OnInclusionRefused = nullptr;
};
TMacroValues MacroValuesNow(std::string_view documentPath);

// Expands "<%%DATA%%>", "<%%CZAS%%>", "<%%PLIK%%>", "<%%SCIEZKA%%>",
// "<%%FOLDER%%>" (any letter case) into "<!--KVMACRO:Date-B-->" value
// "<!--KVMACRO:Date-E-->" and the like, and "<%%WSTAW(name)%%>" into the text of
// the file name in the document's folder between Insert(name) markers. One pass:
// inserted text is never read again. An inclusion stays a placeholder in a
// document without a local folder, when it names the document itself, or
// without its ")%%>". The values are written in valuesCharset; included text as
// it is on disk. Only a regular, visible file of at most 16 MB is included
// (LinkedFileRefusal); another stays a placeholder and OnInclusionRefused is
// told. Raises EFOpenError when an included file cannot be read.
std::string ReplaceMacros(std::string_view text, const TMacroValues& values,
                          TSaveCharset valuesCharset = TSaveCharset::None);

// The generator meta tag of form generatorType (0 double quotes, 1 single quotes,
// 2 none, any other ""), its words in the tag case, ending before ">".
std::string GeneratorMetaTag(int generatorType, std::string_view ending);
// True for the extensions that get the meta tag (.htm .html .shtml .asp .cfml
// .php .php3, any letter case).
bool TakesMetaTag(std::string_view fileName);
// For such a fileName: replaces the META tag whose name is "generator" (any
// case), else the one named "Authoring_tool", else inserts CR LF + tag after the
// first head tag. A META that only mentions the word is left alone.
// Decides the empty-element ending from the text (CheckLanguage) first.
std::string CompleteMetaTag(std::string_view text, std::string_view fileName, int generatorType);
// The same, changing text itself.
void CompleteMetaTagInPlace(std::string& text, std::string_view fileName, int generatorType);
// The change CompleteMetaTag makes, for a caller that holds the text in a
// block of its own: Length bytes at At become Text. None when nothing changes.
struct TMetaTagEdit {
    bool Any = false;
    size_t At = 0, Length = 0;
    std::string Text;
};
TMetaTagEdit MetaTagEdit(std::string_view text, std::string_view fileName, int generatorType);

// The save pipeline (TMainForm.Konwersja): charset, macros, meta tag. editorHint
// names the file for the meta tag; values.DocumentPath is the document whose
// macros are expanded.
std::string Konwersja(std::string_view text, std::string_view editorHint,
                      const TPipelineSettings& settings, const TMacroValues& values,
                      const TFileEncoding& loaded = {});

// The Save As name: a name without an extension gets one by the dialog's filter
// index (1 and 6 "." + defaultExtension, 2 ".js", 3 ".txt", 4 ".css", 5 ".pl").
std::string SaveAsFileName(std::string_view name, int filterIndex,
                           std::string_view defaultExtension);
