#include "platform/db/DBTables.h"

#include "platform/os/Paths.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFiles.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

using charsets::Utf8ToWin;
using charsets::WinToUtf8;

namespace {

std::string upper(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
    return r;
}
bool sameName(std::string_view a, std::string_view b) { return upper(a) == upper(b); }

std::vector<TDatabase*>& databases() {
    static std::vector<TDatabase*> list;
    return list;
}

// Dates are stored as ISO-8601 text.
std::string isoOf(double dt, TFieldType type) {
    int y, mo, d, h, mi, s, ms;
    DecodeDate(dt, y, mo, d);
    DecodeTime(dt, h, mi, s, ms);
    char buf[40];
    if (type == ftDate) std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, mo, d);
    else if (type == ftTime) std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, mi, s);
    else std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

bool isoToDate(const std::string& t, double& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    double date = 0, time = 0;
    if (std::sscanf(t.c_str(), "%d-%d-%d", &y, &mo, &d) == 3 && t.size() >= 8 && t[4] == '-') {
        if (!TryEncodeDate(y, mo, d, date)) return false;
        size_t sp = t.find_first_of(" T");
        if (sp != std::string::npos &&
            std::sscanf(t.c_str() + sp + 1, "%d:%d:%d", &h, &mi, &s) >= 2 &&
            !TryEncodeTime(h, mi, s, 0, time))
            return false;
        out = date + time;
        return true;
    }
    if (std::sscanf(t.c_str(), "%d:%d:%d", &h, &mi, &s) >= 2 && TryEncodeTime(h, mi, s, 0, time)) {
        out = time;
        return true;
    }
    return false;
}

// Compares as SQLite orders the stored values (binary order of the UTF-8 text).
int compareCells(const DbCell& a, const DbCell& b) {
    auto rank = [](const DbCell& c) {
        return c.kind == DbCell::Null ? 0 : c.kind == DbCell::Int || c.kind == DbCell::Real ? 1
             : c.kind == DbCell::Text ? 2 : 3;
    };
    if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
    if (rank(a) == 0) return 0;
    if (rank(a) == 1) {
        double x = a.kind == DbCell::Int ? double(a.i) : a.d, y = b.kind == DbCell::Int ? double(b.i) : b.d;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    int c = a.bytes.compare(b.bytes);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace

// ---- published properties, for form files ----

namespace {

template <class C> void factory(TClassInfo& ci) {
    ci.setFactory([](TObject* owner) -> TObject* { return new C(dynamic_cast<TComponent*>(owner)); });
}

template <class C, class M> void member(TClassInfo& ci, const char* name, M C::*m, TPropKind kind) {
    TPropInfo p;
    p.name = name;
    p.kind = kind;
    p.get = [m](const TObject& o) {
        const auto& v = dynamic_cast<const C&>(o).*m;
        if constexpr (std::is_same_v<M, std::string>) return Variant(v);
        else if constexpr (std::is_same_v<M, bool>) return Variant(v);
        else return Variant(int(v));
    };
    p.set = [m](TObject& o, const Variant& v) {
        auto& d = dynamic_cast<C&>(o).*m;
        if constexpr (std::is_same_v<M, std::string>) d = v.AsString();
        else if constexpr (std::is_same_v<M, bool>) d = v.AsBoolean();
        else d = M(v.AsInteger());
    };
    ci.AddProperty(std::move(p));
}

template <class C> void prop(TClassInfo& ci, const char* name, TPropKind kind,
                             std::function<Variant(const C&)> get, std::function<void(C&, const Variant&)> set) {
    TPropInfo p;
    p.name = name;
    p.kind = kind;
    p.get = [get](const TObject& o) { return get(dynamic_cast<const C&>(o)); };
    p.set = [set](TObject& o, const Variant& v) { set(dynamic_cast<C&>(o), v); };
    ci.AddProperty(std::move(p));
}

template <class C> void strings(TClassInfo& ci, const char* name, TStringList C::*m) {
    TPropInfo p;
    p.name = name;
    p.kind = TPropKind::Object;
    p.object = [m](const TObject& o) -> TObject* { return &(const_cast<C&>(dynamic_cast<const C&>(o)).*m); };
    p.get = [m](const TObject& o) { return ObjectToVariant(&(dynamic_cast<const C&>(o).*m)); };
    ci.AddProperty(std::move(p));
}

template <class C, class T> void ref(TClassInfo& ci, const char* name, std::function<T*(const C&)> get,
                                     std::function<void(C&, T*)> set) {
    TPropInfo p;
    p.name = name;
    p.kind = TPropKind::Reference;
    p.object = [get](const TObject& o) -> TObject* { return get(dynamic_cast<const C&>(o)); };
    p.get = [get](const TObject& o) { return ObjectToVariant(get(dynamic_cast<const C&>(o))); };
    p.setObject = [set](TObject& o, TObject* target) {
        T* t = target ? dynamic_cast<T*>(target) : nullptr;
        if (target && !t) throw EConvertError("Invalid property value: " + target->ClassName());
        set(dynamic_cast<C&>(o), t);
    };
    ci.AddProperty(std::move(p));
}

void defineDatabase(TClassInfo& ci) {
    factory<TDatabase>(ci);
    prop<TDatabase>(ci, "DatabaseName", TPropKind::String, [](const TDatabase& d) { return Variant(d.DatabaseName()); },
                    [](TDatabase& d, const Variant& v) { d.SetDatabaseName(v.AsString()); });
    member(ci, "AliasName", &TDatabase::AliasName, TPropKind::String);
    member(ci, "DriverName", &TDatabase::DriverName, TPropKind::String);
    member(ci, "SessionName", &TDatabase::SessionName, TPropKind::String);
    member(ci, "LoginPrompt", &TDatabase::LoginPrompt, TPropKind::Boolean);
    member(ci, "KeepConnection", &TDatabase::KeepConnection, TPropKind::Boolean);
    strings(ci, "Params", &TDatabase::Params);
    prop<TDatabase>(ci, "Connected", TPropKind::Boolean, [](const TDatabase& d) { return Variant(d.Connected()); },
                    [](TDatabase& d, const Variant& v) { d.SetConnected(v.AsBoolean()); });
}

void defineDataSet(TClassInfo& ci) {
    prop<TDataSet>(ci, "Active", TPropKind::Boolean, [](const TDataSet& d) { return Variant(d.Active()); },
                   [](TDataSet& d, const Variant& v) { d.SetActive(v.AsBoolean()); });
    prop<TDataSet>(ci, "Filter", TPropKind::String, [](const TDataSet& d) { return Variant(d.Filter()); },
                   [](TDataSet& d, const Variant& v) { d.SetFilter(v.AsString()); });
    prop<TDataSet>(ci, "Filtered", TPropKind::Boolean, [](const TDataSet& d) { return Variant(d.Filtered()); },
                   [](TDataSet& d, const Variant& v) { d.SetFiltered(v.AsBoolean()); });
}

void defineDBDataSet(TClassInfo& ci) { member(ci, "DatabaseName", &TDBDataSet::DatabaseName, TPropKind::String); }

void defineTable(TClassInfo& ci) {
    factory<TTable>(ci);
    member(ci, "TableName", &TTable::TableName, TPropKind::String);
    member(ci, "IndexFieldNames", &TTable::IndexFieldNames, TPropKind::String);
    member(ci, "IndexName", &TTable::IndexName, TPropKind::String);
    member(ci, "ReadOnly", &TTable::ReadOnly, TPropKind::Boolean);
    prop<TTable>(ci, "MasterFields", TPropKind::String, [](const TTable& t) { return Variant(t.MasterFields()); },
                 [](TTable& t, const Variant& v) { t.SetMasterFields(v.AsString()); });
    ref<TTable, TDataSource>(ci, "MasterSource", [](const TTable& t) { return t.MasterSource(); },
                             [](TTable& t, TDataSource* s) { t.SetMasterSource(s); });
}

void defineQuery(TClassInfo& ci) {
    factory<TQuery>(ci);
    strings(ci, "SQL", &TQuery::SQL);
    member(ci, "RequestLive", &TQuery::RequestLive, TPropKind::Boolean);
    member(ci, "ParamCheck", &TQuery::ParamCheck, TPropKind::Boolean);
    member(ci, "UniDirectional", &TQuery::UniDirectional, TPropKind::Boolean);
    ref<TQuery, TDataSource>(ci, "DataSource", [](const TQuery& q) { return q.ParamSource(); },
                             [](TQuery& q, TDataSource* s) { q.SetParamSource(s); });
}

void defineStoredProc(TClassInfo& ci) {
    factory<TStoredProc>(ci);
    member(ci, "StoredProcName", &TStoredProc::StoredProcName, TPropKind::String);
}

void defineDataSource(TClassInfo& ci) {
    factory<TDataSource>(ci);
    member(ci, "Enabled", &TDataSource::Enabled, TPropKind::Boolean);
    member(ci, "AutoEdit", &TDataSource::AutoEdit, TPropKind::Boolean);
    ref<TDataSource, TDataSet>(ci, "DataSet", [](const TDataSource& s) { return s.DataSet(); },
                               [](TDataSource& s, TDataSet* d) { s.SetDataSet(d); });
}

void defineField(TClassInfo& ci) {
    member(ci, "FieldName", &TField::FieldName, TPropKind::String);
    member(ci, "DisplayLabel", &TField::DisplayLabel, TPropKind::String);
    member(ci, "Required", &TField::Required, TPropKind::Boolean);
    member(ci, "ReadOnly", &TField::ReadOnly, TPropKind::Boolean);
    member(ci, "Visible", &TField::Visible, TPropKind::Boolean);
    member(ci, "DisplayWidth", &TField::DisplayWidth, TPropKind::Integer);
    prop<TField>(ci, "Size", TPropKind::Integer, [](const TField& f) { return Variant(f.Size()); },
                 [](TField& f, const Variant& v) { f.SetSize(v.AsInteger()); });
}

} // namespace

void RegisterDbClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const TClassInfo* c :
         {&TDatabase::StaticClassInfo(), &TTable::StaticClassInfo(), &TQuery::StaticClassInfo(),
          &TDataSource::StaticClassInfo(), &TBatchMove::StaticClassInfo(), &TUpdateSQL::StaticClassInfo(),
          &TStringField::StaticClassInfo(), &TSmallintField::StaticClassInfo(), &TIntegerField::StaticClassInfo(),
          &TWordField::StaticClassInfo(), &TAutoIncField::StaticClassInfo(), &TFloatField::StaticClassInfo(),
          &TCurrencyField::StaticClassInfo(), &TBCDField::StaticClassInfo(), &TBooleanField::StaticClassInfo(),
          &TDateField::StaticClassInfo(), &TTimeField::StaticClassInfo(), &TDateTimeField::StaticClassInfo(),
          &TBytesField::StaticClassInfo(), &TVarBytesField::StaticClassInfo(), &TBlobField::StaticClassInfo(),
          &TMemoField::StaticClassInfo(), &TGraphicField::StaticClassInfo(), &TParam::StaticClassInfo(),
          &TParams::StaticClassInfo(), &TStoredProc::StaticClassInfo()})
        TClassRegistry::RegisterClass(*c);
}

