#pragma once
// The program's own highlighters as the main window holds them: the class
// registration made before the first form, the instances with their colours,
// and the marker colours the colour schemes and the settings copy.
#include "platform/edit/HighlighterBase.h"

class TqvHTMLSynt;
class TqvHTMLSynt3;
class TqvCSSSyn3;
class TqvJScriptSyn;
class TqvASPSyn;
class TqvMultiSyn2;

// Enters the five single-language highlighter classes into the editor
// control's list of highlighter classes (once; later calls do nothing). The
// multi-language highlighter is not entered.
void RegisterProgramHighlighters();

struct TMainHighlighters {
    TqvHTMLSynt* htm = nullptr;
    TqvHTMLSynt3* qvHTMLSynt21 = nullptr;
    TqvCSSSyn3* CSSSyn = nullptr;
    TqvJScriptSyn* JScriptSyn = nullptr;
    TmwCustomHighLighter* PHP = nullptr;
    TqvASPSyn* qvASPSyn = nullptr;
    TqvMultiSyn2* wmHTM = nullptr;
    TqvMultiSyn2* wmHTM2 = nullptr;
};

// Creates the main window's instances on owner, each configured as the main
// window has it, in this order: htm, qvHTMLSynt21, CSSSyn, JScriptSyn, PHP,
// qvASPSyn, wmHTM, wmHTM2. The PHP highlighter of the third block scheme is
// the owner's component "PHP" when it has one, else one made here (the editor
// control's PHP highlighter with its extension list, comments italic and
// keywords bold). The owner's other stock highlighters are the caller's; the
// choice by file extension walks the owner's components in order.
TMainHighlighters CreateMainHighlighters(TComponent* owner);

// Gives the style, script and PHP markers (the first three schemes) of a
// multi-language highlighter the colours of its default highlighter's
// attributes "HTML Styl", "HTML Skrypt" and "PHP"; the ASP marker keeps its
// own. Applying a colour scheme and the settings call this.
void CopyMarkerAttributes(TqvMultiSyn2& multi);
