#include "platform/db/Sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

bool DbCell::operator==(const DbCell& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
    case Null: return true;
    case Int: return i == o.i;
    case Real: return d == o.d;
    default: return bytes == o.bytes;
    }
}

std::string QuoteIdent(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

DbConnection::DbConnection(const std::string& osPath) : path_(osPath) {
    int rc = sqlite3_open_v2(osPath.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw EDBEngineError("Cannot open database '" + osPath + "'. " + msg);
    }
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_create_collation_v2(db_, "PL", SQLITE_UTF8, nullptr, ComparePolish, nullptr);
}

DbConnection::~DbConnection() { sqlite3_close_v2(db_); }

namespace {

// The next code point of UTF-8 text (a stray byte stands for itself).
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
    const unsigned char c = *p++;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80) cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

// A letter's place in the Polish alphabet, letter case folded: each Polish
// letter sorts right after its base letter; anything else by its code point,
// after the letters' keys are spread apart.
uint32_t polishKey(char32_t cp, bool& upper) {
    static const struct { char32_t lower, upper, base; } polish[] = {
        {U'ą', U'Ą', U'a'}, {U'ć', U'Ć', U'c'}, {U'ę', U'Ę', U'e'}, {U'ł', U'Ł', U'l'}, {U'ń', U'Ń', U'n'},
        {U'ó', U'Ó', U'o'}, {U'ś', U'Ś', U's'}, {U'ź', U'Ź', U'z'}, {U'ż', U'Ż', U'z'}};
    upper = false;
    for (size_t i = 0; i < std::size(polish); ++i)
        if (cp == polish[i].lower || cp == polish[i].upper) {
            upper = cp == polish[i].upper;
            // "ź" before "ż": each takes its own step after the base letter.
            const uint32_t step = polish[i].lower == U'ż' ? 2 : 1;
            return uint32_t(polish[i].base) * 4 + step;
        }
    if (cp >= U'A' && cp <= U'Z') {
        upper = true;
        cp += 32;
    }
    return uint32_t(cp) * 4;
}

} // namespace

int ComparePolish(void*, int n1, const void* s1, int n2, const void* s2) {
    auto* a = static_cast<const unsigned char*>(s1);
    auto* b = static_cast<const unsigned char*>(s2);
    const unsigned char *ae = a + n1, *be = b + n2;
    // Letters first; when they agree, a lower-case letter comes before its capital.
    int caseOrder = 0;
    while (a < ae && b < be) {
        bool ua = false, ub = false;
        const uint32_t ka = polishKey(nextCodePoint(a, ae), ua), kb = polishKey(nextCodePoint(b, be), ub);
        if (ka != kb) return ka < kb ? -1 : 1;
        if (!caseOrder && ua != ub) caseOrder = ua ? 1 : -1;
    }
    if (a < ae) return 1;
    if (b < be) return -1;
    return caseOrder;
}

void DbConnection::Fail(std::string_view what) const {
    throw EDBEngineError(std::string(what) + ". " + sqlite3_errmsg(db_));
}

int DbConnection::Exec(std::string_view sql, const std::vector<DbCell>& values) {
    DbStatement st(*this, sql);
    st.BindAll(values);
    while (st.Step()) {}
    return sqlite3_changes(db_);
}

bool DbConnection::InTransaction() const { return !sqlite3_get_autocommit(db_); }
int64_t DbConnection::LastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

void DbConnection::Attach(TDataSet* ds) {
    if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end())
        dataSets_.push_back(ds);
}
void DbConnection::Detach(TDataSet* ds) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), ds), dataSets_.end());
}

DbStatement::DbStatement(DbConnection& conn, std::string_view sql) : conn_(conn) {
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(conn.Handle(), sql.data(), int(sql.size()), &st_, &tail) != SQLITE_OK)
        conn.Fail("Invalid SQL statement");
    if (!st_) throw EDatabaseError("Empty SQL statement");
    // Whatever follows must prepare to nothing (blanks and comments only).
    std::string_view rest(tail, sql.data() + sql.size() - tail);
    sqlite3_stmt* more = nullptr;
    const char* tail2 = nullptr;
    int rc = sqlite3_prepare_v2(conn.Handle(), rest.data(), int(rest.size()), &more, &tail2);
    if (more) sqlite3_finalize(more);
    if (rc != SQLITE_OK || more) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        throw EDatabaseError("Only one SQL statement may be given; text follows it");
    }
}

DbStatement::~DbStatement() { sqlite3_finalize(st_); }

int DbStatement::ParamCount() const { return sqlite3_bind_parameter_count(st_); }

