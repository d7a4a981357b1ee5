#pragma once
// The data-access components: databases, data sets (tables and queries),
// fields, parameters and data sources, on the SQLite engine layer. Script
// strings are Windows-1250; the file holds UTF-8.
#include "platform/db/Sqlite.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic
};
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields };
enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };
enum TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };

class TDataSet;
class TDataSource;

// The field class and size a declared column type maps to.
struct DbFieldKind {
    TFieldType type = ftUnknown;
    int size = 0;
};
DbFieldKind FieldKindOf(std::string_view declType, bool autoInc);
// "klienci" for "C:\dane\klienci.db", "klienci.dbf" or "klienci".
std::string NormalTableName(std::string_view tableName);

class TDatabase : public TComponent {
    K_DECLARE_CLASS(TDatabase)
public:
    explicit TDatabase(TComponent* owner);
    ~TDatabase() override;

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& name);
    std::string AliasName;
    std::string DriverName;
    // Kept in memory only: never logged or written.
    TStringList Params;
    bool LoginPrompt = false;
    bool KeepConnection = true;
    bool Temporary = false;
    std::string SessionName;
    // Open data sets on this database's connection.
    int DataSetCount() const;
    void CloseDataSets();

    bool Connected() const { return conn_ != nullptr; }
    // Set in a form file, the connection opens in Loaded.
    void SetConnected(bool on);
    void Open();
    void Close();
    void StartTransaction();
    void Commit();
    // Undoes the transaction; the open data sets re-read their rows.
    void Rollback();
    bool InTransaction() const;
    bool IsSQLBased() const;
    // The file this database opens (a file-system path).
    std::string FilePath() const;
    std::shared_ptr<DbConnection> Connection();
    void Loaded() override;

    // The database of that name among the existing ones (letter case ignored).
    static TDatabase* Find(std::string_view name);

private:
    std::string databaseName_;
    std::shared_ptr<DbConnection> conn_;
    bool openAfterLoad_ = false;
    friend class TDataSet;
};

// The file a database name resolves to, without a TDatabase: an alias in
// "Settings/Databases.ini", a path to a file, or to a folder (its
// "tables.sqlite"); "" gives "Settings/Default.sqlite".
std::string ResolveDatabaseFile(std::string_view name);
// The shared connection of a database name (TDatabase first).
std::shared_ptr<DbConnection> OpenDatabase(std::string_view name);

class TField : public TComponent {
    K_DECLARE_CLASS(TField)
public:
    explicit TField(TComponent* owner);
    ~TField() override;

    std::string FieldName;
    std::string DisplayLabel;
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }
    int DataSize() const;
    int FieldNo() const { return fieldNo_; }
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    int DisplayWidth = 0;
    std::string EditMask;
    bool Calculated = false;
    bool Lookup = false;
    TDataSet* LookupDataSet = nullptr;
    std::string LookupKeyFields, LookupResultField, KeyFields;
    std::string DisplayName() const { return DisplayLabel.empty() ? FieldName : DisplayLabel; }
    bool CanModify() const;
    // The value before the pending change (the stored one).
    Variant OldValue() const;
    int Index() const;
    void SetIndex(int i);
    bool IsIndexField() const;
    void SetSize(int n);
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds);
    void SetParentComponent(TComponent* parent) override;
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }

    bool IsNull() const;
    bool IsBlob() const { return type_ == ftBlob || type_ == ftMemo || type_ == ftGraphic; }
    Variant Value() const;
    void SetValue(const Variant& v);
    std::string AsString() const { return TextOf(Value()); }
    // How AsString shows a value of this field.
    std::string TextOf(const Variant& v) const;
    void SetAsString(const std::string& s);
    int32_t AsInteger() const;
    void SetAsInteger(int32_t v) { SetValue(Variant(int(v))); }
    double AsFloat() const;
    void SetAsFloat(double v) { SetValue(Variant(v)); }
    bool AsBoolean() const;
    void SetAsBoolean(bool v) { SetValue(Variant(v)); }
    double AsDateTime() const;
    void SetAsDateTime(double v) { SetValue(Variant::Date(v)); }
    void Clear() { SetValue(Variant::Null()); }
    std::string DisplayText() const { return AsString(); }
    // Whether a value of this field would be accepted.
    bool IsValidChar(char) const { return true; }

    // The stored value as SQLite holds it, and the value a variant stores.
    const DbCell& Cell() const;
    DbCell ToCell(const Variant& v) const;
    Variant FromCell(const DbCell& c) const;

