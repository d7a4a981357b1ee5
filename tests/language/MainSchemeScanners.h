#pragma once
// The multi-language scanner with the main window's four schemes, each over a
// window-free scanner (the script scanner stands in for the PHP highlighter,
// which lives with the editor control). Free of the test framework, so the
// fuzz targets use it too. The caller picks the default scanner.
#include "language/ASPScanner.h"
#include "language/CSSScanner.h"
#include "language/HTMLScanner.h"
#include "language/HTMLScanner3.h"
#include "language/JScriptScanner.h"
#include "language/MultiScanner.h"

#include <utility>

struct TMainSchemeScanners {
    THTMLScanner html;
    THTMLScanner3 html3;
    TCSSScanner css;
    TJScriptScanner js;
    TJScriptScanner php;
    TASPScanner asp;
    TMultiScanner multi;

    TMainSchemeScanners() {
        add("<style[^\\>]*>", "</style>", false, &css);
        add("<script[^\\>]*>", "</script>", false, &js);
        add("<[?]([^x]|$)", "[?]>", false, &php);
        add("<[%]([^%]|$)", "[%]>", true, &asp);
    }

    // Appends a scheme.
    void add(const char* start, const char* end, bool caseSensitive, TLineScanner* scanner) {
        TMultiScanner::Scheme s;
        s.start = TMarkerExpr(start, caseSensitive);
        s.end = TMarkerExpr(end, caseSensitive);
        s.scanner = scanner;
        multi.Schemes().push_back(std::move(s));
    }
};