void DbStatement::Bind(int i, const DbCell& v) {
    int rc;
    switch (v.kind) {
    case DbCell::Null: rc = sqlite3_bind_null(st_, i); break;
    case DbCell::Int: rc = sqlite3_bind_int64(st_, i, v.i); break;
    case DbCell::Real: rc = sqlite3_bind_double(st_, i, v.d); break;
    case DbCell::Text:
        rc = sqlite3_bind_text(st_, i, v.bytes.data(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    default:
        rc = sqlite3_bind_blob(st_, i, v.bytes.data(), int(v.bytes.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) conn_.Fail("Cannot bind a parameter");
}

void DbStatement::BindAll(const std::vector<DbCell>& values) {
    if (int(values.size()) != ParamCount()) throw EDatabaseError("Wrong number of parameters");
    for (size_t i = 0; i < values.size(); ++i) Bind(int(i) + 1, values[i]);
}

bool DbStatement::Step() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    conn_.Fail("General SQL error");
}

int DbStatement::ColumnCount() const { return sqlite3_column_count(st_); }
std::string DbStatement::ColumnName(int i) const {
    const char* s = sqlite3_column_name(st_, i);
    return s ? s : "";
}
std::string DbStatement::ColumnDecltype(int i) const {
    const char* s = sqlite3_column_decltype(st_, i);
    return s ? s : "";
}
std::string DbStatement::ColumnTable(int i) const {
    const char* s = sqlite3_column_table_name(st_, i);
    return s ? s : "";
}
std::string DbStatement::ColumnOrigin(int i) const {
    const char* s = sqlite3_column_origin_name(st_, i);
    return s ? s : "";
}

DbCell DbStatement::Column(int i) const {
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_INTEGER: return DbCell::FromInt(sqlite3_column_int64(st_, i));
    case SQLITE_FLOAT: return DbCell::FromReal(sqlite3_column_double(st_, i));
    case SQLITE_TEXT: {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        return DbCell::FromText(std::string(p, size_t(sqlite3_column_bytes(st_, i))));
    }
    case SQLITE_BLOB: {
        auto p = static_cast<const char*>(sqlite3_column_blob(st_, i));
        return DbCell::FromBlob(std::string(p ? p : "", size_t(sqlite3_column_bytes(st_, i))));
    }
    default: return {};
    }
}

static bool identStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
static bool identChar(unsigned char c) { return identStart(c) || std::isdigit(c); }

ScannedSql ScanParams(std::string_view sql) {
    ScannedSql out;
    size_t i = 0, n = sql.size();
    auto copyQuoted = [&](char q) {
        out.text += sql[i++];
        while (i < n) {
            char c = sql[i++];
            out.text += c;
            if (c == q) {
                if (i < n && sql[i] == q) { out.text += sql[i++]; continue; }
                break;
            }
        }
    };
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"' || c == '`') { copyQuoted(c); continue; }
        if (c == '[') {
            size_t e = sql.find(']', i);
            e = e == std::string_view::npos ? n : e + 1;
            out.text.append(sql.substr(i, e - i));
            i = e;
            continue;
        }
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            size_t e = sql.find('\n', i);
            e = e == std::string_view::npos ? n : e;
            out.text.append(sql.substr(i, e - i));
            i = e;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t e = sql.find("*/", i + 2);
            e = e == std::string_view::npos ? n : e + 2;
            out.text.append(sql.substr(i, e - i));
            i = e;
            continue;
        }
        if (c == ':' && i + 1 < n && identStart(static_cast<unsigned char>(sql[i + 1])) &&
            !(i > 0 && sql[i - 1] == ':')) {
            size_t e = i + 1;
            while (e < n && identChar(static_cast<unsigned char>(sql[e]))) ++e;
            std::string name(sql.substr(i + 1, e - i - 1));
            int slot = -1;
            for (size_t k = 0; k < out.names.size(); ++k) {
                std::string a = out.names[k], b = name;
                std::transform(a.begin(), a.end(), a.begin(), ::toupper);
                std::transform(b.begin(), b.end(), b.begin(), ::toupper);
                if (a == b) { slot = int(k); break; }
            }
            if (slot < 0) { slot = int(out.names.size()); out.names.push_back(name); }
            out.slotOf.push_back(slot);
            out.text += '?';
            i = e;
            continue;
        }
        out.text += c;
        ++i;
    }
    return out;
}

// ---- filter ----

struct DbFilter::Node {
    enum Op { Name, Str, Num, Not, And, Or, Cmp } op;
    std::string text; // name, string or comparison operator
    double num = 0;
    std::unique_ptr<Node> a, b;
};