protected:
    void setKind(TFieldType type, int size) { type_ = type; size_ = size; }

private:
    friend class TDataSet;
    friend class TTable;
    friend TField* CreateField(TComponent*, TFieldType, int);
    TFieldType type_ = ftUnknown;
    int size_ = 0;
    int fieldNo_ = 0;
    int column_ = -1;
    TDataSet* dataSet_ = nullptr;
};

#define K_DB_FIELD_CLASS(Name, Parent)                                                             \
    class Name : public Parent {                                                                   \
        K_DECLARE_CLASS(Name)                                                                      \
    public:                                                                                        \
        explicit Name(TComponent* owner);                                                          \
    };
K_DB_FIELD_CLASS(TStringField, TField)
K_DB_FIELD_CLASS(TNumericField, TField)
K_DB_FIELD_CLASS(TIntegerField, TNumericField)
K_DB_FIELD_CLASS(TSmallintField, TIntegerField)
K_DB_FIELD_CLASS(TWordField, TIntegerField)
K_DB_FIELD_CLASS(TAutoIncField, TIntegerField)
K_DB_FIELD_CLASS(TFloatField, TNumericField)
K_DB_FIELD_CLASS(TCurrencyField, TFloatField)
K_DB_FIELD_CLASS(TBCDField, TNumericField)
K_DB_FIELD_CLASS(TBooleanField, TField)
K_DB_FIELD_CLASS(TDateTimeField, TField)
K_DB_FIELD_CLASS(TDateField, TDateTimeField)
K_DB_FIELD_CLASS(TTimeField, TDateTimeField)
K_DB_FIELD_CLASS(TBinaryField, TField)
K_DB_FIELD_CLASS(TBytesField, TBinaryField)
K_DB_FIELD_CLASS(TVarBytesField, TBytesField)
K_DB_FIELD_CLASS(TBlobField, TField)
K_DB_FIELD_CLASS(TMemoField, TBlobField)
K_DB_FIELD_CLASS(TGraphicField, TBlobField)
#undef K_DB_FIELD_CLASS

// Enters the database classes in the class registry, so form files create
// them by name. Call before the first form is read.
void RegisterDbClasses();

// A field object of the class the type maps to.
TField* CreateField(TComponent* owner, TFieldType type, int size);

class TParams;

class TParam : public TCollectionItem {
    K_DECLARE_CLASS(TParam)
public:
    explicit TParam(TCollection* collection);
    std::string Name;
    TFieldType DataType = ftUnknown;
    TParamType ParamType = ptInput;
    bool Bound = false;
    const Variant& Value() const { return value_; }
    void SetValue(const Variant& v);
    bool IsNull() const { return value_.IsNull() || value_.IsEmpty(); }
    void Clear();
    // The setters set DataType as well.
    void SetAsString(const std::string& s) { set(Variant(s), ftString); }
    void SetAsInteger(int32_t v) { set(Variant(int(v)), ftInteger); }
    void SetAsFloat(double v) { set(Variant(v), ftFloat); }
    void SetAsBoolean(bool v) { set(Variant(v), ftBoolean); }
    void SetAsDateTime(double v) { set(Variant::Date(v), ftDateTime); }
    void SetAsDate(double v) { set(Variant::Date(v), ftDate); }
    void SetAsCurrency(double v) { set(Variant::Currency(v), ftCurrency); }
    void SetAsMemo(const std::string& s) { set(Variant(s), ftMemo); }
    void SetAsBlob(const std::string& s) { set(Variant(s), ftBlob); }
    std::string AsString() const { return IsNull() ? std::string() : value_.AsString(); }
    int32_t AsInteger() const { return IsNull() ? 0 : value_.AsInteger(); }
    double AsFloat() const { return IsNull() ? 0 : value_.AsDouble(); }
    bool AsBoolean() const { return !IsNull() && value_.AsBoolean(); }
    DbCell ToCell() const;

private:
    void set(const Variant& v, TFieldType t) { value_ = v; DataType = t; Bound = true; }
    Variant value_;
};

