// Printing of the editor's text on Qt Print Support: the highlighter's colours,
// the selection or the whole text, margins, and header and footer lines with
// their macros.
#include "platform/edit/mwCustomEdit.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Printers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <QGlyphRun>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>

KORVANE_EXCEPTION(EPrinterError, Exception)

namespace {

struct PrintRow {
    int line;
    int from, to; // byte columns
};

int toDevice(int value, TmwMarginUnits units, int dpi) {
    switch (units) {
    case muPixels:
        return value;
    case muMillimeters:
        return int(value * dpi / 25.4 + 0.5);
    default:
        return int(int64_t(value) * dpi / 1000);
    }
}

std::string expandMacros(const std::string& text, const TmwPrintOptions& o, int page, int pages) {
    TDateTime now = Now();
    std::string s = text;
    s = StringReplace(s, "$title$", o.Title, rfReplaceAll | rfIgnoreCase);
    s = StringReplace(s, "$pagenum$", IntToStr(page), rfReplaceAll | rfIgnoreCase);
    s = StringReplace(s, "$pagecount$", IntToStr(pages), rfReplaceAll | rfIgnoreCase);
    s = StringReplace(s, "$datetime$", DateToStr(now) + " " + TimeToStr(now),
                      rfReplaceAll | rfIgnoreCase);
    s = StringReplace(s, "$date$", DateToStr(now), rfReplaceAll | rfIgnoreCase);
    s = StringReplace(s, "$time$", TimeToStr(now), rfReplaceAll | rfIgnoreCase);
    return s;
}

} // namespace

void TmwCustomEdit::Print(const TmwPrintOptions& options) {
    // The printer the print dialogs set up, so the user's choices apply.
    if (!PrinterInstalled() && Printer().outputFileName().isEmpty())
        throw EPrinterError("Nie zainstalowano drukarki");
    PrintTo(Printer(), options);
}