namespace {

struct Tok {
    enum Kind { End, Name, Str, Num, Op, LParen, RParen } kind = End;
    std::string text;
    double num = 0;
};

class FilterParser {
public:
    explicit FilterParser(std::string_view s) : s_(s) { next(); }
    std::unique_ptr<DbFilter::Node> parse() {
        auto n = orExpr();
        if (tok_.kind != Tok::End) fail();
        return n;
    }

private:
    using NodeP = std::unique_ptr<DbFilter::Node>;
    [[noreturn]] void fail() {
        throw EDatabaseError("Filter expression incorrect: " + std::string(s_));
    }
    static std::string upper(std::string s) {
        for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    bool keyword(const char* k) { return tok_.kind == Tok::Name && !bracket_ && upper(tok_.text) == k; }
    void next() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
        bracket_ = false;
        tok_ = Tok{};
        if (i_ >= s_.size()) return;
        char c = s_[i_];
        if (c == '(') { tok_.kind = Tok::LParen; ++i_; return; }
        if (c == ')') { tok_.kind = Tok::RParen; ++i_; return; }
        if (c == '\'') {
            ++i_;
            tok_.kind = Tok::Str;
            for (;;) {
                if (i_ >= s_.size()) fail();
                if (s_[i_] == '\'') {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') { tok_.text += '\''; i_ += 2; continue; }
                    ++i_;
                    break;
                }
                tok_.text += s_[i_++];
            }
            return;
        }
        if (c == '[') {
            size_t e = s_.find(']', i_);
            if (e == std::string_view::npos) fail();
            tok_.kind = Tok::Name;
            tok_.text = std::string(s_.substr(i_ + 1, e - i_ - 1));
            bracket_ = true;
            i_ = e + 1;
            return;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' ||
            (c == '-' && i_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_ + 1])))) {
            size_t e = i_ + 1;
            while (e < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[e])) || s_[e] == '.')) ++e;
            tok_.kind = Tok::Num;
            tok_.text = std::string(s_.substr(i_, e - i_));
            char* end = nullptr;
            tok_.num = std::strtod(tok_.text.c_str(), &end);
            if (!end || *end) fail();
            i_ = e;
            return;
        }
        if (identStart(static_cast<unsigned char>(c))) {
            size_t e = i_ + 1;
            while (e < s_.size() && identChar(static_cast<unsigned char>(s_[e]))) ++e;
            tok_.kind = Tok::Name;
            tok_.text = std::string(s_.substr(i_, e - i_));
            i_ = e;
            return;
        }
        static const char* ops[] = {"<>", "<=", ">=", "=", "<", ">"};
        for (const char* op : ops) {
            if (s_.substr(i_, std::char_traits<char>::length(op)) == op) {
                tok_.kind = Tok::Op;
                tok_.text = op;
                i_ += tok_.text.size();
                return;
            }
        }
        fail();
    }
    NodeP binary(DbFilter::Node::Op op, NodeP a, NodeP b) {
        auto n = std::make_unique<DbFilter::Node>();
        n->op = op;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }
    NodeP orExpr() {
        auto n = andExpr();
        while (keyword("OR")) { next(); n = binary(DbFilter::Node::Or, std::move(n), andExpr()); }
        return n;
    }
    NodeP andExpr() {
        auto n = notExpr();
        while (keyword("AND")) { next(); n = binary(DbFilter::Node::And, std::move(n), notExpr()); }
        return n;
    }
    NodeP notExpr() {
        if (keyword("NOT")) {
            next();
            return binary(DbFilter::Node::Not, notExpr(), nullptr);
        }
        auto a = operand();
        if (tok_.kind == Tok::Op) {
            std::string op = tok_.text;
            next();
            auto n = binary(DbFilter::Node::Cmp, std::move(a), operand());
            n->text = op;
            return n;
        }
        if (a->op != DbFilter::Node::Cmp && a->op != DbFilter::Node::And &&
            a->op != DbFilter::Node::Or && a->op != DbFilter::Node::Not)
            fail();
        return a;
    }
    NodeP operand() {
        auto n = std::make_unique<DbFilter::Node>();
        switch (tok_.kind) {
        case Tok::LParen: {
            next();
            auto inner = orExpr();
            if (tok_.kind != Tok::RParen) fail();
            next();
            return inner;
        }
        case Tok::Name:
            if (!bracket_ && (keyword("AND") || keyword("OR") || keyword("NOT"))) fail();
            n->op = DbFilter::Node::Name;
            n->text = tok_.text;
            break;
        case Tok::Str: n->op = DbFilter::Node::Str; n->text = tok_.text; break;
        case Tok::Num: n->op = DbFilter::Node::Num; n->num = tok_.num; break;
        default: fail();
        }
        next();
        return n;
    }

    std::string_view s_;
    size_t i_ = 0;
    Tok tok_;
    bool bracket_ = false;
};

Variant valueOf(const DbFilter::Node& n, const DbFilter::FieldLookup& field) {
    switch (n.op) {
    case DbFilter::Node::Name: return field(n.text);
    case DbFilter::Node::Str: return Variant(n.text);
    default: return Variant(n.num);
    }
}

