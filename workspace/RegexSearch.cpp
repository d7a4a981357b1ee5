#include "workspace/RegexSearch.h"

#include "platform/rtl/CodePage.h"

#include <QRegularExpression>

namespace {

QRegularExpression compile(std::string_view expression, bool caseSensitive) {
    QRegularExpression::PatternOptions o = QRegularExpression::NoPatternOption;
    if (!caseSensitive) o |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(toQt(expression), o);
    if (!re.isValid())
        throw ERegExpr(fromQt(re.errorString()) + " (" + std::to_string(re.patternErrorOffset()) +
                       ")");
    return re;
}

QString expanded(const QRegularExpressionMatch& m, const QString& replacement) {
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        QChar c = replacement[i];
        if (c == u'$' && i + 1 < replacement.size() && replacement[i + 1].isDigit() &&
            replacement[i + 1].unicode() < 128) {
            int group = replacement[i + 1].unicode() - '0';
            if (group <= m.lastCapturedIndex()) out += m.captured(group);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<TRegexMatch> RegexFind(std::string_view text, std::string_view expression,
                                     bool caseSensitive, int from) {
    QRegularExpression re = compile(expression, caseSensitive);
    QString subject = toQt(text);
    qsizetype offset = std::max(from, 1) - 1;
    while (offset <= subject.size()) {
        QRegularExpressionMatch m = re.match(subject, offset);
        if (!m.hasMatch()) return std::nullopt;
        if (m.capturedLength() == 0 && m.capturedStart() == offset && offset == from - 1) {
            ++offset;
            continue;
        }
        return TRegexMatch{int(m.capturedStart()) + 1, int(m.capturedLength())};
    }
    return std::nullopt;
}

std::string RegexReplaceAll(std::string_view text, std::string_view expression,
                            bool caseSensitive, std::string_view replacement, bool expand,
                            int* count) {
    QRegularExpression re = compile(expression, caseSensitive);
    QString subject = toQt(text);
    QString repl = toQt(replacement);
    QString out;
    qsizetype copied = 0;
    int n = 0;
    // The global iterator steps past empty matches by itself.
    for (auto it = re.globalMatch(subject); it.hasNext();) {
        QRegularExpressionMatch m = it.next();
        out += QStringView(subject).mid(copied, m.capturedStart() - copied);
        out += expand ? expanded(m, repl) : repl;
        copied = m.capturedEnd();
        ++n;
    }
    out += QStringView(subject).mid(copied);
    if (count) *count = n;
    return fromQt(out);
}
