#include "markup/SelectionTransforms.h"

std::vector<std::string> SplitSelectedLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string WrapSelectedLines(std::string_view text, std::string_view prefix,
                              std::string_view suffix) {
    std::string out;
    for (const std::string& line : SplitSelectedLines(text)) {
        out.append(prefix);
        out += line;
        out.append(suffix);
        out += "\r\n";
    }
    return out;
}

std::string PrintPrefix(char quote) {
    return std::string("       print ") + quote;
}

std::string PrintSuffix() {
    return "\\n\";";
}

std::string Print2Suffix() {
    return "';\r       print \"\\n\";";
}

std::string BlackFrame(std::string_view selected) {
    return "<table bgcolor=\"black\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\" "
           "width=\"100%\">\r<tr><td>\r"
           "<table cellpadding=\"0\" cellspacing=\"1\" border=\"0\" width=\"100%\">\r"
           "<tr><td bgcolor=\"white\">\r" +
           std::string(selected) + "\r</td></tr>\r</table>\r</td></tr>\r</table>";
}

std::string TableRows(std::string_view selected) {
    std::string rows;
    for (const std::string& line : SplitSelectedLines(selected))
        rows += "<tr>\r      <td>" + line + "</td>\r</tr>\r\n";
    return "<table border=\"0\">\r" + rows + "\r</table>";
}

std::string RemoveTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inTag = false;
    for (char c : text) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            out.push_back(c);
    }
    return out;
}

std::string ConvertTagCase(std::string_view text, bool upper) {
    std::string out;
    out.reserve(text.size());
    bool converting = false, inTag = false;
    const auto at = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '<' && at(i + 1) != '!' && at(i + 2) != '-' && at(i + 3) != '-')
            converting = inTag = true;
        if (c == '"' || c == '\'') {
            if (converting)
                converting = false;
            else if (inTag)
                converting = true;
        }
        if (c == '>') converting = inTag = false;
        if (converting) {
            if (upper && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            if (!upper && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        }
        out.push_back(c);
    }
    return out;
}
