#include "HtmlDtd.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

const char* const kFolder = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-html401-19991224/";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool nameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

// Drops "-- ... --" comments inside a declaration.
std::string dropComments(const std::string& s) {
    std::string out;
    size_t i = 0;
    for (;;) {
        size_t j = s.find("--", i);
        if (j == std::string::npos) {
            out += s.substr(i);
            break;
        }
        out += s.substr(i, j - i);
        size_t k = s.find("--", j + 2);
        if (k == std::string::npos) break;
        i = k + 2;
    }
    return out;
}

class Reader {
public:
    explicit Reader(bool frameset) {
        if (frameset) entities_["HTML.Frameset"] = "INCLUDE";
    }

    void read(const std::string& text) {
        size_t i = 0;
        while ((i = text.find("<!", i)) != std::string::npos) {
            if (text.compare(i, 4, "<!--") == 0) {
                i = text.find("-->", i + 4) + 3;
                continue;
            }
            if (text.compare(i, 3, "<![") == 0) {
                size_t open = text.find('[', i + 3);
                std::string key = expand(text.substr(i + 3, open - i - 3));
                key.erase(std::remove_if(key.begin(), key.end(), ::isspace), key.end());
                size_t end = text.find("]]>", open);
                if (key == "INCLUDE") read(text.substr(open + 1, end - open - 1));
                i = end + 3;
                continue;
            }
            size_t k = i + 2;
            char quote = 0;
            for (; k < text.size(); ++k) {
                char c = text[k];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (text.compare(k, 2, "--") == 0) {
                    k = text.find("--", k + 2) + 1;
                } else if (c == '>') {
                    break;
                }
            }
            declaration(dropComments(text.substr(i + 2, k - i - 2)));
            i = k + 1;
        }
    }

    TDtd dtd;

private:
    std::string expand(const std::string& s, int depth = 0) const {
        if (depth > 20) return s;
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 1 < s.size() && nameChar(s[i + 1])) {
                size_t j = i + 1;
                while (j < s.size() && nameChar(s[j])) ++j;
                auto it = entities_.find(s.substr(i + 1, j - i - 1));
                out += " " +
                       (it == entities_.end() ? std::string() : expand(it->second, depth + 1)) +
                       " ";
                i = (j < s.size() && s[j] == ';') ? j : j - 1;
                continue;
            }
            out += s[i];
        }
        return out;
    }

    static std::vector<std::string> tokens(const std::string& s) {
        std::vector<std::string> out;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '(') {
                int depth = 0;
                std::string t;
                for (; i < s.size(); ++i) {
                    if (s[i] == '(') ++depth;
                    if (s[i] == ')') --depth;
                    if (!std::isspace(static_cast<unsigned char>(s[i]))) t += s[i];
                    if (depth == 0) break;
                }
                ++i;
                out.push_back(t);
            } else if (c == '"' || c == '\'') {
                size_t j = s.find(c, i + 1);
                out.push_back(s.substr(i + 1, j - i - 1));
                i = j + 1;
            } else {
                size_t j = i;
                while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j])) &&
                       s[j] != '(')
                    ++j;
                out.push_back(s.substr(i, j - i));
                i = j;
            }
        }
        return out;
    }

    static std::vector<std::string> names(const std::string& token) {
        std::vector<std::string> out;
        std::string cur;
        for (char c : token) {
            if (c == '(' || c == ')' || c == '|' || c == ',' || c == '&') {
                if (!cur.empty()) out.push_back(upper(cur));
                cur.clear();
            } else {
                cur += c;
            }
        }
        if (!cur.empty()) out.push_back(upper(cur));
        return out;
    }

    void declaration(const std::string& body) {
        std::istringstream in(body);
        std::string kind;
        in >> kind;
        std::string rest = body.substr(std::min(body.size(), body.find(kind) + kind.size()));
        if (kind == "ENTITY") {
            std::vector<std::string> t = tokens(rest);
            if (t.size() >= 3 && t[0] == "%") {
                if (entities_.count(t[1])) return; // the first definition wins
                entities_[t[1]] = (t[2] == "PUBLIC" || t[2] == "SYSTEM") ? "" : t[2];
            }
        } else if (kind == "ELEMENT") {
            std::vector<std::string> t = tokens(expand(rest));
            if (t.size() < 4) return;
            for (const std::string& n : names(t[0])) {
                dtd.Elements.insert(n);
                if (t[3] == "EMPTY") dtd.Empty.insert(n);
            }
        } else if (kind == "ATTLIST") {
            std::vector<std::string> t = tokens(expand(rest));
            if (t.empty()) return;
            std::vector<TDtdAttribute> list;
            for (size_t i = 1; i + 1 < t.size();) {
                TDtdAttribute a{lower(t[i]), t[i + 1]};
                i += 2;
                if (i < t.size() && t[i] == "#FIXED") ++i;
                ++i; // the default
                list.push_back(a);
            }
            for (const std::string& n : names(t[0]))
                dtd.Attributes[n].insert(dtd.Attributes[n].end(), list.begin(), list.end());
        }
    }

    std::map<std::string, std::string> entities_;
};

} // namespace

bool TDtd::HasAttribute(const std::string& element, const std::string& name) const {
    auto it = Attributes.find(element);
    if (it == Attributes.end()) return false;
    for (const TDtdAttribute& a : it->second)
        if (a.Name == name) return true;
    return false;
}

std::string HtmlDtdFolder() {
    return std::filesystem::exists(std::string(kFolder) + "strict.dtd") ? kFolder : "";
}

TDtd ReadHtmlDtd(const std::string& file, bool frameset) {
    Reader r(frameset);
    r.read(readAll(std::string(kFolder) + file));
    return r.dtd;
}

std::vector<std::string> ReadHtmlEntityNames() {
    std::vector<std::string> out;
    std::regex entity(R"(<!ENTITY\s+(\w+)\s+CDATA)");
    for (const char* f : {"HTMLlat1.ent", "HTMLsymbol.ent", "HTMLspecial.ent"}) {
        std::string text = readAll(std::string(kFolder) + f);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), entity);
             it != std::sregex_iterator(); ++it)
            out.push_back((*it)[1]);
    }
    return out;
}