DbFieldKind FieldKindOf(std::string_view declType, bool autoInc) {
    std::string t = upper(declType);
    int n = 0;
    if (auto p = t.find('('); p != std::string::npos) {
        n = std::atoi(t.c_str() + p + 1);
        t = t.substr(0, p);
    }
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (autoInc) return {ftAutoInc, 0};
    if (t == "INT" || t == "INTEGER" || t == "BIGINT") return {ftInteger, 0};
    if (t == "SMALLINT") return {ftSmallint, 0};
    if (t == "WORD") return {ftWord, 0};
    if (t == "REAL" || t == "FLOAT" || t == "DOUBLE" || t == "DOUBLE PRECISION") return {ftFloat, 0};
    if (t == "MONEY" || t == "CURRENCY") return {ftCurrency, 0};
    if (t == "NUMERIC" || t == "DECIMAL") return {ftBCD, n};
    if (t == "BOOL" || t == "BOOLEAN") return {ftBoolean, 0};
    if (t == "DATE") return {ftDate, 0};
    if (t == "TIME") return {ftTime, 0};
    if (t == "DATETIME" || t == "TIMESTAMP") return {ftDateTime, 0};
    if ((t == "CHAR" || t == "VARCHAR" || t == "CHARACTER" || t == "NVARCHAR") && n > 0 && n <= 255)
        return {ftString, n};
    if (t == "BLOB") return {ftBlob, 0};
    if (t == "GRAPHIC" || t == "IMAGE") return {ftGraphic, 0};
    if (t == "BYTES") return {ftBytes, n};
    if (t == "VARBYTES") return {ftVarBytes, n};
    if (t.empty()) return {ftUnknown, 0};
    return {ftMemo, 0};
}

std::string NormalTableName(std::string_view name) {
    std::string s(name);
    if (auto p = s.find_last_of("/\\"); p != std::string::npos) s = s.substr(p + 1);
    std::string u = upper(s);
    for (const char* ext : {".DB", ".DBF"})
        if (u.size() > std::strlen(ext) && u.ends_with(ext)) return s.substr(0, s.size() - std::strlen(ext));
    return s;
}

// ---- database names ----

std::string ResolveDatabaseFile(std::string_view name) {
    namespace fs = std::filesystem;
    if (name.empty()) {
        ForceDirectories(ProgramDir() + "Settings");
        return osPath(ProgramDir() + "Settings/Default.sqlite");
    }
    TIniFile ini(ProgramDir() + "Settings/Databases.ini");
    std::string file = ini.ReadString("Aliases", name, "");
    if (!file.empty()) {
        std::string os = osPath(file);
        if (!fs::path(os).is_absolute()) os = osPath(ProgramDir() + file);
        return os;
    }
    std::string os = osPath(name);
    std::error_code ec;
    if (fs::is_directory(os, ec)) return (fs::path(os) / "tables.sqlite").string();
    if (fs::is_regular_file(os, ec)) return fs::absolute(os, ec).string();
    throw EDatabaseError("Unknown database: " + std::string(name));
}

std::shared_ptr<DbConnection> OpenDatabase(std::string_view name) {
    if (TDatabase* db = TDatabase::Find(name)) return db->Connection();
    return std::make_shared<DbConnection>(ResolveDatabaseFile(name));
}

K_DEFINE_CLASS_INIT(TDatabase, TComponent, defineDatabase)

TDatabase::TDatabase(TComponent* owner) : TComponent(owner) { databases().push_back(this); }

TDatabase::~TDatabase() {
    auto& l = databases();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void TDatabase::SetDatabaseName(const std::string& name) {
    if (conn_) throw EDatabaseError("Cannot perform this operation on an open database");
    databaseName_ = name;
}

TDatabase* TDatabase::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    for (TDatabase* db : databases())
        if (sameName(db->databaseName_, name)) return db;
    return nullptr;
}

std::string TDatabase::FilePath() const {
    for (const char* key : {"PATH", "DATABASE NAME"}) {
        std::string v = Params.Values(key);
        if (!v.empty()) return ResolveDatabaseFile(v);
    }
    if (!AliasName.empty()) return ResolveDatabaseFile(AliasName);
    return ResolveDatabaseFile(databaseName_);
}

void TDatabase::Open() {
    if (!conn_) conn_ = std::make_shared<DbConnection>(FilePath());
}

void TDatabase::Close() {
    if (!conn_) return;
    for (TDataSet* ds : std::vector<TDataSet*>(conn_->DataSets())) ds->Close();
    conn_.reset();
}

std::shared_ptr<DbConnection> TDatabase::Connection() {
    Open();
    return conn_;
}

void TDatabase::StartTransaction() {
    Open();
    if (conn_->InTransaction()) throw EDatabaseError("Transaction already active");
    conn_->Exec("BEGIN");
}

void TDatabase::Commit() {
    if (!InTransaction()) throw EDatabaseError("No transaction active");
    conn_->Exec("COMMIT");
}

void TDatabase::Rollback() {
    if (!InTransaction()) throw EDatabaseError("No transaction active");
    conn_->Exec("ROLLBACK");
    for (TDataSet* ds : std::vector<TDataSet*>(conn_->DataSets())) ds->Refresh();
}

bool TDatabase::InTransaction() const { return conn_ && conn_->InTransaction(); }

bool TDatabase::IsSQLBased() const {
    return !(DriverName.empty() || sameName(DriverName, "STANDARD"));
}

void TDatabase::SetConnected(bool on) {
    if (IsLoading()) {
        openAfterLoad_ = on;
        return;
    }
    on ? Open() : Close();
}

void TDatabase::Loaded() {
    TComponent::Loaded();
    if (openAfterLoad_) {
        openAfterLoad_ = false;
        Open();
    }
}

int TDatabase::DataSetCount() const { return conn_ ? int(conn_->DataSets().size()) : 0; }

void TDatabase::CloseDataSets() {
    if (!conn_) return;
    for (TDataSet* ds : std::vector<TDataSet*>(conn_->DataSets())) ds->Close();
}

// ---- fields ----

K_DEFINE_CLASS_INIT(TField, TComponent, defineField)

TField::TField(TComponent* owner) : TComponent(owner) {}

TField::~TField() {
    if (dataSet_) {
        auto& p = dataSet_->persistent_;
        p.erase(std::remove(p.begin(), p.end(), this), p.end());
        auto& f = dataSet_->fields_;
        f.erase(std::remove(f.begin(), f.end(), this), f.end());
    }
}

void TField::SetDataSet(TDataSet* ds) {
    if (dataSet_ == ds) return;
    if (dataSet_) {
        if (dataSet_->Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
        auto& p = dataSet_->persistent_;
        p.erase(std::remove(p.begin(), p.end(), this), p.end());
    }
    dataSet_ = ds;
    if (ds) ds->persistent_.push_back(this);
}

void TField::SetParentComponent(TComponent* parent) {
    if (auto ds = dynamic_cast<TDataSet*>(parent)) SetDataSet(ds);
}
TComponent* TField::GetParentComponent() const { return dataSet_; }

bool TField::CanModify() const { return !ReadOnly && !Calculated && dataSet_ && dataSet_->CanModify(); }

Variant TField::OldValue() const {
    if (!dataSet_ || column_ < 0) return Variant::Null();
    return FromCell(dataSet_->StoredCellAt(column_));
}

int TField::Index() const {
    if (!dataSet_) return -1;
    const auto& f = dataSet_->Active() ? dataSet_->fields_ : dataSet_->persistent_;
    auto it = std::find(f.begin(), f.end(), this);
    return it == f.end() ? -1 : int(it - f.begin());
}

void TField::SetIndex(int i) {
    if (!dataSet_) return;
    auto& f = dataSet_->Active() ? dataSet_->fields_ : dataSet_->persistent_;
    auto it = std::find(f.begin(), f.end(), this);
    if (it == f.end()) return;
    f.erase(it);
    f.insert(f.begin() + std::clamp(i, 0, int(f.size())), this);
}

bool TField::IsIndexField() const {
    auto* t = dynamic_cast<const TTable*>(dataSet_);
    if (!t || !t->Active()) return false;
    try {
        for (TField* k : t->allKeyFields())
            if (k == this) return true;
    } catch (const Exception&) {
    }
    return false;
}

void TField::SetSize(int n) {
    if (dataSet_ && dataSet_->Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
    size_ = n;
}

int TField::DataSize() const {
    switch (type_) {
    case ftString: return size_ + 1;
    case ftSmallint: case ftWord: case ftBoolean: return 2;
    case ftInteger: case ftAutoInc: case ftDate: case ftTime: return 4;
    case ftFloat: case ftCurrency: case ftDateTime: return 8;
    case ftBCD: return 34;
    case ftBytes: return size_;
    case ftVarBytes: return size_ + 2;
    default: return 0;
    }
}

const DbCell& TField::Cell() const {
    static const DbCell none;
    if (!dataSet_ || column_ < 0) return none;
    return dataSet_->CellAt(column_);
}

bool TField::IsNull() const { return Cell().kind == DbCell::Null; }

Variant TField::FromCell(const DbCell& c) const {
    if (c.kind == DbCell::Null) return Variant::Null();
    auto asText = [&]() -> std::string {
        switch (c.kind) {
        case DbCell::Int: return std::to_string(c.i);
        case DbCell::Real: return Variant(c.d).AsString();
        case DbCell::Text: return Utf8ToWin(c.bytes);
        default: return c.bytes;
        }
    };
    auto asNumber = [&]() -> double {
        if (c.kind == DbCell::Int) return double(c.i);
        if (c.kind == DbCell::Real) return c.d;
        return Variant(asText()).AsDouble();
    };
    switch (type_) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: {
        int64_t v = c.kind == DbCell::Int ? c.i : int64_t(std::llround(asNumber()));
        if (v < INT32_MIN || v > INT32_MAX)
            throw EDatabaseError("Value of field '" + FieldName + "' does not fit 32 bits");
        return type_ == ftSmallint && v >= INT16_MIN && v <= INT16_MAX ? Variant::Smallint(int16_t(v))
                                                                      : Variant(int(v));
    }
    case ftFloat: return Variant(asNumber());
    case ftCurrency: case ftBCD: return Variant::Currency(std::round(asNumber() * 10000) / 10000);
    case ftBoolean: return Variant(c.kind == DbCell::Text ? (upper(c.bytes) == "TRUE" || c.bytes == "1")
                                                          : asNumber() != 0);
    case ftDate: case ftTime: case ftDateTime: {
        double dt = 0;
        if (c.kind == DbCell::Text) {
            if (!isoToDate(c.bytes, dt))
                throw EDatabaseError("'" + Utf8ToWin(c.bytes) + "' is not a valid date and time");
        } else {
            dt = asNumber();
        }
        return Variant::Date(dt);
    }
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes:
        return Variant(c.kind == DbCell::Blob || c.kind == DbCell::Text ? c.bytes : asText());
    case ftUnknown:
        if (c.kind == DbCell::Int) {
            if (c.i < INT32_MIN || c.i > INT32_MAX) return Variant(double(c.i));
            return Variant(int(c.i));
        }
        if (c.kind == DbCell::Real) return Variant(c.d);
        return Variant(asText());
    default: return Variant(asText());
    }
}

DbCell TField::ToCell(const Variant& v) const {
    if (v.IsNull() || v.IsEmpty()) return {};
    switch (type_) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: {
        if (v.IsString() && v.AsString().empty()) return {};
        int32_t i = v.AsInteger();
        if (type_ == ftSmallint && (i < INT16_MIN || i > INT16_MAX))
            throw EDatabaseError(std::to_string(i) + " is not a valid value for field '" + FieldName + "'");
        if (type_ == ftWord && (i < 0 || i > 65535))
            throw EDatabaseError(std::to_string(i) + " is not a valid value for field '" + FieldName + "'");
        return DbCell::FromInt(i);
    }
    case ftFloat: case ftCurrency: case ftBCD:
        if (v.IsString() && v.AsString().empty()) return {};
        return DbCell::FromReal(v.AsDouble());
    case ftBoolean: return DbCell::FromInt(v.AsBoolean() ? 1 : 0);
    case ftDate: case ftTime: case ftDateTime: {
        if (v.IsString()) {
            std::string s = v.AsString();
            if (s.empty()) return {};
            double dt;
            if (isoToDate(s, dt)) return DbCell::FromText(isoOf(dt, type_));
            return DbCell::FromText(isoOf(type_ == ftTime ? StrToDateTime(s) : StrToDateTime(s), type_));
        }
        return DbCell::FromText(isoOf(v.AsDouble(), type_));
    }
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes: return DbCell::FromBlob(v.AsString());
    default: return DbCell::FromText(WinToUtf8(v.AsString()));
    }
}

