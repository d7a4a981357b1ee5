#include "markup/QuickTags.h"

#include "platform/rtl/CodePage.h"
#include "shell/Uruchamiacz.h"

#include <QString>

#include <algorithm>
#include <cctype>

namespace {

std::string w(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

std::string replaceAll(std::string_view text, char what, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == what)
            out.append(with);
        else
            out.push_back(c);
    }
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

} // namespace

TTagParts StoredTextParts(std::string_view stored, std::string_view slash) {
    const std::string text = replaceAll(stored, '?', slash);
    const size_t bar = text.find('|');
    if (bar == std::string::npos) return {text, {}};
    return {text.substr(0, bar), text.substr(bar + 1)};
}

TTagParts PaletteParts(std::string_view caption, int closingLength, std::string_view slash) {
    const std::string text = replaceAll(TagCaseMarkup(caption), '?', slash);
    const size_t n = closingLength < 0 ? 0 : std::min<size_t>(size_t(closingLength), text.size());
    return {text.substr(0, text.size() - n), text.substr(text.size() - n)};
}

TTagParts PhpSnippetParts(std::string_view stored, bool insidePhpBlock) {
    std::string text(stored);
    if (text.find('|') == std::string::npos) text += '|';
    const size_t bar = text.find('|');
    TTagParts parts{text.substr(0, bar), text.substr(bar + 1)};
    if (insidePhpBlock || text.find('?') != std::string::npos) return parts;
    return {"<?\r\n" + parts.Opening, parts.Closing + "\r\n?>"};
}

TWrapResult WrapInParts(const TTagParts& parts, std::string_view selected) {
    TWrapResult r;
    r.Text = parts.Opening;
    r.Text.append(selected);
    r.Text += parts.Closing;
    r.SelectFrom = int(parts.Opening.size());
    r.SelectTo = r.SelectFrom + int(selected.size());
    return r;
}

TDropKind DropKindOf(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return TDropKind::Link;
    const std::string ext = lower(fileName.substr(dot));
    if (ext == ".jpeg" || ext == ".jpg" || ext == ".gif") return TDropKind::Picture;
    if (ext == ".css") return TDropKind::StyleSheet;
    if (ext == ".js" || ext == ".vbs") return TDropKind::Script;
    return TDropKind::Link;
}

TDropMarkup DropMarkup(TDropKind kind, std::string_view url, std::string_view slash,
                       std::string_view selected, int width, int height) {
    const std::string u(url);
    switch (kind) {
    case TDropKind::Picture:
        return {"<img src=\"" + u + "\" border=\"0\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\"" + std::string(slash) + ">",
                0};
    case TDropKind::StyleSheet:
        return {"<link rel=\"stylesheet\" type=\"text/css\" href=\"" + u + "\"" +
                    std::string(slash) + ">",
                0};
    case TDropKind::Script:
        return {"<script src=\"" + u + "\"></script>", 9};
    case TDropKind::Link:
        break;
    }
    return {"<a href=\"" + u + "\">" + std::string(selected) + "</a>", 4};
}

std::string LogoMarkup(std::string_view src) {
    return std::string("<a href=\"") + MakerAddress + "\" target=\"_parent\"><img src=\"" +
           std::string(src) + "\" border=\"0\"></a>";
}

std::string EventAttribute(std::string_view caption) {
    std::string out;
    for (char c : caption)
        if (c != '&') out.push_back(c);
    return out + "=\"\"";
}

std::string ServerVariableMarkup(std::string_view caption) {
    return "<%= Request.ServerVariables(\"" + std::string(caption) + "\") %>";
}

std::string AlertCall(std::string_view function, std::string_view answer) {
    if (answer.empty()) return {};
    return std::string(function) + "(\"" + std::string(answer) + "\");";
}

// ---------------------------------------------------------------------------
// The stored texts