class TParams : public TCollection {
    K_DECLARE_CLASS(TParams)
public:
    TParams();
    TParam* Items(int i) const { return static_cast<TParam*>(TCollection::Items(i)); }
    TParam* FindParam(std::string_view name) const;
    // EDatabaseError "Parameter 'X' not found".
    TParam* ParamByName(std::string_view name) const;
    TParam* CreateParam(TFieldType type, const std::string& name, TParamType kind);
};

class TDataLink;

class TDataSet : public TComponent {
    K_DECLARE_CLASS(TDataSet)
public:
    explicit TDataSet(TComponent* owner);
    ~TDataSet() override;

    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool on);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return state_; }

    int FieldCount() const { return int(fields_.size()); }
    TField* Fields(int i) const;
    TField* FindField(std::string_view name) const;
    // EDatabaseError "Field 'X' not found".
    TField* FieldByName(std::string_view name) const;
    Variant FieldValues(std::string_view name) const { return FieldByName(name)->Value(); }
    void GetFieldNames(TStrings& list) const;

    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return visible_.empty(); }
    int RecordCount() const;
    // 1-based, 0 without a record.
    int RecNo() const;
    void SetRecNo(int n);
    // A field's value in the visible record at index (0-based) without moving
    // the cursor, for controls that show many records at once.
    Variant RecordValue(int index, TField* field) const;
    // As stored, for values the field's class cannot hold (an empty cell when none).
    const DbCell& RecordCell(int index, TField* field) const;
    bool Found() const { return found_; }

    // The rowid as text; "Record not found" for an unknown one.
    std::string Bookmark() const;
    void GotoBookmark(const std::string& bookmark);
    bool BookmarkValid(const std::string& bookmark) const;

    bool CanModify() const;
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void Refresh();
    void CheckBrowseMode();
    void AppendRecord(const std::vector<Variant>& values);
    void InsertRecord(const std::vector<Variant>& values);
    void SetFields(const std::vector<Variant>& values);
    bool Modified() const { return modified_; }
    void ClearFields();
    // With cached updates, Post and Delete change the records in memory only;
    // ApplyUpdates writes every pending change in one step (through
    // UpdateObject when it is a TUpdateSQL), all or nothing.
    bool CachedUpdates() const { return cachedUpdates_; }
    // Turning them off drops the pending changes.
    void SetCachedUpdates(bool on);
    bool UpdatesPending() const;
    void ApplyUpdates();
    // Forgets the pending changes; the records keep what they show.
    void CommitUpdates();
    // Every record back as stored.
    void CancelUpdates();
    // The current record back as stored.
    void RevertRecord();
    TObject* UpdateObject = nullptr;
    virtual TDataSource* DataSource() const { return nullptr; }
    const DbCell& StoredCellAt(int column) const;

    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool on);
    bool FindFirst();
    bool FindLast();
    bool FindNext();
    bool FindPrior();
    // Fields "a;b"; one value or an array. Options are not read.
    bool Locate(const std::string& fields, const Variant& values);
    // Null when nothing matches; the cursor does not move.
    Variant Lookup(const std::string& keyFields, const Variant& keyValues,
                   const std::string& resultFields);

    void DisableControls() { ++disabled_; }
    void EnableControls();
    bool ControlsDisabled() const { return disabled_ > 0; }

    // The file connection once open.
    DbConnection* Connection() const { return conn_.get(); }
    void Loaded() override;

    // Field storage for TField.
    const DbCell& CellAt(int column) const;
    void SetCellAt(int column, DbCell value);