Variant TField::Value() const { return FromCell(Cell()); }

void TField::SetValue(const Variant& v) {
    if (!dataSet_ || column_ < 0) throw EDatabaseError("Field '" + FieldName + "' has no dataset");
    dataSet_->SetCellAt(column_, ToCell(v));
}

std::string TField::TextOf(const Variant& v) const {
    if (v.IsNull()) return {};
    if (type_ == ftBoolean) return v.AsBoolean() ? "True" : "False";
    if (type_ == ftDate) return DateToStr(v.AsDouble());
    if (type_ == ftTime) return TimeToStr(v.AsDouble());
    if (type_ == ftDateTime) return DateTimeToStr(v.AsDouble());
    return v.AsString();
}

void TField::SetAsString(const std::string& s) {
    if (type_ == ftBoolean) {
        std::string u = upper(s);
        if (u.empty()) { Clear(); return; }
        if (u == "TRUE" || u == "T" || u == "Y" || u == "1") { SetValue(Variant(true)); return; }
        if (u == "FALSE" || u == "F" || u == "N" || u == "0") { SetValue(Variant(false)); return; }
        throw EDatabaseError("'" + s + "' is not a valid boolean value for field '" + FieldName + "'");
    }
    SetValue(Variant(s));
}

int32_t TField::AsInteger() const {
    Variant v = Value();
    return v.IsNull() ? 0 : v.AsInteger();
}
double TField::AsFloat() const {
    Variant v = Value();
    return v.IsNull() ? 0 : v.AsDouble();
}
bool TField::AsBoolean() const {
    Variant v = Value();
    return !v.IsNull() && v.AsBoolean();
}
double TField::AsDateTime() const {
    Variant v = Value();
    return v.IsNull() ? 0 : v.AsDouble();
}

#define K_DB_FIELD_IMPL(Name, Parent, Type, Sz)                                                    \
    K_DEFINE_CLASS_INIT(Name, Parent, factory<Name>)                                               \
    Name::Name(TComponent* owner) : Parent(owner) { setKind(Type, Sz); }
K_DB_FIELD_IMPL(TStringField, TField, ftString, 20)
K_DB_FIELD_IMPL(TNumericField, TField, ftUnknown, 0)
K_DB_FIELD_IMPL(TIntegerField, TNumericField, ftInteger, 0)
K_DB_FIELD_IMPL(TSmallintField, TIntegerField, ftSmallint, 0)
K_DB_FIELD_IMPL(TWordField, TIntegerField, ftWord, 0)
K_DB_FIELD_IMPL(TAutoIncField, TIntegerField, ftAutoInc, 0)
K_DB_FIELD_IMPL(TFloatField, TNumericField, ftFloat, 0)
K_DB_FIELD_IMPL(TCurrencyField, TFloatField, ftCurrency, 0)
K_DB_FIELD_IMPL(TBCDField, TNumericField, ftBCD, 4)
K_DB_FIELD_IMPL(TBooleanField, TField, ftBoolean, 0)
K_DB_FIELD_IMPL(TDateTimeField, TField, ftDateTime, 0)
K_DB_FIELD_IMPL(TDateField, TDateTimeField, ftDate, 0)
K_DB_FIELD_IMPL(TTimeField, TDateTimeField, ftTime, 0)
K_DB_FIELD_IMPL(TBinaryField, TField, ftBytes, 16)
K_DB_FIELD_IMPL(TBytesField, TBinaryField, ftBytes, 16)
K_DB_FIELD_IMPL(TVarBytesField, TBytesField, ftVarBytes, 16)
K_DB_FIELD_IMPL(TBlobField, TField, ftBlob, 0)
K_DB_FIELD_IMPL(TMemoField, TBlobField, ftMemo, 0)
K_DB_FIELD_IMPL(TGraphicField, TBlobField, ftGraphic, 0)
#undef K_DB_FIELD_IMPL

TField* CreateField(TComponent* owner, TFieldType type, int size) {
    TField* f;
    switch (type) {
    case ftString: f = new TStringField(owner); break;
    case ftSmallint: f = new TSmallintField(owner); break;
    case ftInteger: f = new TIntegerField(owner); break;
    case ftWord: f = new TWordField(owner); break;
    case ftAutoInc: f = new TAutoIncField(owner); break;
    case ftFloat: f = new TFloatField(owner); break;
    case ftCurrency: f = new TCurrencyField(owner); break;
    case ftBCD: f = new TBCDField(owner); break;
    case ftBoolean: f = new TBooleanField(owner); break;
    case ftDate: f = new TDateField(owner); break;
    case ftTime: f = new TTimeField(owner); break;
    case ftDateTime: f = new TDateTimeField(owner); break;
    case ftBytes: f = new TBytesField(owner); break;
    case ftVarBytes: f = new TVarBytesField(owner); break;
    case ftBlob: f = new TBlobField(owner); break;
    case ftGraphic: f = new TGraphicField(owner); break;
    case ftMemo: f = new TMemoField(owner); break;
    default: f = new TField(owner); break;
    }
    if (size > 0 || type == ftUnknown) f->setKind(type, size);
    return f;
}

// ---- parameters ----

K_DEFINE_CLASS(TParam, TCollectionItem)
K_DEFINE_CLASS(TParams, TCollection)

TParam::TParam(TCollection* c) : TCollectionItem(c) {}

void TParam::SetValue(const Variant& v) {
    value_ = v;
    Bound = true;
    if (DataType == ftUnknown) {
        if (v.IsInteger()) DataType = ftInteger;
        else if (v.VType() == varBoolean) DataType = ftBoolean;
        else if (v.VType() == varDate) DataType = ftDateTime;
        else if (v.VType() == varCurrency) DataType = ftCurrency;
        else if (v.IsNumeric()) DataType = ftFloat;
        else if (v.IsString()) DataType = ftString;
    }
}

void TParam::Clear() {
    value_ = Variant::Null();
}

DbCell TParam::ToCell() const {
    if (IsNull()) return {};
    switch (DataType) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: return DbCell::FromInt(value_.AsInteger());
    case ftBoolean: return DbCell::FromInt(value_.AsBoolean() ? 1 : 0);
    case ftFloat: case ftCurrency: case ftBCD: return DbCell::FromReal(value_.AsDouble());
    case ftDate: case ftTime: case ftDateTime:
        return DbCell::FromText(isoOf(value_.AsDouble(), DataType));
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes: return DbCell::FromBlob(value_.AsString());
    case ftString: case ftMemo: return DbCell::FromText(WinToUtf8(value_.AsString()));
    default:
        if (value_.IsInteger() || value_.VType() == varBoolean) return DbCell::FromInt(value_.AsInteger());
        if (value_.IsNumeric()) return DbCell::FromReal(value_.AsDouble());
        return DbCell::FromText(WinToUtf8(value_.AsString()));
    }
}

TParams::TParams()
    : TCollection(TParam::StaticClassInfo(), [](TCollection* c) { return new TParam(c); }) {}

TParam* TParams::FindParam(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (sameName(Items(i)->Name, name)) return Items(i);
    return nullptr;
}

TParam* TParams::ParamByName(std::string_view name) const {
    if (TParam* p = FindParam(name)) return p;
    throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
}

TParam* TParams::CreateParam(TFieldType type, const std::string& name, TParamType kind) {
    auto p = static_cast<TParam*>(Add());
    p->Name = name;
    p->DataType = type;
    p->ParamType = kind;
    return p;
}

// ---- data sets ----

K_DEFINE_CLASS_INIT(TDataSet, TComponent, defineDataSet)
K_DEFINE_CLASS_INIT(TDBDataSet, TDataSet, defineDBDataSet)
K_DEFINE_CLASS_INIT(TTable, TDBDataSet, defineTable)
K_DEFINE_CLASS_INIT(TBatchMove, TComponent, factory<TBatchMove>)
K_DEFINE_CLASS_INIT(TUpdateSQL, TComponent, factory<TUpdateSQL>)
K_DEFINE_CLASS_INIT(TQuery, TDBDataSet, defineQuery)
K_DEFINE_CLASS_INIT(TStoredProc, TDBDataSet, defineStoredProc)

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
    if (conn_) conn_->Detach(this);
    for (TField* f : owned_) delete f;
    for (TField* f : std::vector<TField*>(persistent_)) f->dataSet_ = nullptr;
    for (TDataSource* s : sources_) s->dataSet_ = nullptr;
}