int TmwCustomEdit::PrintTo(QPrinter& printer, const TmwPrintOptions& o) {
    printer.setFullPage(true);
    printer.setCopyCount(std::max(1, o.Copies));
    printer.setDocName(toQt(o.Title));
    QPainter p;
    if (!p.begin(&printer))
        throw EPrinterError(fromQt(QString::fromUtf8("Nie można rozpocząć drukowania")));

    int dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    int W = printer.width(), H = printer.height();
    int ml = toDevice(o.MarginLeft, o.MarginUnits, dpiX);
    int mr = toDevice(o.MarginRight, o.MarginUnits, dpiX);
    int mt = toDevice(o.MarginTop, o.MarginUnits, dpiY);
    int mb = toDevice(o.MarginBottom, o.MarginUnits, dpiY);

    QFont base = Font()->ToQFont();
    base.setStyleHint(QFont::TypeWriter);
    base.setFixedPitch(true);
    QFont font(base, &printer);
    QFontMetrics fm(font, &printer);
    int lineH = std::max(1, fm.height());
    int cw = std::max(1, fm.horizontalAdvance(QLatin1Char('M')));
    int ascent = fm.ascent();

    int headerH = int(o.Header.size()) * lineH + (o.Header.empty() ? 0 : lineH / 2);
    int footerH = int(o.Footer.size()) * lineH + (o.Footer.empty() ? 0 : lineH / 2);
    int textTop = mt + headerH;
    int textBottom = H - mb - footerH;
    int linesPerPage = std::max(1, (textBottom - textTop) / lineH);
    int width = std::max(cw, W - ml - mr);
    int charsPerRow = std::max(1, width / cw);

    // The rows to print: the selection or every line, wrapped when asked.
    TTextPos a{0, 0}, z{buffer_->Count() - 1, buffer_->LineLength(buffer_->Count() - 1)};
    if (o.SelectedOnly && SelAvail()) {
        a = std::min(blockBegin_, blockEnd_);
        z = std::max(blockBegin_, blockEnd_);
    }
    std::vector<PrintRow> rows;
    // Display columns of every byte of one line and its end (tabs expand).
    auto columnsOf = [this](int line, std::vector<int>& out) {
        std::string_view s = buffer_->Line(line);
        out.resize(s.size() + 1);
        int d = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            out[i] = d;
            d = s[i] == '\t' ? (d / tabWidth_ + 1) * tabWidth_ : d + 1;
        }
        out[s.size()] = d;
    };
    std::vector<int> cols;
    for (int l = a.line; l <= z.line && l < buffer_->Count(); ++l) {
        int from = l == a.line ? std::min(a.col, buffer_->LineLength(l)) : 0;
        int to = l == z.line ? std::min(z.col, buffer_->LineLength(l)) : buffer_->LineLength(l);
        columnsOf(l, cols);
        if (o.WrapLongLines && cols[size_t(to)] - cols[size_t(from)] > charsPerRow) {
            int start = from;
            while (start < to) {
                int end = start;
                int d0 = cols[size_t(start)];
                while (end < to && cols[size_t(end + 1)] - d0 <= charsPerRow) ++end;
                if (end == start) ++end;
                rows.push_back(PrintRow{l, start, end});
                start = end;
            }
        } else {
            rows.push_back(PrintRow{l, from, to});
        }
    }
    // The tokens and columns of the line being printed, walked once for all
    // of its rows.
    int tokensLine = -1;
    std::vector<TEditToken> tokens;
    auto lineTokens = [&](int line) {
        if (line == tokensLine) return;
        tokensLine = line;
        tokens.clear();
        columnsOf(line, cols);
        ForEachToken(line, [&](int start, int len, TmwHighLightAttributes* attr) {
            tokens.push_back(TEditToken{start, len, attr});
        });
    };
    int pages = std::max(1, int((rows.size() + size_t(linesPerPage) - 1) / size_t(linesPerPage)));
    int first = 1, last = pages;
    if (o.FromPage > 0) first = std::max(1, o.FromPage);
    if (o.ToPage > 0) last = std::min(pages, o.ToPage);
    if (printer.fromPage() > 0) first = std::max(first, printer.fromPage());
    if (printer.toPage() > 0) last = std::min(last, printer.toPage());

    auto drawLines = [&](const std::vector<TmwHeaderFooterLine>& lines, int top, int page) {
        p.setFont(font);
        p.setPen(Qt::black);
        for (size_t i = 0; i < lines.size(); ++i) {
            QString t = toQt(expandMacros(lines[i].Text, o, page, pages));
            int flags = Qt::AlignVCenter | (lines[i].Alignment == 1   ? Qt::AlignRight
                                            : lines[i].Alignment == 2 ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft);
            p.drawText(QRect(ml, top + int(i) * lineH, width, lineH), flags, t);
        }
    };

    std::array<QRawFont, 16> rawFonts;
    auto rawFont = [&](int style) -> QRawFont& {
        QRawFont& raw = rawFonts[size_t(style)];
        if (!raw.isValid()) {
            QFont f = font;
            f.setBold(style & FontStyle(fsBold));
            f.setItalic(style & FontStyle(fsItalic));
            raw = QRawFont::fromFont(f);
        }
        return raw;
    };
    struct PageGlyphs {
        QVector<quint32> glyphs;
        QVector<QPointF> pos;
    };
    std::map<std::pair<int, QRgb>, PageGlyphs> pageGlyphs;
    int printed = 0;
    for (int page = first; page <= last; ++page) {
        if (printed > 0) printer.newPage();
        ++printed;
        drawLines(o.Header, mt, page);
        size_t r0 = size_t(page - 1) * size_t(linesPerPage);
        for (size_t r = r0; r < rows.size() && r < r0 + size_t(linesPerPage); ++r) {
            const PrintRow& row = rows[r];
            int y = textTop + int(r - r0) * lineH;
            lineTokens(row.line);
            int d0 = cols[size_t(row.from)];
            std::string_view s = buffer_->Line(row.line);
            // Neighbouring pieces of one colour and style are drawn as one run
            // of text: a text item costs far more than its characters.
            int runFrom = -1, runTo = -1, runStyle = 0;
            QColor runFg;
            auto flush = [&] {
                if (runFrom < 0) return;
                QString text =
                    toQt(std::string_view(s).substr(size_t(runFrom), size_t(runTo - runFrom)));
                if (std::memchr(s.data() + runFrom, '\t', size_t(runTo - runFrom))) {
                    QString expanded;
                    for (int i = runFrom; i < runTo; ++i) {
                        if (s[size_t(i)] == '\t')
                            expanded +=
                                QString(cols[size_t(i + 1)] - cols[size_t(i)], QLatin1Char(' '));
                        else
                            expanded += text[qsizetype(i - runFrom)];
                    }
                    text = expanded;
                }
                // Glyphs placed on the character grid: the text needs no
                // shaping. Undecorated glyphs of one colour and style are
                // gathered for the whole page and drawn at once; each text
                // item costs the printer far more than its characters.
                QRawFont& raw = rawFont(runStyle);
                QVector<quint32> glyphs = raw.glyphIndexesForString(text);
                double x0 = ml + (cols[size_t(runFrom)] - d0) * cw, base = y + ascent;
                if (runStyle & (FontStyle(fsUnderline) | FontStyle(fsStrikeOut))) {
                    // A decoration spans its run: these stay runs of their own.
                    QVector<QPointF> pos(glyphs.size());
                    for (qsizetype k = 0; k < pos.size(); ++k) pos[k] = QPointF(double(k) * cw, 0);
                    QGlyphRun run;
                    run.setRawFont(raw);
                    run.setGlyphIndexes(glyphs);
                    run.setPositions(pos);
                    run.setUnderline(runStyle & FontStyle(fsUnderline));
                    run.setStrikeOut(runStyle & FontStyle(fsStrikeOut));
                    p.setPen(runFg);
                    p.drawGlyphRun(QPointF(x0, base), run);
                } else {
                    PageGlyphs& g = pageGlyphs[{runStyle, runFg.rgba()}];
                    for (qsizetype k = 0; k < glyphs.size(); ++k) {
                        g.glyphs.push_back(glyphs[k]);
                        g.pos.push_back(QPointF(x0 + double(k) * cw, base));
                    }
                }
                runFrom = -1;
            };
            auto piece = [&](int from, int to, TmwHighLightAttributes* attr) {
                from = std::max(from, row.from);
                to = std::min(to, row.to);
                if (from >= to) return;
                QColor fg(Qt::black);
                int style = 0;
                if (o.Highlighted && attr) {
                    if (attr->Foreground() != clNone && attr->Foreground() != clDefault)
                        fg = ColorToQColor(attr->Foreground());
                    if (!o.IgnoreColors && attr->Background() != clNone &&
                        attr->Background() != clDefault) {
                        int x1 = ml + (cols[size_t(from)] - d0) * cw;
                        int x2 = ml + (cols[size_t(to)] - d0) * cw;
                        p.fillRect(QRect(x1, y, x2 - x1, lineH), ColorToQColor(attr->Background()));
                    }
                    style = int(attr->Style() & 15);
                }
                if (runFrom >= 0 && (from != runTo || style != runStyle || fg != runFg)) flush();
                if (runFrom < 0) {
                    runFrom = from;
                    runStyle = style;
                    runFg = fg;
                }
                runTo = to;
            };
            // Only the tokens that reach into this row.
            auto it = std::partition_point(tokens.begin(), tokens.end(), [&](const TEditToken& t) {
                return t.pos + t.len <= row.from;
            });
            for (; it != tokens.end() && it->pos < row.to; ++it)
                piece(it->pos, it->pos + it->len, it->attr);
            flush();
        }
        for (auto& [key, g] : pageGlyphs) {
            QGlyphRun run;
            run.setRawFont(rawFont(key.first));
            run.setGlyphIndexes(g.glyphs);
            run.setPositions(g.pos);
            p.setPen(QColor::fromRgba(key.second));
            p.drawGlyphRun(QPointF(0, 0), run);
        }
        pageGlyphs.clear();
        drawLines(o.Footer, H - mb - int(o.Footer.size()) * lineH, page);
    }
    p.end();
    return printed;
}