const std::vector<TQuickTagAction>& QuickTagActions() {
    static const std::vector<TQuickTagAction> list = [] {
        const char* rows[][3] = {
            {"Komentarz1", "Komentarz - //", "//"},
            {"actInsBold", "Pogrubienie <b>", "<b>|</b>"},
            {"actInsItalic", "Pochylenie <i>", "<i>|</i>"},
            {"actInsUnderline", "Podkreślenie <u>", "<u>|</u>"},
            {"actInsStrike", "Przekreślenie <strike>", "<strike>|</strike>"},
            {"actInsBlink", "Miganie <blink>", "<blink>|</blink>"},
            {"actInsSup", "Index górny <sup>", "<sup>|</sup>"},
            {"actInsSub", "Index dolny <sub>", "<sub>|</sub>"},
            {"actInsBlockquote", "Cytat <blockquote>", "<blockquote>|</blockquote>"},
            {"actInsFRAMESET", "<frameset>", "<frameset>|</frameset>"},
            {"actInsFRAME", "<frame>", "<frame?>"},
            {"actInsNoframes", "<noframes>", "<noframes>|</noframes>"},
            {"actInsFont", "Czcionka", "<font face=\"\" size=\"\" color=\"\">|</font>"},
            {"actInsTable", "Tabela <table>", "<table>|</table>"},
            {"actInsTR", "Wiersz <tr>", "<tr>|</tr>"},
            {"actInsTH", "Nagłówek <th>", "<th>|</th>"},
            {"actInsTD", "Kolumna <td>", "<td>|</td>"},
            {"actInsText", "Pole tekstowe", "<input type=\"text\" name=\"\" value=\"\">"},
            {"actInsHidden", "Pole ukryte", "<input type=\"hidden\" name=\"\" value=\"\">"},
            {"actInsRadio", "Opcja radio", "<input type=\"radio\" name=\"\" value=\"\">"},
            {"actInsCheckbox", "Opcja checkbox", "<input type=\"checkbox\" name=\"\" value=\"\">"},
            {"actInsSelect", "Lista", "<select name=\"\">|</select>"},
            {"actInsTextArea", "<textarea>", "<textarea rows=\"\" cols=\"\">|</textarea>"},
            {"actInsSubmit", "Przycisk Submit", "<input type=\"submit\" value=\"Wyślij\">"},
            {"actInsReset", "Przycisk Reset", "<input type=\"Reset\" value=\"Skasuj\">"},
            {"actInsImg", "Obrazek", "<img src=\"\" border=\"0\" alt=\"\">"},
            {"actInsHref", "Odsyłacz", "<a href=\"\"></a>"},
            {"actInsLi", "Element listy <li>", "<li>"},
            {"actInsUl", "Nieuporządkowana <ul>", "<ul>|</ul>"},
            {"actInsOl", "Numerowana <ol>", "<ol>|</ol>"},
            {"actInsMenu", "Menu <menu>", "<menu>|</menu>"},
            {"actInsDl", "Definicyjna <dl>", "<dl><dt><dd>|</dt>"},
            {"actInsHR", "Pozioma linia", "<hr>"},
            {"actInsALLeft", "Do lewej", "<div align=\"left\">|</div>"},
            {"actInsALCenter", "Na środek", "<center>|</center>"},
            {"actInsALRight", "Do prawej", "<div align=\"right\">|</div>"},
            {"actInsALJustify", "Do obu stron", "<div align=\"justify\">|</div>"},
            {"actInsH1", "I Stopnia", "<h1>|</h1>"},
            {"actInsH2", "II Stopnia", "<h2>|</h2>"},
            {"actInsH3", "III Stopnia", "<h3>|</h3>"},
            {"actInsH4", "IV Stopnia", "<h4>|</h4>"},
            {"actInsH5", "V Stopnia", "<h5>|</h5>"},
            {"actInsH6", "VI Stopnia", "<h6>|</h6>"},
            {"actInsActiveX", "Obiekt ActiveX",
             "<object classid=\"\" width=\"\" height=\"\">|</object>"},
            {"actAkapit", "Akapit <P>...</P>", "<p>|</p>"},
        };
        std::vector<TQuickTagAction> v;
        for (const auto& r : rows) v.push_back({r[0], w(r[1]), w(r[2])});
        return v;
    }();
    return list;
}