void TDataSet::CheckActive() const {
    if (state_ == dsInactive) throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::SetActive(bool on) {
    if (on == Active()) return;
    if (IsLoading()) { openAfterLoad_ = on; return; }
    if (!on) {
        if (conn_) conn_->Detach(this);
        conn_.reset();
        rows_.clear();
        visible_.clear();
        for (TField* f : owned_) delete f;
        owned_.clear();
        fields_.clear();
        state_ = dsInactive;
        cur_ = -1;
        bof_ = eof_ = true;
        notify(0);
        return;
    }
    auto conn = OpenConnection();
    std::vector<DbCell> values;
    std::string sql = SelectSql(*conn, values);
    DbStatement st(*conn, sql);
    if (st.ColumnCount() == 0) throw EDatabaseError("Query does not return a result set");
    st.BindAll(values);
    AfterRead(st);
    int first = HasRowid() ? 1 : 0;
    std::string table = UpdateTable();
    fields_.clear();
    for (int i = first; i < st.ColumnCount(); ++i) {
        std::string name = Utf8ToWin(st.ColumnName(i));
        TField* f = nullptr;
        for (TField* p : persistent_)
            if (sameName(p->FieldName, name)) f = p;
        if (!f) {
            int notNull = 0, pk = 0, autoInc = 0;
            std::string origin = st.ColumnOrigin(i), tab = st.ColumnTable(i);
            if (!tab.empty() && !origin.empty())
                sqlite3_table_column_metadata(conn->Handle(), nullptr, tab.c_str(), origin.c_str(),
                                              nullptr, nullptr, &notNull, &pk, &autoInc);
            DbFieldKind k = FieldKindOf(st.ColumnDecltype(i), autoInc != 0);
            f = CreateField(nullptr, k.type, k.size);
            f->FieldName = name;
            f->Required = notNull != 0;
            f->dataSet_ = this;
            owned_.push_back(f);
        }
        f->column_ = i - first;
        f->fieldNo_ = i - first + 1;
        fields_.push_back(f);
    }
    // Columns of no declared type take their kind from the first value.
    rows_.clear();
    while (st.Step()) {
        Row r;
        r.rowid = HasRowid() ? st.Column(0).i : int64_t(rows_.size() + 1);
        for (int i = first; i < st.ColumnCount(); ++i) r.cells.push_back(st.Column(i));
        rows_.push_back(std::move(r));
    }
    for (TField* f : fields_) {
        if (f->type_ != ftUnknown) continue;
        for (const Row& r : rows_) {
            const DbCell& c = r.cells[size_t(f->column_)];
            if (c.kind == DbCell::Null) continue;
            f->type_ = c.kind == DbCell::Int ? ftInteger : c.kind == DbCell::Real ? ftFloat
                     : c.kind == DbCell::Blob ? ftBlob : ftMemo;
            // Integers beyond 32 bits stay readable as numbers.
            if (f->type_ == ftInteger)
                for (const Row& r2 : rows_) {
                    const DbCell& c2 = r2.cells[size_t(f->column_)];
                    if (c2.kind == DbCell::Int && (c2.i < INT32_MIN || c2.i > INT32_MAX)) f->type_ = ftFloat;
                }
            break;
        }
        if (f->type_ == ftUnknown) f->type_ = ftMemo;
    }
    conn_ = conn;
    conn_->Attach(this);
    state_ = dsBrowse;
    AfterOpen();
    rebuildVisible();
    cur_ = visible_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.empty();
    notify(0);
}

void TDataSet::ReadRows(bool keepPosition) {
    int64_t rowid = cur_ >= 0 && cur_ < int(visible_.size()) ? rows_[size_t(visible_[size_t(cur_)])].rowid : 0;
    int oldCur = cur_;
    std::vector<DbCell> values;
    DbStatement st(*conn_, SelectSql(*conn_, values));
    st.BindAll(values);
    int first = HasRowid() ? 1 : 0;
    rows_.clear();
    while (st.Step()) {
        Row r;
        r.rowid = HasRowid() ? st.Column(0).i : int64_t(rows_.size() + 1);
        for (int i = first; i < st.ColumnCount(); ++i) r.cells.push_back(st.Column(i));
        rows_.push_back(std::move(r));
    }
    rebuildVisible();
    cur_ = visible_.empty() ? -1 : 0;
    if (keepPosition && !visible_.empty()) {
        cur_ = std::clamp(oldCur, 0, int(visible_.size()) - 1);
        for (size_t i = 0; i < visible_.size(); ++i)
            if (rows_[size_t(visible_[i])].rowid == rowid) cur_ = int(i);
    }
    bof_ = cur_ <= 0;
    eof_ = visible_.empty();
}

void TDataSet::Refresh() {
    CheckActive();
    CheckBrowseMode();
    ReadRows(true);
    notify(0);
}

bool TDataSet::rowVisible(const Row& r, bool filter) const {
    if (r.cached == Cached::Deleted || !rowInRange(r)) return false;
    if (!filter || !filterExpr_) return true;
    return filterExpr_->Matches([&](const std::string& name) { return rowValue(r, FieldByName(name)); });
}

Variant TDataSet::rowValue(const Row& r, TField* f) const {
    return f->FromCell(r.cells[size_t(f->column_)]);
}

void TDataSet::rebuildVisible() {
    visible_.clear();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rowVisible(rows_[i], filtered_)) visible_.push_back(int(i));
}

TField* TDataSet::Fields(int i) const {
    if (i < 0 || i >= int(fields_.size()))
        throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    return fields_[size_t(i)];
}

TField* TDataSet::FindField(std::string_view name) const {
    for (TField* f : fields_)
        if (sameName(f->FieldName, name)) return f;
    if (!Active())
        for (TField* f : persistent_)
            if (sameName(f->FieldName, name)) return f;
    return nullptr;
}

TField* TDataSet::FieldByName(std::string_view name) const {
    if (TField* f = FindField(name)) return f;
    throw EDatabaseError("Field '" + std::string(name) + "' not found");
}

void TDataSet::GetFieldNames(TStrings& list) const {
    list.Clear();
    for (TField* f : fields_) list.Add(f->FieldName);
}

const DbCell& TDataSet::CellAt(int column) const {
    static const DbCell none;
    if (applying_) return applying_->cells[size_t(column)];
    if (state_ == dsSetKey && keyBuf_) return (*keyBuf_)[size_t(column)];
    if (state_ == dsEdit || state_ == dsInsert) return edit_.cells[size_t(column)];
    if (cur_ < 0 || cur_ >= int(visible_.size())) return none;
    return rows_[size_t(visible_[size_t(cur_)])].cells[size_t(column)];
}

void TDataSet::SetCellAt(int column, DbCell value) {
    if (state_ == dsSetKey && keyBuf_) {
        (*keyBuf_)[size_t(column)] = std::move(value);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert) throw EDatabaseError("Dataset not in edit or insert mode");
    TField* f = fields_[size_t(column)];
    if (f->ReadOnly) throw EDatabaseError("Field '" + f->FieldName + "' cannot be modified");
    edit_.cells[size_t(column)] = std::move(value);
    changed_[size_t(column)] = true;
    modified_ = true;
    notify(1);
}

void TDataSet::First() {
    CheckActive();
    CheckBrowseMode();
    cur_ = visible_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.empty();
    notify(0);
}

void TDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    cur_ = int(visible_.size()) - 1;
    eof_ = true;
    bof_ = visible_.empty();
    notify(0);
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    int moved = 0;
    if (distance > 0) {
        bof_ = false;
        while (moved < distance) {
            if (cur_ + 1 >= int(visible_.size())) { eof_ = true; break; }
            ++cur_;
            ++moved;
        }
    } else if (distance < 0) {
        eof_ = false;
        while (moved > distance) {
            if (cur_ <= 0) { bof_ = true; break; }
            --cur_;
            --moved;
        }
    }
    if (visible_.empty()) bof_ = eof_ = true;
    if (moved) notify(0);
    return moved;
}

int TDataSet::RecordCount() const {
    CheckActive();
    return int(visible_.size());
}

int TDataSet::RecNo() const {
    if (state_ == dsInsert) return 0;
    return cur_ < 0 ? 0 : cur_ + 1;
}

Variant TDataSet::RecordValue(int index, TField* field) const {
    if (index < 0 || index >= int(visible_.size()) || !field || field->DataSet() != this) return Variant::Null();
    return rowValue(rows_[size_t(visible_[size_t(index)])], field);
}

const DbCell& TDataSet::RecordCell(int index, TField* field) const {
    static const DbCell none;
    if (index < 0 || index >= int(visible_.size()) || !field || field->DataSet() != this) return none;
    return rows_[size_t(visible_[size_t(index)])].cells[size_t(field->column_)];
}

void TDataSet::SetRecNo(int n) {
    CheckActive();
    CheckBrowseMode();
    if (n < 1 || n > int(visible_.size())) return;
    cur_ = n - 1;
    bof_ = eof_ = false;
    notify(0);
}

std::string TDataSet::Bookmark() const {
    CheckActive();
    if (cur_ < 0 || cur_ >= int(visible_.size())) return {};
    return std::to_string(rows_[size_t(visible_[size_t(cur_)])].rowid);
}

bool TDataSet::BookmarkValid(const std::string& bm) const {
    if (!Active() || bm.empty()) return false;
    for (int idx : visible_)
        if (std::to_string(rows_[size_t(idx)].rowid) == bm) return true;
    return false;
}

void TDataSet::GotoBookmark(const std::string& bm) {
    CheckActive();
    CheckBrowseMode();
    for (size_t i = 0; i < visible_.size(); ++i)
        if (std::to_string(rows_[size_t(visible_[i])].rowid) == bm) {
            cur_ = int(i);
            bof_ = eof_ = false;
            notify(0);
            return;
        }
    throw EDatabaseError("Record not found");
}

// A set that cannot be written itself is edited through a cached update object.
bool TDataSet::CanModify() const {
    return Active() && (!UpdateTable().empty() || (cachedUpdates_ && dynamic_cast<TUpdateSQL*>(UpdateObject)));
}

void TDataSet::CheckBrowseMode() {
    if (state_ == dsEdit || state_ == dsInsert) {
        if (modified_) Post();
        else Cancel();
    }
}

void TDataSet::Edit() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    if (!CanModify()) throw EDatabaseError("Cannot modify a read-only dataset");
    if (visible_.empty()) { Insert(); return; }
    edit_ = rows_[size_t(visible_[size_t(cur_)])];
    changed_.assign(fields_.size(), false);
    modified_ = false;
    state_ = dsEdit;
    notify(2);
}

void TDataSet::Insert() {
    CheckActive();
    CheckBrowseMode();
    if (!CanModify()) throw EDatabaseError("Cannot modify a read-only dataset");
    edit_ = Row{};
    edit_.cells.assign(fields_.size(), DbCell{});
    changed_.assign(fields_.size(), false);
    modified_ = false;
    state_ = dsInsert;
    eof_ = bof_ = false;
    notify(2);
}

void TDataSet::Append() { Insert(); }

void TDataSet::Cancel() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    state_ = dsBrowse;
    modified_ = false;
    bof_ = cur_ <= 0 && visible_.empty();
    eof_ = visible_.empty();
    notify(2);
}

