#pragma once
// The other data files of code insight under "Settings/": value lists, special
// characters, CSS properties, and the script, PHP and macro-language lists. The
// readers give what the files hold; what a list makes of it is the list's.
// A missing file reads as empty.
#include <string>
#include <string_view>
#include <vector>

class TStrings;

// ------------------------------------------------------------ value lists
// The section names of "Settings/params/<kind>.tag", in file order; nothing for
// a kind that may not name a file.
std::string ValueListPath(std::string_view kind);
void ReadValueList(std::string_view kind, TStrings& values);

// The colour names of "Settings/params/color.tag". The insight image of the
// section at position i (the command "Wybierz kolor..." counted when present) is
// 13 + i.
void ReadColorNames(TStrings& names);
int ColorImageIndex(int position);

// Section names that are commands rather than values.
extern const char* const kCmdPickColor;      // "Wybierz kolor..."
extern const char* const kCmdPickFile;       // "Wybierz plik..."
extern const char* const kCmdPickStyleSheet; // "Wybierz arkusz..."
extern const char* const kCmdPickPicture;    // "Wybierz obrazek..."
extern const char* const kCmdStyleEditor;    // "Edytor stylu..."
extern const char* const kCmdNewFunction;    // "Nowa funkcja JavaScript"
extern const char* const kCmdNewClass;       // "Nowa klasa stylu"
bool IsValueListCommand(std::string_view section);

// ------------------------------------------------------- special characters
// "Settings/Specialchar.ini": one section per character, its caption; "complete"
// is the text inserted after the typed "&".
struct TSpecialChar {
    std::string Caption;
    std::string Complete;
};
std::string SpecialCharsPath();
std::vector<TSpecialChar> ReadSpecialChars();

// --------------------------------------------------------------------- CSS
// "Settings/styles.ini": one section per property, named with its colon; its keys
// are the values offered. "FONT" and "COLOR" (any case) are placeholders; a key
// ending in "." is a command.
std::string StylesPath();
void ReadCssProperties(TStrings& properties);
void ReadCssValues(std::string_view property, TStrings& values);
bool IsFontPlaceholder(std::string_view key);
bool IsColorPlaceholder(std::string_view key);
// The six font-family lists that stand first in place of "FONT".
const std::vector<std::string>& CssFontFamilyLists();

// ------------------------------------------------- script and PHP insight
// "Settings/ScriptInsight/" and "Settings/PHPInsight/".
std::string ScriptInsightFolder();
std::string PhpInsightFolder();
// The section names of the folder's "index.doc", as stored ("/" for "[", "\" for "]").
void ReadInsightIndex(std::string_view folder, TStrings& entries);
// An entry as the list shows it: "/" back to "[" and "\" back to "]".
std::string RestoreBrackets(std::string_view entry);
// The text with the characters between its first "[" and the following "]"
// removed, the brackets kept: "forms[0]" gives "forms[]".
std::string StripBracketContents(std::string_view text);
// Whether an object name typed in a document may name a member file: letters,
// digits, "_", "$", "[" and "]".
bool IsMemberFileName(std::string_view name);
// The lines of the folder's "<object>.tag" (a plain text file, not INI), shown
// unchanged; nothing when the file is missing or the name may not name a file.
void ReadMemberList(std::string_view folder, std::string_view objectName, TStrings& members);

// One PHP function of "Settings/PHPInsight/index.doc".
struct TPhpFunction {
    std::string Entry; // the section name
    std::string Hint;
    std::string Type; // the parameters, separated by commas
};
// The first section whose name begins with `name` (compared with case); false
// when there is none.
bool FindPhpFunction(std::string_view name, TPhpFunction& function);

// ------------------------------------------------------ macro-language lists
// "Settings/PascalInsight/": "index.doc" and "<object>.tag", each with the
// sections "Functions", "Procedures" and "Properties" whose keys are the names.
std::string PascalInsightFolder();
struct TPascalLists {
    std::vector<std::string> Functions;
    std::vector<std::string> Procedures;
    std::vector<std::string> Properties;
    bool Empty() const { return Functions.empty() && Procedures.empty() && Properties.empty(); }
};
// The general lists of "index.doc".
TPascalLists ReadPascalIndex();
// The members of an object or class from "<name>.tag".
TPascalLists ReadPascalMembers(std::string_view objectName);
// Whether "<name>.tag" exists, so the name has members of its own.
bool HasPascalMembers(std::string_view name);