protected:
    enum class Cached : uint8_t { None, Modified, Inserted, Deleted };
    struct Row {
        int64_t rowid = 0;
        std::vector<DbCell> cells;
        // Cached updates: the change, the stored cells and the columns changed.
        Cached cached = Cached::None;
        std::vector<DbCell> original;
        std::vector<bool> changedCols;
    };
    // How a modify statement finds its row besides the rowid.
    virtual TUpdateMode WhereMode() const { return upWhereKeyOnly; }
    // What Open reads: the connection and the SELECT with its values. The
    // first result column is the rowid when HasRowid() is true.
    virtual std::shared_ptr<DbConnection> OpenConnection() = 0;
    virtual std::string SelectSql(DbConnection& conn, std::vector<DbCell>& values) = 0;
    virtual bool HasRowid() const { return false; }
    // The base table for edits ("" when the set cannot be changed).
    virtual std::string UpdateTable() const { return {}; }
    virtual void AfterRead(DbStatement&) {}
    // The fields are made and the rows read; the visible ones are chosen next.
    virtual void AfterOpen() {}
    void CheckActive() const;
    void ReadRows(bool keepPosition);
    void rebuildVisible();
    bool findRow(int from, int step);
    bool rowVisible(const Row& r, bool filter) const;
    Variant rowValue(const Row& r, TField* f) const;
    void notify(int kind);
    bool rowMatches(const Row& r, const std::vector<TField*>& fields,
                    const std::vector<Variant>& values) const;

    std::shared_ptr<DbConnection> conn_;
    std::vector<Row> rows_;
    std::vector<int> visible_;
    int cur_ = -1; // index into visible_
    bool bof_ = true, eof_ = true, found_ = false;
    TDataSetState state_ = dsInactive;
    Row edit_;
    std::vector<bool> changed_;
    bool modified_ = false;
    bool openAfterLoad_ = false;
    std::vector<TField*> fields_;
    std::vector<TField*> persistent_;
    std::vector<TField*> owned_;
    std::string filter_;
    std::unique_ptr<DbFilter> filterExpr_;
    bool filtered_ = false;
    int disabled_ = 0;
    std::vector<TDataSource*> sources_;
    bool cachedUpdates_ = false;
    int64_t nextTempRowid_ = -1;
    // The cached record ApplyUpdates is writing: its fields read it.
    const Row* applying_ = nullptr;
    void CheckCached() const;
    bool revertRow(size_t i);
    // The visible rows chosen again, the cursor kept in them, controls told.
    void reshow();
    void writeRow(const Row& r, Cached kind, const std::vector<bool>& changed);
    std::vector<std::string> splitNames(const std::string& names) const;
    // The search key and range buffers (state dsSetKey).
    std::vector<DbCell>* keyBuf_ = nullptr;
    virtual bool rowInRange(const Row&) const { return true; }
    friend class TField;
    friend class TDataLink;
    friend class TDataSource;
    friend class TDatabase;
};

class TDBDataSet : public TDataSet {
    K_DECLARE_CLASS(TDBDataSet)
public:
    explicit TDBDataSet(TComponent* owner) : TDataSet(owner) {}
    std::string DatabaseName;
    TDatabase* Database() const { return TDatabase::Find(DatabaseName); }

protected:
    std::shared_ptr<DbConnection> OpenConnection() override { return OpenDatabase(DatabaseName); }
};