void TDataSet::Post() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) throw EDatabaseError("Dataset not in edit or insert mode");
    for (TField* f : fields_)
        if (f->Required && f->type_ != ftAutoInc && edit_.cells[size_t(f->column_)].kind == DbCell::Null &&
            (state_ == dsInsert || changed_[size_t(f->column_)]))
            throw EDatabaseError("Field '" + f->FieldName + "' must have a value");
    int64_t rowid = edit_.rowid;
    if (cachedUpdates_) {
        if (state_ == dsInsert) {
            Row r = edit_;
            r.rowid = rowid = nextTempRowid_--;
            r.cached = Cached::Inserted;
            r.changedCols = changed_;
            rows_.push_back(std::move(r));
        } else {
            Row& r = rows_[size_t(visible_[size_t(cur_)])];
            if (r.cached == Cached::None) {
                r.original = r.cells;
                r.changedCols.assign(fields_.size(), false);
                r.cached = Cached::Modified;
            }
            for (size_t i = 0; i < changed_.size(); ++i)
                if (changed_[i]) {
                    r.cells[i] = edit_.cells[i];
                    r.changedCols[i] = true;
                }
        }
        state_ = dsBrowse;
        modified_ = false;
        rebuildVisible();
        cur_ = visible_.empty() ? -1 : std::clamp(cur_, 0, int(visible_.size()) - 1);
        for (size_t i = 0; i < visible_.size(); ++i)
            if (rows_[size_t(visible_[i])].rowid == rowid) cur_ = int(i);
        bof_ = eof_ = visible_.empty();
        notify(2);
        notify(0);
        return;
    }
    if (state_ == dsInsert) {
        Row r = edit_;
        writeRow(r, Cached::Inserted, changed_);
        rowid = conn_->LastInsertRowid();
    } else {
        Row r = rows_[size_t(visible_[size_t(cur_)])];
        r.original = r.cells;
        r.cells = edit_.cells;
        writeRow(r, Cached::Modified, changed_);
    }
    state_ = dsBrowse;
    modified_ = false;
    ReadRows(false);
    for (size_t i = 0; i < visible_.size(); ++i)
        if (rows_[size_t(visible_[i])].rowid == rowid) cur_ = int(i);
    bof_ = eof_ = visible_.empty();
    notify(2);
    notify(0);
}

void TDataSet::Delete() {
    CheckActive();
    if (state_ == dsInsert) { Cancel(); return; }
    if (!CanModify()) throw EDatabaseError("Cannot modify a read-only dataset");
    if (visible_.empty()) throw EDatabaseError("Cannot perform this operation on an empty dataset");
    state_ = dsBrowse;
    const size_t index = size_t(visible_[size_t(cur_)]);
    int at = cur_;
    if (cachedUpdates_) {
        Row& r = rows_[index];
        if (r.cached == Cached::Inserted) {
            rows_.erase(rows_.begin() + std::ptrdiff_t(index));
        } else {
            if (r.cached == Cached::None) r.original = r.cells;
            r.cached = Cached::Deleted;
        }
        rebuildVisible();
    } else {
        Row r = rows_[index];
        r.original = r.cells;
        writeRow(r, Cached::Deleted, {});
        ReadRows(false);
    }
    cur_ = visible_.empty() ? -1 : std::min(at, int(visible_.size()) - 1);
    bof_ = cur_ <= 0;
    eof_ = visible_.empty();
    notify(0);
}

void TDataSet::ClearFields() {
    if (state_ != dsEdit && state_ != dsInsert) throw EDatabaseError("Dataset not in edit or insert mode");
    for (TField* f : fields_) f->SetValue(Variant::Null());
}

void TDataSet::SetCachedUpdates(bool on) {
    if (on == cachedUpdates_) return;
    if (Active()) CheckBrowseMode();
    if (!on && UpdatesPending()) CancelUpdates();
    cachedUpdates_ = on;
}

bool TDataSet::UpdatesPending() const {
    for (const Row& r : rows_)
        if (r.cached != Cached::None) return true;
    return false;
}

void TDataSet::CheckCached() const {
    CheckActive();
    if (!cachedUpdates_) throw EDatabaseError("Cached updates not enabled");
}

// One record's change in the file: only the changed columns are written, and
// a modify or delete that finds no row reports it.
void TDataSet::writeRow(const Row& r, Cached kind, const std::vector<bool>& changed) {
    const std::string table = QuoteIdent(WinToUtf8(UpdateTable()));
    std::vector<DbCell> values;
    if (kind == Cached::Inserted) {
        std::string cols, marks;
        for (TField* f : fields_) {
            if (!changed[size_t(f->column_)]) continue;
            cols += (cols.empty() ? "" : ", ") + QuoteIdent(WinToUtf8(f->FieldName));
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(r.cells[size_t(f->column_)]);
        }
        conn_->Exec(cols.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                 : "INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")",
                    values);
        return;
    }
    std::string sql;
    if (kind == Cached::Modified) {
        std::string cols;
        for (TField* f : fields_) {
            if (!changed[size_t(f->column_)]) continue;
            cols += (cols.empty() ? "" : ", ") + QuoteIdent(WinToUtf8(f->FieldName)) + " = ?";
            values.push_back(r.cells[size_t(f->column_)]);
        }
        if (cols.empty()) return;
        sql = "UPDATE " + table + " SET " + cols + " WHERE rowid = ?";
    } else {
        sql = "DELETE FROM " + table + " WHERE rowid = ?";
    }
    values.push_back(DbCell::FromInt(r.rowid));
    // The stored values the record was read with must still be there.
    const TUpdateMode mode = WhereMode();
    if (mode != upWhereKeyOnly && !r.original.empty())
        for (TField* f : fields_) {
            if (f->Calculated || f->Lookup || f->IsBlob()) continue;
            if (mode == upWhereChanged && (kind != Cached::Modified || !changed[size_t(f->column_)])) continue;
            sql += " AND " + QuoteIdent(WinToUtf8(f->FieldName)) + " IS ?";
            values.push_back(r.original[size_t(f->column_)]);
        }
    if (conn_->Exec(sql, values) == 0) throw EDatabaseError("Record changed by another user");
}

void TDataSet::ApplyUpdates() {
    CheckCached();
    CheckBrowseMode();
    if (!UpdatesPending()) return;
    auto* update = dynamic_cast<TUpdateSQL*>(UpdateObject);
    conn_->Exec("SAVEPOINT korvane_apply");
    try {
        for (const Row& r : rows_) {
            if (r.cached == Cached::None) continue;
            if (update) {
                applying_ = &r;
                update->DataSet = this;
                update->Apply(r.cached == Cached::Modified   ? ukModify
                              : r.cached == Cached::Inserted ? ukInsert
                                                             : ukDelete);
                applying_ = nullptr;
            } else {
                writeRow(r, r.cached, r.changedCols);
            }
        }
    } catch (...) {
        applying_ = nullptr;
        conn_->Exec("ROLLBACK TO korvane_apply");
        conn_->Exec("RELEASE korvane_apply");
        throw;
    }
    conn_->Exec("RELEASE korvane_apply");
    ReadRows(true);
    notify(0);
}

void TDataSet::CommitUpdates() {
    CheckCached();
    for (size_t i = rows_.size(); i-- > 0;) {
        if (rows_[i].cached == Cached::Deleted) rows_.erase(rows_.begin() + std::ptrdiff_t(i));
        else {
            rows_[i].cached = Cached::None;
            rows_[i].original.clear();
            rows_[i].changedCols.clear();
        }
    }
}

// Row i back as stored (an inserted one leaves); false when it left.
bool TDataSet::revertRow(size_t i) {
    Row& r = rows_[i];
    if (r.cached == Cached::Inserted) {
        rows_.erase(rows_.begin() + std::ptrdiff_t(i));
        return false;
    }
    if (r.cached != Cached::None) r.cells = r.original;
    r.cached = Cached::None;
    r.original.clear();
    r.changedCols.clear();
    return true;
}

void TDataSet::reshow() {
    rebuildVisible();
    cur_ = visible_.empty() ? -1 : std::clamp(cur_, 0, int(visible_.size()) - 1);
    bof_ = cur_ <= 0;
    eof_ = visible_.empty();
    notify(0);
}

void TDataSet::CancelUpdates() {
    CheckCached();
    CheckBrowseMode();
    for (size_t i = rows_.size(); i-- > 0;) revertRow(i);
    reshow();
}

void TDataSet::RevertRecord() {
    CheckCached();
    CheckBrowseMode();
    if (cur_ < 0 || cur_ >= int(visible_.size())) return;
    revertRow(size_t(visible_[size_t(cur_)]));
    reshow();
}

const DbCell& TDataSet::StoredCellAt(int column) const {
    static const DbCell none;
    const Row* r = applying_;
    if (!r) {
        if (state_ == dsInsert || cur_ < 0 || cur_ >= int(visible_.size())) return none;
        r = &rows_[size_t(visible_[size_t(cur_)])];
    }
    if (r->cached == Cached::Inserted) return none;
    return r->original.empty() ? r->cells[size_t(column)] : r->original[size_t(column)];
}

void TDataSet::SetFields(const std::vector<Variant>& values) {
    if (values.size() > fields_.size())
        throw EListError("List index out of bounds (" + std::to_string(fields_.size()) + ")");
    for (size_t i = 0; i < values.size(); ++i)
        if (!values[i].IsEmpty()) fields_[i]->SetValue(values[i]);
}