const std::vector<TPaletteButton>& PaletteButtons() {
    static const std::vector<TPaletteButton> list = [] {
        struct Row {
            const char* caption;
            int closing;
            const char* hint;
            const char* toolbar;
        };
        const Row rows[] = {
            {"<!--  -->", 4, "Komentarz", "tlbStandardowe"},
            {"<u></u>", 4, "Podkreślenie tekstu", "tlbTekst"},
            {"<i></i>", 4, "Pochylenie tekstu", "tlbTekst"},
            {"<b></b>", 4, "Pogrubienie tekstu", "tlbTekst"},
            {"<strike></strike>", 9, "Przekreślenie tekstu", "tlbTekst"},
            {"<strong></strong>", 9, "Znacznik <STRONG>", "tlbTekst"},
            {"<div align=\"justify\"></div>", 6, "Wyrównaj do obu", "tlbTekst"},
            {"<div align=\"right\"></div>", 6, "Wyrównaj do prawej", "tlbTekst"},
            {"<center></center>", 9, "Wycentruj", "tlbTekst"},
            {"<div align=\"left\"></div>", 6, "Wyrównaj do lewej", "tlbTekst"},
            {"<pre></pre>", 6, "Tekst sformatowany", "tlbTekst"},
            {"<br>", 0, "Nowa linia", "tlbStandardowe"},
            {"<p></p>", 4, "Nowy akapit", "tlbStandardowe"},
            {"<ul></ul>", 5, "Lista nienumerowana", "tlbListy"},
            {"<ol></ol>", 5, "Lista numerowana", "tlbListy"},
            {"<li>", 0, "Element listy", "tlbListy"},
            {"<dt></dt>", 5, "Termin definicji", "tlbListy"},
            {"<dd></dd>", 5, "Definicja", "tlbListy"},
            {"<base target=\"\">", 2, "Ramka docelowa", "tlbRamki"},
            {"<noframes></noframes>", 11, "Obszar dla przeglądarek nie obsługujących ramki",
             "tlbRamki"},
            {"<textarea name=\"\" rows=\"\" cols=\"\"></textarea>", 11, "Pole \"textarea\"",
             "tlbFormularze"},
            {"<input type=\"reset\" value=\"Skasuj\"?>", 0, "Przycisk \"Reset\"", "tlbFormularze"},
            {"<input type=\"submit\" value=\"Wyślij\"?>", 0, "Przycisk \"Submit\"",
             "tlbFormularze"},
            {"<input type=\"text\" name=\"\" value=\"\"?>", 0, "Pole tekstowe", "tlbFormularze"},
            {"<input type=\"hidden\" name=\"\" value=\"\"?>", 0, "Pole ukryte", "tlbFormularze"},
            {"<select name=\"\"></select>", 9, "Lista \"select\"", "tlbFormularze"},
            {"<input type=\"checkbox\" name=\"\" value=\"\"?>", 0, "Opcja \"checkbox\"",
             "tlbFormularze"},
            {"<input type=\"radio\" name=\"\" value=\"\"?>", 0, "Opcja \"radio\"", "tlbFormularze"},
            {"<input type=\"password\" name=\"\" value=\"\"?>", 0, "Pole hasła", "tlbFormularze"},
            {"<input type=\"button\"?>", 0, "Przycisk \"Button\"", "tlbFormularze"},
            {"<option value=\"\"></option>", 9, "Opcja \"option\"", "tlbFormularze"},
            {"<noscript></noscript>", 11, "NOSCRIPT", "tlbSkrypty"},
            {"<object classid=\"\" width=\"\" height=\"\"></object>", 0, "Obiekt ActiveX",
             "tlbInne"},
            {"document.write(\"\");", 3, "Wpisz linię...", "tlbSkrypty"},
            {"<!--#-->", 3, "Znacznik SSI", "tlbInne"},
            {"<%=  %>", 3, "Znacznik ASP Output", "tlbSkrypty"},
            {"<%  %>", 3, "Znacznik ASP", "tlbSkrypty"},
            {"<% if  %>", 3, "Znacznik ASP if", "tlbSkrypty"},
            {"<% else  %>", 3, "Znacznik ASP else", "tlbSkrypty"},
            {"<% end if %>", 0, "Znacznik ASP end", "tlbSkrypty"},
            {"<!--#include file=\"\"-->", 4, "SSI - Wstawienie pliku", "tlbInne"},
            {"<!--#exec cgi=\"\"-->", 4, "SSI - Uruchomienie programu", "tlbInne"},
            {"<!--#break-->", 0, "SSI: Zatrzymanie ładowania dokumentu", "tlbInne"},
            {"<!--#echo var=\"\"-->", 4, "SSI: Zmienna ECHO", "tlbInne"},
            {"<!--#FLastMod file=\"\"-->", 4, "SSI: Ostatnia modyfikacja", "tlbInne"},
            {"<!--#Goto=\"\"-->", 4, "SSI: Idź do...", "tlbInne"},
            {"<!--#Label=\"\"-->", 4, "SSI: Etykieta", "tlbInne"},
        };
        std::vector<TPaletteButton> v;
        for (const auto& r : rows) v.push_back({w(r.caption), r.closing, w(r.hint), r.toolbar});
        return v;
    }();
    return list;
}

