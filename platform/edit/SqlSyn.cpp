#include "platform/edit/SqlSyn.h"

K_DEFINE_CLASS_INIT(TwmSQLSyn, TmwCodeSyn, StockSynClassInit<TwmSQLSyn>)

static const TKeywordTable& sqlKeywords() {
    static const TKeywordTable t(
        {"add",       "all",      "alter",       "and",        "any",       "as",         "asc",
         "avg",       "begin",    "between",     "by",         "case",      "cast",       "char",
         "check",     "column",   "commit",      "constraint", "count",     "create",     "cross",
         "database",  "date",     "decimal",     "declare",    "default",   "delete",     "desc",
         "distinct",  "drop",     "else",        "end",        "escape",    "exists",     "float",
         "for",       "foreign",  "from",        "full",       "grant",     "group",      "having",
         "if",        "in",       "index",       "inner",      "insert",    "integer",    "int",
         "intersect", "into",     "is",          "join",       "key",       "left",       "like",
         "limit",     "max",      "min",         "not",        "null",      "numeric",    "on",
         "or",        "order",    "outer",       "primary",    "procedure", "references", "revoke",
         "right",     "rollback", "select",      "set",        "smallint",  "sum",        "table",
         "then",      "to",       "transaction", "trigger",    "union",     "unique",     "update",
         "values",    "varchar",  "view",        "when",       "where",     "with"},
        false);
    return t;
}

TwmSQLSyn::TwmSQLSyn(TComponent* owner) : TmwCodeSyn(owner, clGreen, clNavy) {
    SetDefaultFilter("SQL Files (*.sql)|*.sql");
}

// From Run (after an opening quote or at a continued line's start) through
// the closing quote; '' stays inside the string.
void TwmSQLSyn::scanString() {
    fTokenID = tkString;
    while (Run < fLineLen) {
        if (fLine[Run] == '\'') {
            if (At(Run + 1) == '\'') {
                Run += 2;
                continue;
            }
            ++Run;
            fRange = rsNone;
            return;
        }
        ++Run;
    }
    fRange = rsString;
}

void TwmSQLSyn::Next() {
    fTokenPos = Run;
    if (AtEnd()) return ScanEnd();
    if (fRange == rsComment) return ResumeBlockComment(rsNone);
    if (fRange == rsString) return scanString();
    unsigned char c = At(Run);
    if (c <= 32) return ScanSpace();
    if (c == '-' && At(Run + 1) == '-') return ScanToLineEnd(tkComment);
    if (c == '/' && At(Run + 1) == '*') return ScanBlockComment(rsComment);
    if (c == '\'') {
        ++Run;
        return scanString();
    }
    if (c == '"' || c == '`') {
        ScanQuoted(char(c), false, tkIdentifier);
        return;
    }
    if (AtCNumber()) return ScanCNumber();
    static const TIdentChars sqlIdent = [] {
        TIdentChars s = DefaultIdentChars();
        s.set('$');
        s.set('#');
        s.set('@');
        return s;
    }();
    if (sqlIdent.test(c)) return ScanWord(sqlIdent, &sqlKeywords());
    ScanSymbol();
}
