#pragma once
// A small reader of the HTML 4.01 SGML DTDs (Debian's w3c-sgml-lib), enough to
// list the elements, which are empty, and each element's attributes.
#include <map>
#include <set>
#include <string>
#include <vector>

struct TDtdAttribute {
    std::string Name; // lower case
    std::string Type; // a keyword or a "(a|b)" group without blanks
};

struct TDtd {
    std::set<std::string> Elements; // upper case
    std::set<std::string> Empty;
    std::map<std::string, std::vector<TDtdAttribute>> Attributes;
    bool HasAttribute(const std::string& element, const std::string& name) const;
};

// The folder of the HTML 4.01 DTDs and entity sets, or "" when not installed.
std::string HtmlDtdFolder();
// Reads a DTD file of that folder; `frameset` sets the frameset switch first.
TDtd ReadHtmlDtd(const std::string& file, bool frameset = false);
// The entity names of HTMLlat1.ent, HTMLsymbol.ent and HTMLspecial.ent.
std::vector<std::string> ReadHtmlEntityNames();