class TTable : public TDBDataSet {
    K_DECLARE_CLASS(TTable)
public:
    explicit TTable(TComponent* owner);
    ~TTable() override;
    TUpdateMode UpdateMode = upWhereAll;
    std::string IndexName;
    bool KeyExclusive = false;
    // 0: every index field given in the key buffer.
    int KeyFieldCount = 0;
    // Key buffer: fields written between SetKey and GotoKey fill the key.
    void SetKey();
    void EditKey();
    bool GotoKey();
    void GotoNearest();
    void SetRangeStart();
    void SetRangeEnd();
    void EditRangeStart();
    void EditRangeEnd();
    void ApplyRange();
    void CancelRange();
    void SetRange(const std::vector<Variant>& start, const std::vector<Variant>& end);
    void GotoCurrent(TTable* other);
    void GetIndexNames(TStrings& list);
    // Master-detail: the detail shows the rows whose leading index fields
    // equal the master's MasterFields, following the master's moves.
    TDataSource* MasterSource() const { return masterSource_; }
    void SetMasterSource(TDataSource* ds);
    std::string MasterFields() const { return masterFields_; }
    void SetMasterFields(const std::string& f);
    TDataSource* DataSource() const override { return masterSource_; }
    void Loaded() override;
    std::string TableName;
    // "a;b": the order of the rows and the key fields.
    std::string IndexFieldNames;
    bool ReadOnly = false;
    bool Exists();
    void EmptyTable();
    void DeleteTable();
    // Key search on the index fields (the primary key without IndexFieldNames),
    // in the binary order of the stored values.
    bool FindKey(const std::vector<Variant>& values);
    void FindNearest(const std::vector<Variant>& values);

protected:
    std::string SelectSql(DbConnection& conn, std::vector<DbCell>& values) override;
    bool HasRowid() const override { return true; }
    std::string UpdateTable() const override;
    TUpdateMode WhereMode() const override { return UpdateMode; }
    std::vector<TField*> keyFields(size_t count) const;
    std::vector<TField*> allKeyFields() const;
    bool rowInRange(const Row& r) const override;
    void AfterOpen() override;
    bool masterNow(std::vector<DbCell>& values) const;
    void enterKeyState(std::vector<DbCell>& buf, bool clear);
    void leaveKeyState();
    void masterChanged();
    std::vector<DbCell> key_, rangeStart_, rangeEnd_, appliedStart_, appliedEnd_;
    bool ranged_ = false;
    TDataSource* masterSource_ = nullptr;
    std::string masterFields_;
    std::vector<DbCell> masterValues_;
    bool masterOn_ = false;
    class MasterLink;
    std::unique_ptr<MasterLink> masterLink_;
    friend class TField;
    friend class TBatchMove;
};

class TQuery : public TDBDataSet {
    K_DECLARE_CLASS(TQuery)
public:
    explicit TQuery(TComponent* owner);
    // Changing it closes the query and, with ParamCheck, rebuilds Params.
    TStringList SQL;
    TParams Params;
    bool ParamCheck = true;
    bool RequestLive = false;
    bool UniDirectional = false;
    bool Constrained = false;
    bool Prepared = false;
    TUpdateMode UpdateMode = upWhereAll;
    ~TQuery() override;
    // Unbound parameters take the like-named fields of this source's record;
    // an open query reads its rows again when that record changes.
    TDataSource* ParamSource() const;
    void SetParamSource(TDataSource* ds);
    TDataSource* DataSource() const override { return ParamSource(); }
    // The statement as sent: each parameter replaced by "?".
    std::string Text() const;
    int RowsAffected() const { return rowsAffected_; }
    int ParamCount() const { return Params.Count(); }
    TParam* ParamByName(std::string_view name) const { return Params.ParamByName(name); }
    void ExecSQL();
    void Prepare() {}
    void UnPrepare() {}

protected:
    // With RequestLive, a SELECT of plain columns of one table is read with
    // its rowids and edited through that table; any other stays read-only.
    std::string SelectSql(DbConnection& conn, std::vector<DbCell>& values) override;
    bool HasRowid() const override { return !liveTable_.empty(); }
    std::string UpdateTable() const override { return liveTable_; }
    TUpdateMode WhereMode() const override { return UpdateMode; }
    std::string liveTable_;
    std::vector<DbCell> boundValues(const ScannedSql& s) const;
    void sqlChanged();
    void masterChanged();
    std::vector<DbCell> masterCells() const;
    int rowsAffected_ = -1;
    class ParamLink;
    std::unique_ptr<ParamLink> paramLink_;
    std::vector<DbCell> masterValues_;
};