const std::vector<TScriptVarItem>& ScriptVarItems() {
    static const std::vector<TScriptVarItem> list = [] {
        struct Row {
            const char* submenu;
            const char* caption;
            const char* text;
            int back;
        };
        const Row rows[] = {
            {"", "Zmienna - var", "var zmienna=\"\";", 2},
            {"Okno", "Lokalizacja", "window.location=\"\";", 2},
            {"Okno", "Otwórz",
             "window.open(\"url\", \"nazwa_okna\", właściwości, szerokość, wysokość)", 0},
            {"Okno", "Zamknij", "window.close()", 0},
            {"Okno", "Alarmujące", "alert(\"\");", 2},
            {"Okno", "Potwierdzające", "confirm(\"\");", 2},
            {"Dokument", "Otwórz", "document.open(\"\");", 3},
            {"Dokument", "Zamknij", "document.close();", 0},
            {"Dokument", "Wyczyść", "document.clear()", 0},
            {"Dokument", "Wpisz", "document.write(\"\");", 3},
            {"Dokument", "Wpisz linie", "document.writeln(\"\");", 3},
            {"Historia", "Idź do strony...", "history.go()", 0},
            {"Historia", "Do przodu", "history.forward()", 0},
            {"Historia", "Z powrotem", "history.back()", 0},
            {"Zmienne", "Tekst", "var zmienna=\"\";", 2},
            {"Zmienne", "Abs", "var zmienna=Abs();", 2},
            {"Zmienne", "ArcSin", "var zmienna=ArcSin();", 2},
            {"Zmienne", "ArcCos", "var zmienna=ArcCos();", 2},
            {"Zmienne", "ArcTan", "var zmienna=ArcTan();", 2},
            {"Zmienne", "Ceil", "var zmienna=Ceil();", 2},
            {"Zmienne", "Cos", "var zmienna=Cos();", 2},
            {"Zmienne", "Exp", "var zmienna=Exp();", 2},
            {"Zmienne", "Sin", "var zmienna=Sin();", 2},
            {"Zmienne", "Sqrt", "var zmienna=Sqrt();", 2},
            {"Zmienne", "Tan", "var zmienna=Tan();", 2},
            {"Zmienne", "Floor", "var zmienna=Floor();", 2},
            {"Czas i data", "Ustaw datę", "date.setdate()", 0},
            {"Czas i data", "Ustaw czas", "date.settime()", 0},
            {"Czas i data", "Data", "date.getdate()", 1},
            {"Czas i data", "Rok", "date.getyear()", 1},
            {"Czas i data", "Miesiąc", "date.getmonth()", 1},
            {"Czas i data", "Dzień", "date.getday()", 1},
            {"Czas i data", "Czas", "date.gettime()", 1},
            {"Czas i data", "Godzina", "date.gethours()", 1},
            {"Czas i data", "Minuta", "date.getminutes()", 1},
            {"Czas i data", "Sekunda", "date.getseconds()", 1},
        };
        std::vector<TScriptVarItem> v;
        for (const auto& r : rows) v.push_back({w(r.submenu), w(r.caption), w(r.text), r.back});
        return v;
    }();
    return list;
}

const std::vector<std::string>& ScriptEventNames() {
    static const std::vector<std::string> list = {
        "OnBlur",     "OnClick",     "OnAbort",     "OnLoad",     "OnFocus",  "OnReset",
        "OnSelect",   "OnKeyUp",     "OnSubmit",    "OnChange",   "OnUnLoad", "OnMouseUp",
        "OnMouseOut", "OnMouseOver", "OnMouseMove", "OnMouseDown"};
    return list;
}

const std::vector<std::string>& ServerVariableNames() {
    static const std::vector<std::string> list = {
        "ALL_HTTP",     "AUTH_PASS",         "AUTH_TYPE",       "CONTENT_LENGTH",
        "CONTENT_TYPE", "GATEWAY_INTERFACE", "PATH_INFO",       "PATH_TRANSLATED",
        "QUERY_STRING", "REMOTE_ADDR",       "REMOTE_HOST",     "REMOTE_IDENT",
        "REMOTE_USER",  "REQUEST_BODY",      "REQUEST_METHOD",  "SCRIPT_NAME",
        "SERVER_NAME",  "SERVER_PORT",       "SERVER_PROTOCOL", "SERVER_SOFTWARE"};
    return list;
}

