#pragma once
// Generated HTML pages with embedded CSS, JavaScript, PHP and ASP, and random
// edits of them, for the property tests of the highlighters.
#include <random>
#include <string>
#include <string_view>
#include <vector>

class THtmlGenerator {
public:
    explicit THtmlGenerator(unsigned seed) : rng_(seed) {}

    // A page of about the given number of lines ("\n" between lines).
    std::string Page(int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i) {
            text += Piece();
            if (Chance(3)) text += Piece();
            text += '\n';
        }
        return text;
    }

    // One piece of markup, code or text; some span several lines.
    std::string Piece() {
        static const std::vector<std::string_view> pieces = {
            "<p>Tekst akapitu z \xb9\xe6\xea &amp; &nbsp; &AMP; i &divide;</p>",
            "<td width=5 class=\"x\">",
            "</td></tr>",
            "<a href='x.html'>link</a>",
            "<img src=\"a.gif\"\n alt=x>",
            "<font size=3\ncolor=\"red\">",
            "<form action=",
            "\"go.php\" method=post>",
            "<input\tname=q>",
            "<!-- komentarz\n ... -->",
            "<!--#include file=\"x.inc\"-->",
            "<%%DATA%%>",
            "<!--KVMACRO:Date-B-->",
            "<style type=\"text/css\">",
            "p { color: red; }\nh1, h2 {\n font: 12px \"A\" }",
            "a { /* komentarz\n w regule */ b: c }",
            "</style>",
            "<STYLE>#id .c{x:y}</STYLE>",
            "<script language=\"JavaScript\">",
            "var x = Math.PI; /* k\n */ alert('a\"b');",
            "if (a->b && c) { s = \"nie zamkni\xeaty\n}",
            "// koniec\n",
            "</script>",
            "<?php echo $x; ?>",
            "<?\n$y = 1; /* c */\n?>",
            "<?xml version=\"1.0\"?>",
            "<?= $a ?>",
            "?><?php ",
            "</style><script>",
            "</script><style>",
            "%><%",
            "<% Response.Write \"x\" ' c %>",
            "<%\nDim a\n%>",
            "<%=a%>",
            "<CFoutput>#x#</CFoutput>",
            "<b title=<?php",
            "?>\">",
            "<![CDATA[",
            "=",
            "\"",
            "'",
            "<",
            ">",
            "/*",
            "*/",
            "?>",
            "%>",
            "<?",
            "<%",
            "-->",
            "<!--",
            "&",
            ";",
            "#",
            "{",
            "}",
            ":",
            " ",
            "\t",
            "x",
            "\xb3\xf3"
            "d\xbc",
            "\x80\x81",
            "</scr",
            "ipt>"};
        return std::string(pieces[rng_() % pieces.size()]);
    }

    // A random edit of the text: an insertion, a deletion or a replacement.
    void Edit(std::string& text) {
        const size_t at = text.empty() ? 0 : rng_() % (text.size() + 1);
        switch (rng_() % 4) {
        case 0:
            text.insert(at, Piece());
            break;
        case 1: {
            const size_t n = std::min<size_t>(rng_() % 40, text.size() - at);
            text.erase(at, n);
            break;
        }
        case 2: {
            const size_t n = std::min<size_t>(rng_() % 6, text.size() - at);
            text.replace(at, n, Piece());
            break;
        }
        default:
            text.insert(at, 1, "<>\"'/*?%\n-"[rng_() % 10]);
            break;
        }
    }

    bool Chance(unsigned oneIn) { return rng_() % oneIn == 0; }
    unsigned Next() { return unsigned(rng_()); }

    static std::vector<std::string> Lines(std::string_view text) {
        std::vector<std::string> out;
        size_t from = 0;
        for (;;) {
            const size_t nl = text.find('\n', from);
            out.emplace_back(text.substr(from, nl == std::string_view::npos ? nl : nl - from));
            if (nl == std::string_view::npos) return out;
            from = nl + 1;
        }
    }

private:
    std::mt19937 rng_;
};
