#pragma once
// Re-editing the tag at the caret: which dialog fields a parsed tag's attributes
// fill, and the text of the attributes no field takes (written back verbatim
// by the builder). Window-free; the window part applies the fills by field name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class THTMLTag;

enum class TReeditKind {
    Text,   // an edit's or a combo box's text
    List,   // the list item equal to the value (letter case ignored)
    Number, // a spin: the value without one trailing "%", an integer
    Colour, // a colour button: hint the value, colour read from it
    Tick,   // a check box ticked by the attribute's presence
    Untick, // a check box unticked by it
};

struct TReeditFill {
    std::string Field; // the dialog component's name
    TReeditKind Kind = TReeditKind::Text;
    std::string Value; // Text, Colour; List: the list's own item
    int Number = 0;
};

struct TReeditPlan {
    std::string Tag; // upper case
    std::vector<TReeditFill> Fills;
    // TMainForm.KeptAttributes: " " + name through TagCase + the rest as written.
    std::string Kept;
    // Lower-case names of numeric attributes whose value carried "%".
    std::vector<std::string> Percent;
    // HR: the width's unit (r1 percent, r2 pixels); only when a width was read.
    bool HasRuleWidth = false, RulePercent = true;
    // IMG: the src value, and whether the tag gives a width or a height.
    bool HasSrc = false, HasSize = false;
    std::string Src;
};

// The items of a dialog's list field.
using TReeditListItems = std::function<std::vector<std::string>(std::string_view field)>;

// A part of a text: 1-based Start, End the index after it.
struct TTextRange {
    bool Found = false;
    bool Closed = false; // its ">" was found
    int Start = 0, End = 0;
};
// The body section command's tag: the first "<body" (letter case ignored) to
// just after the next ">"; without a ">", the "<body" alone.
TTextRange FindBodyTag(std::string_view text);
// The index just after the first head tag's ">"; 0 when there is none.
int HeadTagEnd(std::string_view text);
// The first meta tag and those that follow it: the run goes on while the next
// tag after a meta tag is again a meta tag (text between them does not count).
// The run ends before a meta without its ">"; none when the first lacks it.
TTextRange FindMetaRun(std::string_view text);

// Whether the upper-case tag name has a dialog (HR, A, IMG, BODY, SCRIPT,
// APPLET, TR, TD, TH, TABLE).
bool IsReeditTag(std::string_view upperName);
// The plan for one parsed opening tag. An attribute no field of the tag takes,
// a number that is not a non-negative integer ("auto", "50px", a bare name) and
// a list value not among the items are kept verbatim.
TReeditPlan PlanReedit(const THTMLTag& tag, const TReeditListItems& listItems);
// " " + TagCase(name) + the rest of the raw attribute as written.
std::string KeptAttribute(std::string_view raw);
// The names of the attributes in a kept text, lower case.
std::vector<std::string> KeptNames(std::string_view kept);
// An address that names no local file: a scheme ("http:", "ftp:", ...) or "//".
bool IsRemoteAddress(std::string_view address);