bool eval(const DbFilter::Node& n, const DbFilter::FieldLookup& field) {
    switch (n.op) {
    case DbFilter::Node::Not: return !eval(*n.a, field);
    case DbFilter::Node::And: return eval(*n.a, field) && eval(*n.b, field);
    case DbFilter::Node::Or: return eval(*n.a, field) || eval(*n.b, field);
    case DbFilter::Node::Cmp: break;
    default: return false;
    }
    Variant a = valueOf(*n.a, field), b = valueOf(*n.b, field);
    const std::string& op = n.text;
    // Null matches nothing but "<>" against a value.
    if (a.IsNull() || a.IsEmpty() || b.IsNull() || b.IsEmpty())
        return op == "<>" && (a.IsNull() || a.IsEmpty()) != (b.IsNull() || b.IsEmpty());
    // A boolean field compares with 1 and 0 as it is stored.
    if (a.VType() == varBoolean && b.IsNumeric()) a = Variant(a.AsBoolean() ? 1 : 0);
    if (b.VType() == varBoolean && a.IsNumeric()) b = Variant(b.AsBoolean() ? 1 : 0);
    int cmp;
    if (a.IsNumeric() && b.IsNumeric()) {
        double x = a.AsDouble(), y = b.AsDouble();
        cmp = x < y ? -1 : x > y ? 1 : 0;
    } else {
        std::string x = a.AsString(), y = b.AsString();
        const DbFilter::Node& lit = n.b->op == DbFilter::Node::Str ? *n.b : *n.a;
        if ((op == "=" || op == "<>") && lit.op == DbFilter::Node::Str && !lit.text.empty() &&
            lit.text.back() == '*') {
            std::string prefix = lit.text.substr(0, lit.text.size() - 1);
            const std::string& other = &lit == n.b.get() ? x : y;
            bool hit = other.compare(0, prefix.size(), prefix) == 0;
            return op == "=" ? hit : !hit;
        }
        cmp = x.compare(y) < 0 ? -1 : x == y ? 0 : 1;
    }
    if (op == "=") return cmp == 0;
    if (op == "<>") return cmp != 0;
    if (op == "<") return cmp < 0;
    if (op == ">") return cmp > 0;
    if (op == "<=") return cmp <= 0;
    return cmp >= 0;
}

} // namespace

DbFilter::DbFilter(std::string_view text) : root_(FilterParser(text).parse()) {}
DbFilter::~DbFilter() = default;
bool DbFilter::Matches(const FieldLookup& field) const { return eval(*root_, field); }

size_t LiveSelectRowidAt(std::string_view sql) {
    size_t i = 0, n = sql.size(), selectEnd = std::string_view::npos;
    int depth = 0;
    bool inFrom = false;
    auto skipQuoted = [&](char q) {
        for (++i; i < n; ++i)
            if (sql[i] == q) {
                if (i + 1 < n && sql[i + 1] == q) { ++i; continue; }
                ++i;
                return;
            }
    };
    while (i < n) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`') { skipQuoted(c); continue; }
        if (c == '[') {
            const size_t e = sql.find(']', i);
            i = e == std::string_view::npos ? n : e + 1;
            continue;
        }
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            const size_t e = sql.find('\n', i);
            i = e == std::string_view::npos ? n : e;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const size_t e = sql.find("*/", i + 2);
            i = e == std::string_view::npos ? n : e + 2;
            continue;
        }
        if (c == '(') { ++depth; ++i; continue; }
        if (c == ')') { --depth; ++i; continue; }
        if (c == ',' && depth == 0 && inFrom) return std::string_view::npos;
        if (!identStart(static_cast<unsigned char>(c))) {
            if (selectEnd == std::string_view::npos && !std::isspace(static_cast<unsigned char>(c)))
                return std::string_view::npos;
            ++i;
            continue;
        }
        size_t e = i;
        while (e < n && identChar(static_cast<unsigned char>(sql[e]))) ++e;
        std::string word(sql.substr(i, e - i));
        std::transform(word.begin(), word.end(), word.begin(), ::toupper);
        if (selectEnd == std::string_view::npos) {
            if (word != "SELECT") return std::string_view::npos;
            selectEnd = e;
        } else if (depth == 0) {
            for (const char* bad : {"DISTINCT", "ALL", "GROUP", "HAVING", "UNION", "INTERSECT",
                                    "EXCEPT", "JOIN", "WINDOW", "VALUES"})
                if (word == bad) return std::string_view::npos;
            if (word == "FROM") inFrom = true;
            else if (word == "WHERE" || word == "ORDER" || word == "LIMIT") inFrom = false;
        }
        i = e;
    }
    return selectEnd;
}