void TDataSet::AppendRecord(const std::vector<Variant>& values) {
    if (values.size() > fields_.size())
        throw EListError("List index out of bounds (" + std::to_string(fields_.size()) + ")");
    Append();
    try {
        SetFields(values);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TDataSet::InsertRecord(const std::vector<Variant>& values) { AppendRecord(values); }

void TDataSet::SetFilter(const std::string& text) {
    std::unique_ptr<DbFilter> expr;
    if (!text.empty()) expr = std::make_unique<DbFilter>(text);
    filter_ = text;
    filterExpr_ = std::move(expr);
    if (Active() && filtered_) {
        rebuildVisible();
        First();
    }
}

void TDataSet::SetFiltered(bool on) {
    if (filtered_ == on) return;
    filtered_ = on;
    if (Active()) {
        CheckBrowseMode();
        rebuildVisible();
        First();
    }
}

// The Find methods apply the filter whether Filtered is on or not.
bool TDataSet::findRow(int from, int step) {
    CheckActive();
    CheckBrowseMode();
    found_ = false;
    for (int i = from; i >= 0 && i < int(visible_.size()); i += step)
        if (rowVisible(rows_[size_t(visible_[size_t(i)])], true)) {
            cur_ = i;
            found_ = true;
            break;
        }
    if (found_) notify(0);
    return found_;
}

bool TDataSet::FindFirst() {
    findRow(0, 1);
    bof_ = eof_ = false;
    return found_;
}

bool TDataSet::FindLast() {
    CheckActive();
    findRow(int(visible_.size()) - 1, -1);
    bof_ = eof_ = false;
    return found_;
}

bool TDataSet::FindNext() {
    findRow(cur_ + 1, 1);
    bof_ = false;
    eof_ = !found_;
    return found_;
}

bool TDataSet::FindPrior() {
    findRow(cur_ - 1, -1);
    eof_ = false;
    bof_ = !found_;
    return found_;
}

std::vector<std::string> TDataSet::splitNames(const std::string& names) const {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= names.size()) {
        size_t e = names.find(';', start);
        if (e == std::string::npos) e = names.size();
        std::string n = names.substr(start, e - start);
        while (!n.empty() && n.front() == ' ') n.erase(0, 1);
        while (!n.empty() && n.back() == ' ') n.pop_back();
        if (!n.empty()) out.push_back(n);
        start = e + 1;
    }
    return out;
}

static std::vector<Variant> valueList(const Variant& v) {
    if (!v.IsArray()) return {v};
    std::vector<Variant> out;
    for (int i = VarArrayLowBound(v, 1); i <= VarArrayHighBound(v, 1); ++i) out.push_back(v.GetElement(i));
    return out;
}

bool TDataSet::rowMatches(const Row& r, const std::vector<TField*>& fields,
                          const std::vector<Variant>& values) const {
    for (size_t i = 0; i < fields.size(); ++i) {
        Variant a = rowValue(r, fields[i]);
        const Variant& b = i < values.size() ? values[i] : Variant::Null();
        bool an = a.IsNull(), bn = b.IsNull() || b.IsEmpty();
        if (an || bn) {
            if (an != bn) return false;
            continue;
        }
        if (VarCompare(a, b) != vrEqual) return false;
    }
    return true;
}

bool TDataSet::Locate(const std::string& names, const Variant& values) {
    CheckActive();
    CheckBrowseMode();
    std::vector<TField*> fields;
    for (auto& n : splitNames(names)) fields.push_back(FieldByName(n));
    auto vals = valueList(values);
    if (vals.size() > fields.size())
        throw EListError("List index out of bounds (" + std::to_string(fields.size()) + ")");
    for (size_t i = 0; i < visible_.size(); ++i)
        if (rowMatches(rows_[size_t(visible_[i])], fields, vals)) {
            cur_ = int(i);
            bof_ = eof_ = false;
            found_ = true;
            notify(0);
            return true;
        }
    found_ = false;
    return false;
}

Variant TDataSet::Lookup(const std::string& keyNames, const Variant& keyValues,
                         const std::string& resultNames) {
    CheckActive();
    std::vector<TField*> keys, results;
    for (auto& n : splitNames(keyNames)) keys.push_back(FieldByName(n));
    for (auto& n : splitNames(resultNames)) results.push_back(FieldByName(n));
    auto vals = valueList(keyValues);
    for (int idx : visible_) {
        const Row& r = rows_[size_t(idx)];
        if (!rowMatches(r, keys, vals)) continue;
        if (results.size() == 1) return rowValue(r, results[0]);
        std::vector<Variant> out;
        for (TField* f : results) out.push_back(rowValue(r, f));
        return VarArrayOf(out);
    }
    return Variant::Null();
}

void TDataSet::EnableControls() {
    if (disabled_ > 0 && --disabled_ == 0) notify(0);
}

void TDataSet::notify(int kind) {
    if (disabled_ > 0 && kind != 3) return;
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->changed(kind);
}

void TDataSet::Loaded() {
    TComponent::Loaded();
    if (openAfterLoad_) {
        openAfterLoad_ = false;
        Open();
    }
}

// ---- tables ----

std::string TTable::UpdateTable() const { return ReadOnly ? std::string() : NormalTableName(TableName); }

std::string TTable::SelectSql(DbConnection&, std::vector<DbCell>&) {
    std::string name = NormalTableName(TableName);
    if (name.empty()) throw EDatabaseError("Missing TableName property");
    std::string order;
    for (auto& n : splitNames(IndexFieldNames))
        order += (order.empty() ? "" : ", ") + QuoteIdent(WinToUtf8(n));
    if (order.empty()) order = "rowid";
    return "SELECT rowid, * FROM " + QuoteIdent(WinToUtf8(name)) + " ORDER BY " + order;
}

bool TTable::Exists() {
    auto conn = OpenConnection();
    DbStatement st(*conn, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    st.Bind(1, DbCell::FromText(WinToUtf8(NormalTableName(TableName))));
    return st.Step();
}

void TTable::EmptyTable() {
    auto conn = Active() ? conn_ : OpenConnection();
    conn->Exec("DELETE FROM " + QuoteIdent(WinToUtf8(NormalTableName(TableName))));
    if (Active()) Refresh();
}

void TTable::DeleteTable() {
    if (Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
    OpenConnection()->Exec("DROP TABLE " + QuoteIdent(WinToUtf8(NormalTableName(TableName))));
}

std::vector<TField*> TTable::allKeyFields() const {
    std::vector<TField*> keys;
    for (auto& n : splitNames(IndexFieldNames)) keys.push_back(FieldByName(n));
    if (keys.empty()) {
        // The primary key's columns, in their key order.
        DbStatement st(*conn_, "SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk");
        st.Bind(1, DbCell::FromText(WinToUtf8(NormalTableName(TableName))));
        while (st.Step()) keys.push_back(FieldByName(Utf8ToWin(st.Column(0).bytes)));
    }
    return keys;
}

std::vector<TField*> TTable::keyFields(size_t count) const {
    auto keys = allKeyFields();
    if (keys.empty()) throw EDatabaseError("No index currently active");
    if (count > keys.size())
        throw EListError("List index out of bounds (" + std::to_string(keys.size()) + ")");
    keys.resize(count);
    return keys;
}

bool TTable::FindKey(const std::vector<Variant>& values) {
    CheckActive();
    CheckBrowseMode();
    auto keys = keyFields(values.size());
    for (size_t i = 0; i < visible_.size(); ++i)
        if (rowMatches(rows_[size_t(visible_[i])], keys, values)) {
            cur_ = int(i);
            bof_ = eof_ = false;
            notify(0);
            return true;
        }
    return false;
}

void TTable::FindNearest(const std::vector<Variant>& values) {
    CheckActive();
    CheckBrowseMode();
    auto keys = keyFields(values.size());
    std::vector<DbCell> want;
    for (size_t i = 0; i < keys.size(); ++i) want.push_back(keys[i]->ToCell(values[i]));
    for (size_t i = 0; i < visible_.size(); ++i) {
        const Row& r = rows_[size_t(visible_[i])];
        int c = 0;
        for (size_t k = 0; k < keys.size() && c == 0; ++k)
            c = compareCells(r.cells[size_t(keys[k]->column_)], want[k]);
        if (c >= 0) {
            cur_ = int(i);
            bof_ = eof_ = false;
            notify(0);
            return;
        }
    }
    Last();
}

// ---- queries ----

class TQuery::ParamLink : public TDataLink {
public:
    explicit ParamLink(TQuery& q) : q_(q) {}
    void ActiveChanged() override { q_.masterChanged(); }
    void DataSetChanged() override { q_.masterChanged(); }

private:
    TQuery& q_;
};

TQuery::TQuery(TComponent* owner) : TDBDataSet(owner), paramLink_(std::make_unique<ParamLink>(*this)) {
    SQL.OnChange = [this](TObject*) { sqlChanged(); };
}

TQuery::~TQuery() { paramLink_.reset(); }

TDataSource* TQuery::ParamSource() const { return paramLink_->DataSource(); }

void TQuery::SetParamSource(TDataSource* ds) {
    if (ds && ds->DataSet() == this) throw EDatabaseError("Circular datalinks are not allowed");
    paramLink_->SetDataSource(ds);
}

// The detail follows its master's record: only a change of the values its
// parameters take reads the rows again.
void TQuery::masterChanged() {
    if (!Active() || IsLoading()) return;
    TDataSet* m = paramLink_->DataSet();
    if (!m || !m->Active() || m->State() != dsBrowse) return;
    if (masterCells() == masterValues_) return;
    CheckBrowseMode();
    ReadRows(false);
    notify(0);
}

std::vector<DbCell> TQuery::masterCells() const {
    std::vector<DbCell> values;
    TDataSet* m = paramLink_->DataSet();
    if (!m || !m->Active()) return values;
    for (const std::string& name : ScanParams(WinToUtf8(SQL.Text())).names) {
        TParam* p = Params.FindParam(Utf8ToWin(name));
        TField* f = m->FindField(Utf8ToWin(name));
        if ((!p || !p->Bound) && f) values.push_back(f->Cell());
    }
    return values;
}

void TQuery::sqlChanged() {
    Close();
    if (!ParamCheck) return;
    ScannedSql s = ScanParams(SQL.Text());
    // Values already given to a name that stays are kept.
    struct Old { TFieldType type; TParamType kind; bool bound; Variant value; };
    std::vector<Old> olds;
    for (auto& name : s.names) {
        TParam* old = Params.FindParam(name);
        olds.push_back(old ? Old{old->DataType, old->ParamType, old->Bound, old->Value()}
                           : Old{ftUnknown, ptInput, false, Variant()});
    }
    Params.Clear();
    for (size_t i = 0; i < s.names.size(); ++i) {
        TParam* p = Params.CreateParam(olds[i].type, s.names[i], olds[i].kind);
        if (olds[i].bound) p->SetValue(olds[i].value);
    }
}

std::vector<DbCell> TQuery::boundValues(const ScannedSql& s) const {
    std::vector<DbCell> values;
    for (int slot : s.slotOf) {
        const std::string& name = s.names[size_t(slot)];
        TParam* p = Params.FindParam(Utf8ToWin(name));
        TDataSet* master = ParamSource() ? ParamSource()->DataSet() : nullptr;
        if ((!p || !p->Bound) && master && master->Active())
            if (TField* f = master->FindField(Utf8ToWin(name))) {
                values.push_back(f->Cell());
                continue;
            }
        if (!p || !p->Bound) throw EDatabaseError("No value for parameter '" + name + "'");
        values.push_back(p->ToCell());
    }
    return values;
}

namespace {
// The one table whose rows a query with a leading rowid column returns
// ("" when a column is no plain column of it or the first is no real rowid).
std::string liveTableOf(DbConnection& conn, const std::string& sql) {
    std::string table;
    try {
        DbStatement st(conn, sql);
        if (st.ColumnCount() < 2) return {};
        table = st.ColumnTable(0);
        if (table.empty()) return {};
        for (int i = 1; i < st.ColumnCount(); ++i)
            if (st.ColumnTable(i) != table || st.ColumnOrigin(i).empty() ||
                !sameName(st.ColumnName(i), st.ColumnOrigin(i)))
                return {};
    } catch (const EDatabaseError&) {
        return {};
    }
    // A column of its own named "rowid" hides the real one.
    const char* type = nullptr;
    int pk = 0;
    if (sqlite3_table_column_metadata(conn.Handle(), nullptr, table.c_str(), "rowid", &type, nullptr,
                                      nullptr, &pk, nullptr) != SQLITE_OK ||
        !pk || !type || !sameName(type, "INTEGER"))
        return {};
    // Edits name the table in program text: it must come back unchanged.
    if (WinToUtf8(Utf8ToWin(table)) != table) return {};
    return Utf8ToWin(table);
}
} // namespace

std::string TQuery::SelectSql(DbConnection& conn, std::vector<DbCell>& values) {
    ScannedSql s = ScanParams(WinToUtf8(SQL.Text()));
    values = boundValues(s);
    masterValues_ = masterCells();
    liveTable_.clear();
    if (!RequestLive) return s.text;
    const size_t at = LiveSelectRowidAt(s.text);
    if (at == std::string::npos) return s.text;
    std::string live = s.text.substr(0, at) + " rowid," + s.text.substr(at);
    liveTable_ = liveTableOf(conn, live);
    return liveTable_.empty() ? s.text : live;
}

std::string TQuery::Text() const { return Utf8ToWin(ScanParams(WinToUtf8(SQL.Text())).text); }

void TQuery::ExecSQL() {
    Close();
    ScannedSql s = ScanParams(WinToUtf8(SQL.Text()));
    auto values = boundValues(s);
    auto conn = OpenConnection();
    DbStatement st(*conn, s.text);
    st.BindAll(values);
    while (st.Step()) {}
    rowsAffected_ = sqlite3_changes(conn->Handle());
}

// ---- data sources ----

K_DEFINE_CLASS_INIT(TDataSource, TComponent, defineDataSource)

TDataLink::TDataLink() = default;
TDataLink::~TDataLink() { SetDataSource(nullptr); }

void TDataLink::SetDataSource(TDataSource* ds) {
    if (source_ == ds) return;
    if (source_) {
        auto& l = source_->links_;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
    source_ = ds;
    if (ds) ds->links_.push_back(this);
    ActiveChanged();
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }
bool TDataLink::Active() const { return DataSet() && DataSet()->Active() && source_->Enabled; }

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    for (TDataLink* l : std::vector<TDataLink*>(links_)) l->source_ = nullptr;
}

void TDataSource::SetDataSet(TDataSet* ds) {
    if (dataSet_ == ds) return;
    if (dataSet_) {
        auto& l = dataSet_->sources_;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
    dataSet_ = ds;
    if (ds) {
        ds->sources_.push_back(this);
        ds->FreeNotification(this);
    }
    changed(0);
}

void TDataSource::Notification(TComponent* c, TOperation op) {
    TComponent::Notification(c, op);
    if (op == opRemove && c == dataSet_) {
        dataSet_ = nullptr;
        changed(0);
    }
}

TDataSetState TDataSource::State() const { return dataSet_ && Enabled ? dataSet_->State() : dsInactive; }

void TDataSource::Edit() {
    if (AutoEdit && dataSet_ && dataSet_->State() == dsBrowse) dataSet_->Edit();
}

// kind: 0 the data set moved or changed, 1 a field changed, 2 the state changed.
void TDataSource::changed(int kind) {
    if (!Enabled) return;
    for (TDataLink* l : std::vector<TDataLink*>(links_)) {
        if (kind == 1) l->RecordChanged(nullptr);
        else if (kind == 2) l->ActiveChanged();
        else l->DataSetChanged();
    }
    if (kind == 2 && OnStateChange) OnStateChange(this);
    if (kind != 2 && OnDataChange) OnDataChange(this);
}

// ---- keys, ranges, master-detail ----

class TTable::MasterLink : public TDataLink {
public:
    explicit MasterLink(TTable& t) : t_(t) {}
    void ActiveChanged() override { t_.masterChanged(); }
    void DataSetChanged() override { t_.masterChanged(); }

private:
    TTable& t_;
};

TTable::TTable(TComponent* owner) : TDBDataSet(owner), masterLink_(std::make_unique<MasterLink>(*this)) {}
TTable::~TTable() { masterLink_.reset(); }

void TTable::enterKeyState(std::vector<DbCell>& buf, bool clear) {
    CheckActive();
    CheckBrowseMode();
    if (clear || buf.size() != fields_.size()) buf.assign(fields_.size(), DbCell{});
    keyBuf_ = &buf;
    state_ = dsSetKey;
    notify(2);
}

void TTable::leaveKeyState() {
    if (state_ == dsSetKey) {
        state_ = dsBrowse;
        keyBuf_ = nullptr;
        notify(2);
    }
}

void TTable::SetKey() { enterKeyState(key_, true); }
void TTable::EditKey() { enterKeyState(key_, false); }
void TTable::SetRangeStart() { enterKeyState(rangeStart_, true); }
void TTable::SetRangeEnd() { enterKeyState(rangeEnd_, true); }
void TTable::EditRangeStart() { enterKeyState(rangeStart_, false); }
void TTable::EditRangeEnd() { enterKeyState(rangeEnd_, false); }

// The key fields a buffer gives: the leading index fields up to the last one
// set (or KeyFieldCount of them).
static size_t usedKeys(const std::vector<TField*>& keys, const std::vector<DbCell>& buf, int keyFieldCount) {
    size_t n = 0;
    for (size_t i = 0; i < keys.size(); ++i)
        if (size_t(keys[i]->FieldNo() - 1) < buf.size() && buf[size_t(keys[i]->FieldNo() - 1)].kind != DbCell::Null)
            n = i + 1;
    if (keyFieldCount > 0) n = std::min(n ? n : keys.size(), size_t(keyFieldCount));
    return n;
}

bool TTable::GotoKey() {
    leaveKeyState();
    CheckActive();
    auto keys = allKeyFields();
    size_t n = usedKeys(keys, key_, KeyFieldCount);
    if (key_.size() != fields_.size() || n == 0) return false;
    for (size_t i = 0; i < visible_.size(); ++i) {
        const Row& r = rows_[size_t(visible_[i])];
        bool hit = true;
        for (size_t k = 0; k < n && hit; ++k)
            hit = compareCells(r.cells[size_t(keys[k]->column_)], key_[size_t(keys[k]->column_)]) == 0;
        if (hit) {
            cur_ = int(i);
            bof_ = eof_ = false;
            notify(0);
            return true;
        }
    }
    return false;
}

void TTable::GotoNearest() {
    leaveKeyState();
    CheckActive();
    auto keys = allKeyFields();
    size_t n = usedKeys(keys, key_, KeyFieldCount);
    if (key_.size() != fields_.size() || n == 0) return;
    for (size_t i = 0; i < visible_.size(); ++i) {
        const Row& r = rows_[size_t(visible_[i])];
        int c = 0;
        for (size_t k = 0; k < n && c == 0; ++k)
            c = compareCells(r.cells[size_t(keys[k]->column_)], key_[size_t(keys[k]->column_)]);
        if (c > 0 || (c == 0 && !KeyExclusive)) {
            cur_ = int(i);
            bof_ = eof_ = false;
            notify(0);
            return;
        }
    }
    Last();
}

bool TTable::rowInRange(const Row& r) const {
    if (masterOn_) {
        auto keys = allKeyFields();
        for (size_t k = 0; k < masterValues_.size() && k < keys.size(); ++k)
            if (compareCells(r.cells[size_t(keys[k]->column_)], masterValues_[k]) != 0) return false;
    }
    if (!ranged_) return true;
    auto keys = allKeyFields();
    for (size_t k = 0; k < keys.size(); ++k) {
        size_t col = size_t(keys[k]->column_);
        const DbCell& v = r.cells[col];
        if (col < appliedStart_.size() && appliedStart_[col].kind != DbCell::Null) {
            int c = compareCells(v, appliedStart_[col]);
            if (c < 0 || (c == 0 && KeyExclusive)) return false;
        }
        if (col < appliedEnd_.size() && appliedEnd_[col].kind != DbCell::Null) {
            int c = compareCells(v, appliedEnd_[col]);
            if (c > 0 || (c == 0 && KeyExclusive)) return false;
        }
    }
    return true;
}

void TTable::ApplyRange() {
    leaveKeyState();
    CheckActive();
    (void)allKeyFields();
    appliedStart_ = rangeStart_;
    appliedEnd_ = rangeEnd_;
    ranged_ = true;
    rebuildVisible();
    First();
}

void TTable::CancelRange() {
    leaveKeyState();
    CheckActive();
    ranged_ = false;
    rebuildVisible();
    First();
}

void TTable::SetRange(const std::vector<Variant>& start, const std::vector<Variant>& end) {
    CheckActive();
    auto keys = allKeyFields();
    if (start.size() > keys.size() || end.size() > keys.size())
        throw EListError("List index out of bounds (" + std::to_string(keys.size()) + ")");
    rangeStart_.assign(fields_.size(), DbCell{});
    rangeEnd_.assign(fields_.size(), DbCell{});
    for (size_t i = 0; i < start.size(); ++i) rangeStart_[size_t(keys[i]->column_)] = keys[i]->ToCell(start[i]);
    for (size_t i = 0; i < end.size(); ++i) rangeEnd_[size_t(keys[i]->column_)] = keys[i]->ToCell(end[i]);
    ApplyRange();
}

void TTable::GotoCurrent(TTable* other) {
    if (!other) return;
    CheckActive();
    other->CheckActive();
    if (!sameName(NormalTableName(TableName), NormalTableName(other->TableName)))
        throw EDatabaseError("Table names are different");
    GotoBookmark(other->Bookmark());
}

void TTable::GetIndexNames(TStrings& list) {
    list.Clear();
    auto conn = Active() ? conn_ : OpenConnection();
    DbStatement st(*conn, "SELECT name FROM pragma_index_list(?) ORDER BY seq");
    st.Bind(1, DbCell::FromText(WinToUtf8(NormalTableName(TableName))));
    while (st.Step()) list.Add(Utf8ToWin(st.Column(0).bytes));
}

void TTable::SetMasterSource(TDataSource* ds) {
    if (ds && ds->DataSet() == this) throw EDatabaseError("Circular datalinks are not allowed");
    masterSource_ = ds;
    masterLink_->SetDataSource(ds);
}

void TTable::SetMasterFields(const std::string& f) {
    masterFields_ = f;
    masterValues_.clear();
    masterChanged();
}

bool TTable::masterNow(std::vector<DbCell>& values) const {
    TDataSet* m = masterLink_->DataSet();
    bool on = m && m->Active() && !masterFields_.empty() && masterSource_->Enabled;
    values.clear();
    if (on)
        for (auto& n : splitNames(masterFields_)) values.push_back(m->FieldByName(n)->Cell());
    return on;
}

// Opened after its master, the detail starts on the master's record.
void TTable::AfterOpen() {
    masterOn_ = masterNow(masterValues_);
}

void TTable::masterChanged() {
    if (!Active() || IsLoading()) return;
    std::vector<DbCell> values;
    const bool on = masterNow(values);
    if (on == masterOn_ && values == masterValues_) return;
    CheckBrowseMode();
    masterOn_ = on;
    masterValues_ = values;
    rebuildVisible();
    First();
}

void TTable::Loaded() {
    TDBDataSet::Loaded();
    masterChanged();
}

// ---- batch moves ----

TBatchMove::TBatchMove(TComponent* owner) : TComponent(owner) {}

static std::string sqlTypeOf(const TField* f) {
    switch (f->DataType()) {
    case ftString: return "VARCHAR(" + std::to_string(f->Size() > 0 ? f->Size() : 255) + ")";
    case ftSmallint: return "SMALLINT";
    case ftWord: return "WORD";
    case ftInteger: case ftAutoInc: return "INTEGER";
    case ftFloat: return "REAL";
    case ftCurrency: return "MONEY";
    case ftBCD: return "NUMERIC(" + std::to_string(f->Size()) + ")";
    case ftBoolean: return "BOOLEAN";
    case ftDate: return "DATE";
    case ftTime: return "TIME";
    case ftDateTime: return "DATETIME";
    case ftBytes: return "BYTES(" + std::to_string(f->Size()) + ")";
    case ftVarBytes: return "VARBYTES(" + std::to_string(f->Size()) + ")";
    case ftBlob: return "BLOB";
    case ftGraphic: return "GRAPHIC";
    default: return "TEXT";
    }
}

void TBatchMove::Execute() {
    if (!Source || !Destination) throw EDatabaseError("Source and destination must be given");
    moved_ = keyViol_ = problem_ = changed_ = 0;
    bool wasActive = Source->Active();
    Source->Open();
    Source->CheckBrowseMode();
    // (dest, source) name pairs.
    std::vector<std::pair<std::string, TField*>> map;
    if (Mappings.Count() == 0) {
        for (int i = 0; i < Source->FieldCount(); ++i) map.emplace_back(Source->Fields(i)->FieldName, Source->Fields(i));
    } else {
        for (int i = 0; i < Mappings.Count(); ++i) {
            std::string line = Mappings.Strings(i);
            auto eq = line.find('=');
            std::string dest = eq == std::string::npos ? line : line.substr(0, eq);
            std::string src = eq == std::string::npos ? line : line.substr(eq + 1);
            map.emplace_back(dest, Source->FieldByName(src));
        }
    }
    std::string table = QuoteIdent(WinToUtf8(NormalTableName(Destination->TableName)));
    bool destWasActive = Destination->Active();
    Destination->Close();
    auto conn = Destination->OpenConnection();
    if (Mode == batCopy) {
        // The destination is made anew from the source's fields.
        std::string cols;
        for (auto& [dest, f] : map)
            cols += (cols.empty() ? "" : ", ") + QuoteIdent(WinToUtf8(dest)) + " " + sqlTypeOf(f);
        conn->Exec("DROP TABLE IF EXISTS " + table);
        conn->Exec("CREATE TABLE " + table + " (" + cols + ")");
    }
    std::vector<std::string> keyCols;
    {
        DbStatement st(*conn, "SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk");
        st.Bind(1, DbCell::FromText(WinToUtf8(NormalTableName(Destination->TableName))));
        while (st.Step()) keyCols.push_back(st.Column(0).bytes);
    }
    if ((Mode == batUpdate || Mode == batAppendUpdate || Mode == batDelete) && keyCols.empty())
        throw EDatabaseError("No index currently active");
    // Refused and replaced records are kept in tables of their own, made anew
    // by the first record each receives.
    std::set<std::string> made;
    auto aside = [&](const std::string& name, const std::vector<DbCell>& values) {
        const std::string t = QuoteIdent(WinToUtf8(NormalTableName(name)));
        if (made.insert(t).second) {
            std::string cols;
            for (auto& [dest, f] : map)
                cols += (cols.empty() ? "" : ", ") + QuoteIdent(WinToUtf8(dest)) + " " + sqlTypeOf(f);
            conn->Exec("DROP TABLE IF EXISTS " + t);
            conn->Exec("CREATE TABLE " + t + " (" + cols + ")");
        }
        std::string marks;
        for (size_t i = 0; i < values.size(); ++i) marks += i ? ", ?" : "?";
        conn->Exec("INSERT INTO " + t + " VALUES (" + marks + ")", values);
    };
    // Answers the copy's rowid (0 without one), so a refused change drops it again.
    auto keepChanged = [&](const std::string& where, const std::vector<DbCell>& keyValues) -> int64_t {
        if (ChangedTableName.empty()) return 0;
        const std::string t = QuoteIdent(WinToUtf8(NormalTableName(ChangedTableName)));
        if (made.insert(t).second) {
            conn->Exec("DROP TABLE IF EXISTS " + t);
            conn->Exec("CREATE TABLE " + t + " AS SELECT * FROM " + table + " WHERE 0");
        }
        return conn->Exec("INSERT INTO " + t + " SELECT * FROM " + table + " WHERE " + where, keyValues) > 0
                   ? conn->LastInsertRowid()
                   : 0;
    };
    auto dropChanged = [&](int64_t rowid) {
        if (rowid)
            conn->Exec("DELETE FROM " + QuoteIdent(WinToUtf8(NormalTableName(ChangedTableName))) + " WHERE rowid = ?",
                       {DbCell::FromInt(rowid)});
    };
    bool ownTxn = !conn->InTransaction();
    if (ownTxn) conn->Exec("BEGIN");
    try {
        Source->First();
        int inBatch = 0;
        while (!Source->Eof() && (RecordCount == 0 || moved_ < RecordCount)) {
            ++moved_;
            std::vector<DbCell> values;
            std::string cols, marks, sets, where;
            std::vector<DbCell> keyValues;
            for (auto& [dest, f] : map) {
                std::string q = QuoteIdent(WinToUtf8(dest));
                cols += (cols.empty() ? "" : ", ") + q;
                marks += marks.empty() ? "?" : ", ?";
                sets += (sets.empty() ? "" : ", ") + q + " = ?";
                values.push_back(f->Cell());
            }
            for (auto& k : keyCols) {
                where += (where.empty() ? "" : " AND ") + QuoteIdent(k) + " IS ?";
                TField* src = nullptr;
                for (auto& [dest, f] : map)
                    if (sameName(WinToUtf8(dest), k)) src = f;
                keyValues.push_back(src ? src->Cell() : DbCell{});
            }
            // A duplicate key is a key violation; any other refused value is a problem.
            auto refused = [&](const EDBEngineError& e) {
                const int code = sqlite3_extended_errcode(conn->Handle());
                if ((code & 0xff) != SQLITE_CONSTRAINT) throw;
                if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE) {
                    ++keyViol_;
                    if (AbortOnKeyViol) throw EDatabaseError("Key violation. " + e.Message());
                    if (!KeyViolTableName.empty()) aside(KeyViolTableName, values);
                } else {
                    ++problem_;
                    if (AbortOnProblem) throw EDatabaseError("Problem with record. " + e.Message());
                    if (!ProblemTableName.empty()) aside(ProblemTableName, values);
                }
            };
            auto insert = [&] {
                try {
                    conn->Exec("INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")", values);
                } catch (const EDBEngineError& e) {
                    refused(e);
                }
            };
            if (Mode == batAppend || Mode == batCopy) {
                insert();
            } else if (Mode == batDelete) {
                keepChanged(where, keyValues);
                changed_ += conn->Exec("DELETE FROM " + table + " WHERE " + where, keyValues);
            } else {
                std::vector<DbCell> all = values;
                all.insert(all.end(), keyValues.begin(), keyValues.end());
                const int64_t copy = keepChanged(where, keyValues);
                int n = 0;
                try {
                    n = conn->Exec("UPDATE " + table + " SET " + sets + " WHERE " + where, all);
                } catch (const EDBEngineError& e) {
                    refused(e);
                    dropChanged(copy);
                    n = -1;
                }
                if (n > 0) changed_ += n;
                if (n == 0 && Mode == batAppendUpdate) insert();
            }
            if (CommitCount > 0 && ownTxn && ++inBatch >= CommitCount) {
                conn->Exec("COMMIT");
                conn->Exec("BEGIN");
                inBatch = 0;
            }
            Source->Next();
        }
        if (ownTxn) conn->Exec("COMMIT");
    } catch (...) {
        if (ownTxn && conn->InTransaction()) conn->Exec("ROLLBACK");
        if (destWasActive) Destination->Open();
        throw;
    }
    if (destWasActive) Destination->Open();
    if (!wasActive) Source->Close();
}

// ---- stored procedures ----

namespace {
[[noreturn]] void noStoredProcs(const std::string& name) {
    throw EDatabaseError("Stored procedure '" + name + "' cannot run: SQLite databases have no stored procedures");
}
} // namespace

void TStoredProc::ExecProc() { noStoredProcs(StoredProcName); }

std::string TStoredProc::SelectSql(DbConnection&, std::vector<DbCell>&) { noStoredProcs(StoredProcName); }

// ---- update objects ----

TUpdateSQL::TUpdateSQL(TComponent* owner) : TComponent(owner) {
    for (int k = 0; k < 3; ++k) {
        TStringList* l = &SQL(TUpdateKind(k));
        l->OnChange = [this, k](TObject*) {
            params_[k].Clear();
            for (auto& n : ScanParams(SQL(TUpdateKind(k)).Text()).names) params_[k].CreateParam(ftUnknown, n, ptInput);
        };
    }
}

TStringList& TUpdateSQL::SQL(TUpdateKind kind) {
    switch (kind) {
    case ukModify: return ModifySQL;
    case ukInsert: return InsertSQL;
    default: return DeleteSQL;
    }
}

void TUpdateSQL::SetParams(TUpdateKind kind) {
    if (!DataSet) throw EDatabaseError("Missing data set");
    TParams& ps = params_[kind];
    for (int i = 0; i < ps.Count(); ++i) {
        TParam* p = ps.Items(i);
        std::string name = p->Name;
        bool old = upper(name).starts_with("OLD_");
        TField* f = DataSet->FieldByName(old ? name.substr(4) : name);
        p->DataType = f->DataType();
        p->SetValue(old ? f->OldValue() : f->Value());
    }
}

void TUpdateSQL::ExecSQL(TUpdateKind kind) {
    if (!DataSet || !DataSet->Connection()) throw EDatabaseError("Cannot perform this operation on a closed dataset");
    ScannedSql s = ScanParams(WinToUtf8(SQL(kind).Text()));
    std::vector<DbCell> values;
    for (int slot : s.slotOf) {
        TParam* p = params_[kind].FindParam(s.names[size_t(slot)]);
        if (!p || !p->Bound) throw EDatabaseError("No value for parameter '" + s.names[size_t(slot)] + "'");
        values.push_back(p->ToCell());
    }
    DataSet->Connection()->Exec(s.text, values);
}

void TUpdateSQL::Apply(TUpdateKind kind) {
    SetParams(kind);
    ExecSQL(kind);
}