// Kept so that form files naming one load; SQLite has no stored procedures,
// so opening or running one is an error.
class TStoredProc : public TDBDataSet {
    K_DECLARE_CLASS(TStoredProc)
public:
    explicit TStoredProc(TComponent* owner) : TDBDataSet(owner) {}
    std::string StoredProcName;
    TParams Params;
    void ExecProc();

protected:
    std::string SelectSql(DbConnection& conn, std::vector<DbCell>& values) override;
};

// Told of a data set's changes through its data source.
class TDataLink {
public:
    TDataLink();
    virtual ~TDataLink();
    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* ds);
    TDataSet* DataSet() const;
    bool Active() const;
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}
    virtual void RecordChanged(TField*) {}

private:
    friend class TDataSource;
    TDataSource* source_ = nullptr;
};

class TDataSource : public TComponent {
    K_DECLARE_CLASS(TDataSource)
public:
    explicit TDataSource(TComponent* owner);
    ~TDataSource() override;
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds);
    bool Enabled = true;
    bool AutoEdit = true;
    TDataSetState State() const;
    TNotifyEvent OnDataChange;
    TNotifyEvent OnStateChange;
    void Edit();

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    friend class TDataSet;
    friend class TDataLink;
    void changed(int kind);
    TDataSet* dataSet_ = nullptr;
    std::vector<TDataLink*> links_;
};

enum TBatchMode { batAppend, batUpdate, batAppendUpdate, batDelete, batCopy };

// Moves rows from a data set into a table. Stored values pass unchanged.
class TBatchMove : public TComponent {
    K_DECLARE_CLASS(TBatchMove)
public:
    explicit TBatchMove(TComponent* owner);
    TDataSet* Source = nullptr;
    TTable* Destination = nullptr;
    TBatchMode Mode = batAppend;
    // "Dest=Source" or "Name" per line; empty maps by name.
    TStringList Mappings;
    int RecordCount = 0;
    int CommitCount = 0;
    bool AbortOnKeyViol = true;
    bool AbortOnProblem = true;
    bool Transliterate = true;
    std::string ChangedTableName, KeyViolTableName, ProblemTableName;
    int MovedCount() const { return moved_; }
    int KeyViolCount() const { return keyViol_; }
    int ProblemCount() const { return problem_; }
    int ChangedCount() const { return changed_; }
    void Execute();

private:
    int moved_ = 0, keyViol_ = 0, problem_ = 0, changed_ = 0;
};

enum TUpdateKind { ukModify, ukInsert, ukDelete };

// Statements that apply one record's change, with ":Field" for the new and
// ":OLD_Field" for the stored value.
class TUpdateSQL : public TComponent {
    K_DECLARE_CLASS(TUpdateSQL)
public:
    explicit TUpdateSQL(TComponent* owner);
    TDataSet* DataSet = nullptr;
    TStringList ModifySQL, InsertSQL, DeleteSQL;
    TStringList& SQL(TUpdateKind kind);
    void SetParams(TUpdateKind kind);
    void ExecSQL(TUpdateKind kind);
    void Apply(TUpdateKind kind);
    TParams& Query(TUpdateKind kind) { return params_[kind]; }

private:
    TParams params_[3];
};