const char* const PhpVariablesMenu = "Zmienne predefiniowane";
const char* const PhpVariablesMenu41 = "Zmienne predefiniowane (ver. 4.1)";

const std::vector<TPhpSnippet>& PhpSnippets() {
    static const std::vector<TPhpSnippet> list = [] {
        std::vector<TPhpSnippet> v;
        for (const char* name :
             {"$QUERY_STRING", "$HTTP_GET_VARS", "$HTTP_POST_VARS", "$HTTP_COOKIE_VARS",
              "$HTTP_REFERER", "$REMOTE_ADDR", "$REMOTE_HOST", "$HTTP_HOST"})
            v.push_back({"", name, name, PhpVariablesMenu});
        for (const char* name :
             {"$_SERVER['QUERY_STRING']", "$_SERVER['HTTP_REFERER']", "$_SERVER['REMOTE_ADDR']",
              "$_SERVER['REMOTE_HOST']", "$_SERVER['HTTP_HOST']", "$_GET", "$_POST", "$_COOKIE",
              "$_ENV", "$_REQUEST", "$_SESSION"})
            v.push_back({"", name, name, PhpVariablesMenu41});
        const std::string mysql =
            "$connection = mysql_connect(\"localhost\", \"login\", \"haslo\");\r\n"
            "$db = mysql_select_db(\"baza\", $connection);\r\n"
            "$sql = \"select * from |\";\r\n"
            "$sql_result = mysql_query($sql,$connection);\r\n"
            "while ($row = mysql_fetch_array($sql_result)) {\r\n"
            "$pole1 = $row[\"pole1\"];\r\n"
            "}";
        const char* rows[][3] = {
            {"actPHPDeclaration1", "<?php ... ?>", "<?php | ?>"},
            {"actPHPDeclaration2", "<? ... ?>", "<? | ?>"},
            {"actPHPIf", "if (...) { }", "if (|) { }"},
            {"actPHPElse", "else", "else"},
            {"actPHPElseIf", "else if", "else if (|)"},
            {"actPHPWhile", "while () { }", "while (|) { }"},
            {"actPHPFor", "for (;;) { }", "for (|;;) { }"},
            {"actPHPSwitch", "switch ", "switch (|) { }"},
            {"actPHPInclude", "include(\"\")", "include(\"|\");"},
            {"actPHPRequire", "require", "require(\"|\");"},
            {"actPHPEcho", "echo \"\"", "echo \"|\";"},
            {"actPHPHeader", "header(\"\")", "header(\"\");"},
            {"actPHPFunction", "Funkcja", "function (|) { }"},
            {"actPHPMail", "mail()", "mail($email|,  $tytul,  $body,  \"From: $nadawca\");"},
            {"actPHPRedirect", "Przekierowanie - header()",
             "header(\"Location: http://www.example.com/~uzytkownik/|\");"},
        };
        for (const auto& r : rows) v.push_back({r[0], w(r[1]), r[2], ""});
        v.push_back({"actPHPMySQL", w("Połączenie MySQL"), mysql, ""});
        // The drop-down's own items besides the variables.
        v.push_back({"", "Header", "header(\"Location: |\");", ""});
        return v;
    }();
    return list;
}

namespace {

// The value of the first attribute name="value" in text; "" when none.
std::string attributeValue(std::string_view text, std::string_view name) {
    const std::string key = std::string(name) + "=\"";
    const size_t at = text.find(key);
    if (at == std::string_view::npos) return {};
    const size_t from = at + key.size();
    const size_t to = text.find('"', from);
    return std::string(text.substr(from, to == std::string_view::npos ? text.npos : to - from));
}

} // namespace

std::string PaletteLabel(std::string_view caption) {
    if (caption.size() <= 12) return std::string(caption);
    if (caption.rfind("<!--#", 0) == 0) {
        size_t e = 5;
        while (e < caption.size() && std::isalpha(static_cast<unsigned char>(caption[e]))) ++e;
        return "#" + std::string(caption.substr(5, e - 5));
    }
    if (caption.rfind("<input", 0) == 0) return "input " + attributeValue(caption, "type");
    if (caption.rfind("<div", 0) == 0) return "div " + attributeValue(caption, "align");
    if (caption[0] == '<') {
        size_t e = 1;
        while (e < caption.size() && std::isalnum(static_cast<unsigned char>(caption[e]))) ++e;
        return "<" + std::string(caption.substr(1, e - 1)) + ">";
    }
    const size_t paren = caption.find('(');
    return std::string(caption.substr(0, paren)) + "()";
}
