// h_db: databases, data sets, fields and data sources.
#include "platform/db/DBTables.h"
#include "script/bindings/BindingKit.h"
#include "script/bindings/ClassBindings.h"

using namespace hbind;

namespace {

const uint8_t V = pkValue, A = pkOpenArray;

void registerDatabase(TFunList& r) {
    Keys<TDatabase> d(r, "TDATABASE");
    d.Procedure("CLOSE", [](TDatabase& o, THalArgs&) { o.Close(); });
    d.Procedure("CLOSEDATASETS", [](TDatabase& o, THalArgs&) { o.CloseDataSets(); });
    d.Procedure("COMMIT", [](TDatabase& o, THalArgs&) { o.Commit(); });
    d.Procedure("OPEN", [](TDatabase& o, THalArgs&) { o.Open(); });
    d.Procedure("ROLLBACK", [](TDatabase& o, THalArgs&) { o.Rollback(); });
    d.Procedure("STARTTRANSACTION", [](TDatabase& o, THalArgs&) { o.StartTransaction(); });
    d.Property("DATASETCOUNT", [](TDatabase& o) { return Out(o.DataSetCount()); });
    d.Property("ISSQLBASED", [](TDatabase& o) { return Out(o.IsSQLBased()); });
    d.Property("INTRANSACTION", [](TDatabase& o) { return Out(o.InTransaction()); });
    d.Property("TEMPORARY", [](TDatabase& o) { return Out(o.Temporary); },
               [](TDatabase& o, const Variant& v) { o.Temporary = v.AsBoolean(); });
    d.Property("ALIASNAME", [](TDatabase& o) { return Out(o.AliasName); },
               [](TDatabase& o, const Variant& v) { o.AliasName = v.AsString(); });
    d.Property("CONNECTED", [](TDatabase& o) { return Out(o.Connected()); },
               [](TDatabase& o, const Variant& v) { o.SetConnected(v.AsBoolean()); });
    d.Property("DATABASENAME", [](TDatabase& o) { return Out(o.DatabaseName()); },
               [](TDatabase& o, const Variant& v) { o.SetDatabaseName(v.AsString()); });
    d.Property("DRIVERNAME", [](TDatabase& o) { return Out(o.DriverName); },
               [](TDatabase& o, const Variant& v) { o.DriverName = v.AsString(); });
    d.Property("KEEPCONNECTION", [](TDatabase& o) { return Out(o.KeepConnection); },
               [](TDatabase& o, const Variant& v) { o.KeepConnection = v.AsBoolean(); });
    // Stored only: nothing ever prompts.
    d.Property("LOGINPROMPT", [](TDatabase& o) { return Out(o.LoginPrompt); },
               [](TDatabase& o, const Variant& v) { o.LoginPrompt = v.AsBoolean(); });
    d.Property("PARAMS", [](TDatabase& o) { return Part(&o.Params); },
               [](TDatabase& o, const Variant& v) { CopyStrings(o.Params, v); });
    d.Property("SESSIONNAME", [](TDatabase& o) { return Out(o.SessionName); },
               [](TDatabase& o, const Variant& v) { o.SessionName = v.AsString(); });
}

void registerDataSet(TFunList& r) {
    Keys<TDataSet> d(r, "TDATASET");
    auto proc = [&d](const char* name, void (TDataSet::*m)()) {
        d.Procedure(name, [m](TDataSet& o, THalArgs&) { (o.*m)(); });
    };
    auto find = [&d](const char* name, bool (TDataSet::*m)()) {
        d.Func(name, [m](TDataSet& o, THalArgs&) { return Out((o.*m)()); });
    };
    proc("APPEND", &TDataSet::Append);
    d.Procedure("APPENDRECORD", [](TDataSet& o, THalArgs& a) { o.AppendRecord(OpenArray(a[0])); }, {A});
    proc("CANCEL", &TDataSet::Cancel);
    proc("CHECKBROWSEMODE", &TDataSet::CheckBrowseMode);
    proc("CLEARFIELDS", &TDataSet::ClearFields);
    proc("CLOSE", &TDataSet::Close);
    d.Func("CONTROLSDISABLED", [](TDataSet& o, THalArgs&) { return Out(o.ControlsDisabled()); });
    proc("DELETE", &TDataSet::Delete);
    proc("DISABLECONTROLS", &TDataSet::DisableControls);
    proc("EDIT", &TDataSet::Edit);
    proc("ENABLECONTROLS", &TDataSet::EnableControls);
    // Every row is read on opening.
    d.Procedure("FETCHALL", [](TDataSet& o, THalArgs&) { (void)o.RecordCount(); });
    d.Func("FIELDBYNAME", [](TDataSet& o, THalArgs& a) { return Out(o.FieldByName(a[0].AsString())); }, {V});
    d.Func("FINDFIELD", [](TDataSet& o, THalArgs& a) { return Out(o.FindField(a[0].AsString())); }, {V});
    find("FINDFIRST", &TDataSet::FindFirst);
    find("FINDLAST", &TDataSet::FindLast);
    find("FINDNEXT", &TDataSet::FindNext);
    find("FINDPRIOR", &TDataSet::FindPrior);
    proc("FIRST", &TDataSet::First);
    d.Procedure("GETFIELDNAMES", [](TDataSet& o, THalArgs& a) { o.GetFieldNames(*NonNil<TStrings>(a[0])); }, {V});
    proc("INSERT", &TDataSet::Insert);
    d.Procedure("INSERTRECORD", [](TDataSet& o, THalArgs& a) { o.InsertRecord(OpenArray(a[0])); }, {A});
    proc("LAST", &TDataSet::Last);
    // The third argument (options) is not read.
    d.Func("LOCATE", [](TDataSet& o, THalArgs& a) { return Out(o.Locate(a[0].AsString(), a[1])); }, {V, V, V});
    d.Func("LOOKUP",
           [](TDataSet& o, THalArgs& a) { return o.Lookup(a[0].AsString(), a[1], a[2].AsString()); },
           {V, V, V});
    d.Func("MOVEBY", [](TDataSet& o, THalArgs& a) { return Out(o.MoveBy(a[0].AsInteger())); }, {V});
    proc("NEXT", &TDataSet::Next);
    proc("OPEN", &TDataSet::Open);
    proc("POST", &TDataSet::Post);
    proc("PRIOR", &TDataSet::Prior);
    proc("REFRESH", &TDataSet::Refresh);
    d.Procedure("UPDATECURSORPOS", [](TDataSet&, THalArgs&) {});
    d.Procedure("UPDATERECORD", [](TDataSet&, THalArgs&) {});
    proc("APPLYUPDATES", &TDataSet::ApplyUpdates);
    proc("COMMITUPDATES", &TDataSet::CommitUpdates);
    proc("CANCELUPDATES", &TDataSet::CancelUpdates);
    proc("REVERTRECORD", &TDataSet::RevertRecord);
    d.Property("BOF", [](TDataSet& o) { return Out(o.Bof()); });
    d.Property("BOOKMARK", [](TDataSet& o) { return Out(o.Bookmark()); },
               [](TDataSet& o, const Variant& v) { o.GotoBookmark(v.AsString()); });
    d.Property("CANMODIFY", [](TDataSet& o) { return Out(o.CanModify()); });
    d.Property("DATASOURCE", [](TDataSet& o) { return Out(o.DataSource()); });
    d.Property("EOF", [](TDataSet& o) { return Out(o.Eof()); });
    d.Property("FIELDCOUNT", [](TDataSet& o) { return Out(o.FieldCount()); });
    d.Property("FOUND", [](TDataSet& o) { return Out(o.Found()); });
    d.Property("MODIFIED", [](TDataSet& o) { return Out(o.Modified()); });
    d.Property("RECORDCOUNT", [](TDataSet& o) { return Out(o.RecordCount()); });
    d.Property("STATE", [](TDataSet& o) { return Out(o.State()); });
    d.Property("UPDATEOBJECT", [](TDataSet& o) { return Out(o.UpdateObject); },
               [](TDataSet& o, const Variant& v) { o.UpdateObject = Arg<TObject>(v); });
    d.Property("UPDATESPENDING", [](TDataSet& o) { return Out(o.UpdatesPending()); });
    d.Property("ACTIVE", [](TDataSet& o) { return Out(o.Active()); },
               [](TDataSet& o, const Variant& v) { o.SetActive(v.AsBoolean()); });
    d.Property("CACHEDUPDATES", [](TDataSet& o) { return Out(o.CachedUpdates()); },
               [](TDataSet& o, const Variant& v) { o.SetCachedUpdates(v.AsBoolean()); });
    d.Property("FILTER", [](TDataSet& o) { return Out(o.Filter()); },
               [](TDataSet& o, const Variant& v) { o.SetFilter(v.AsString()); });
    d.Property("FILTERED", [](TDataSet& o) { return Out(o.Filtered()); },
               [](TDataSet& o, const Variant& v) { o.SetFiltered(v.AsBoolean()); });

    Keys<TDBDataSet> db(r, "TDBDATASET");
    db.Property("DATABASE", [](TDBDataSet& o) { return Out(o.Database()); });
}

void registerDataSource(TFunList& r) {
    Keys<TDataSource> s(r, "TDATASOURCE");
    s.Procedure("EDIT", [](TDataSource& o, THalArgs&) { o.Edit(); });
    s.Func("ISLINKEDTO",
           [](TDataSource& o, THalArgs& a) {
               TDataSet* ds = Arg<TDataSet>(a[0]);
               return Out(ds && o.DataSet() == ds);
           },
           {V});
    s.Property("AUTOEDIT", [](TDataSource& o) { return Out(o.AutoEdit); },
               [](TDataSource& o, const Variant& v) { o.AutoEdit = v.AsBoolean(); });
    s.Property("DATASET", [](TDataSource& o) { return Out(o.DataSet()); },
               [](TDataSource& o, const Variant& v) { o.SetDataSet(Arg<TDataSet>(v)); });
    s.Property("ENABLED", [](TDataSource& o) { return Out(o.Enabled); },
               [](TDataSource& o, const Variant& v) { o.Enabled = v.AsBoolean(); });
}

void registerField(TFunList& r) {
    Keys<TField> f(r, "TFIELD");
    f.Procedure("CLEAR", [](TField& o, THalArgs&) { o.Clear(); });
    f.Procedure("FOCUSCONTROL", [](TField&, THalArgs&) {});
    f.Property("ASBOOLEAN", [](TField& o) { return Out(o.AsBoolean()); },
               [](TField& o, const Variant& v) { o.SetAsBoolean(v.AsBoolean()); });
    f.Property("ASCURRENCY", [](TField& o) { return Variant::Currency(o.AsFloat()); },
               [](TField& o, const Variant& v) { o.SetValue(Variant::Currency(v.AsDouble())); });
    f.Property("ASDATETIME", [](TField& o) { return Variant::Date(o.AsDateTime()); },
               [](TField& o, const Variant& v) { o.SetAsDateTime(v.AsDouble()); });
    f.Property("ASFLOAT", [](TField& o) { return Variant(o.AsFloat()); },
               [](TField& o, const Variant& v) { o.SetAsFloat(v.AsDouble()); });
    f.Property("ASINTEGER", [](TField& o) { return Out(o.AsInteger()); },
               [](TField& o, const Variant& v) { o.SetAsInteger(v.AsInteger()); });
    f.Property("ASSTRING", [](TField& o) { return Out(o.AsString()); },
               [](TField& o, const Variant& v) { o.SetAsString(v.AsString()); });
    f.Property("ASVARIANT", [](TField& o) { return o.Value(); },
               [](TField& o, const Variant& v) { o.SetValue(v); });
    f.Property("CANMODIFY", [](TField& o) { return Out(o.CanModify()); });
    f.Property("DATASET", [](TField& o) { return Out(o.DataSet()); });
    f.Property("DATASIZE", [](TField& o) { return Out(o.DataSize()); });
    f.Property("DISPLAYNAME", [](TField& o) { return Out(o.DisplayName()); });
    f.Property("DISPLAYTEXT", [](TField& o) { return Out(o.DisplayText()); });
    f.Property("EDITMASK", [](TField& o) { return Out(o.EditMask); },
               [](TField& o, const Variant& v) { o.EditMask = v.AsString(); });
    f.Property("FIELDNO", [](TField& o) { return Out(o.FieldNo()); });
    f.Property("ISINDEXFIELD", [](TField& o) { return Out(o.IsIndexField()); });
    f.Property("ISNULL", [](TField& o) { return Out(o.IsNull()); });
    f.Property("SIZE", [](TField& o) { return Out(o.Size()); },
               [](TField& o, const Variant& v) { o.SetSize(v.AsInteger()); });
    f.Property("TEXT", [](TField& o) { return Out(o.AsString()); },
               [](TField& o, const Variant& v) { o.SetAsString(v.AsString()); });
    f.Property("VALUE", [](TField& o) { return o.Value(); },
               [](TField& o, const Variant& v) { o.SetValue(v); });
    f.Property("NEWVALUE", [](TField& o) { return o.Value(); },
               [](TField& o, const Variant& v) { o.SetValue(v); });
    f.Property("OLDVALUE", [](TField& o) { return o.OldValue(); });
    f.Property("CALCULATED", [](TField& o) { return Out(o.Calculated); },
               [](TField& o, const Variant& v) { o.Calculated = v.AsBoolean(); });
    f.Property("DISPLAYLABEL", [](TField& o) { return Out(o.DisplayName()); },
               [](TField& o, const Variant& v) { o.DisplayLabel = v.AsString(); });
    f.Property("DISPLAYWIDTH", [](TField& o) { return Out(o.DisplayWidth ? o.DisplayWidth : o.Size()); },
               [](TField& o, const Variant& v) { o.DisplayWidth = v.AsInteger(); });
    f.Property("FIELDNAME", [](TField& o) { return Out(o.FieldName); },
               [](TField& o, const Variant& v) { o.FieldName = v.AsString(); });
    f.Property("INDEX", [](TField& o) { return Out(o.Index()); },
               [](TField& o, const Variant& v) { o.SetIndex(v.AsInteger()); });
    f.Property("LOOKUP", [](TField& o) { return Out(o.Lookup); },
               [](TField& o, const Variant& v) { o.Lookup = v.AsBoolean(); });
    f.Property("LOOKUPDATASET", [](TField& o) { return Out(o.LookupDataSet); },
               [](TField& o, const Variant& v) { o.LookupDataSet = Arg<TDataSet>(v); });
    f.Property("LOOKUPKEYFIELDS", [](TField& o) { return Out(o.LookupKeyFields); },
               [](TField& o, const Variant& v) { o.LookupKeyFields = v.AsString(); });
    f.Property("LOOKUPRESULTFIELD", [](TField& o) { return Out(o.LookupResultField); },
               [](TField& o, const Variant& v) { o.LookupResultField = v.AsString(); });
    f.Property("KEYFIELDS", [](TField& o) { return Out(o.KeyFields); },
               [](TField& o, const Variant& v) { o.KeyFields = v.AsString(); });
    f.Property("READONLY", [](TField& o) { return Out(o.ReadOnly); },
               [](TField& o, const Variant& v) { o.ReadOnly = v.AsBoolean(); });
    f.Property("REQUIRED", [](TField& o) { return Out(o.Required); },
               [](TField& o, const Variant& v) { o.Required = v.AsBoolean(); });
    f.Property("VISIBLE", [](TField& o) { return Out(o.Visible); },
               [](TField& o, const Variant& v) { o.Visible = v.AsBoolean(); });
}

} // namespace

void RegisterHDb(THalEngine& engine) {
    // Script forms may hold the database components.
    RegisterDbClasses();
    TResConstList& k = engine.Constants();
    const char* types[] = {"ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord",
                           "ftBoolean", "ftFloat", "ftCurrency", "ftBCD", "ftDate",
                           "ftTime", "ftDateTime", "ftBytes", "ftVarBytes", "ftAutoInc",
                           "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle",
                           "ftDBaseOle", "ftTypedBinary"};
    for (int i = 0; i < 22; ++i) k.RegisterConst(types[i], Variant(i));

    TFunList& r = engine.Routines();
    registerDatabase(r);
    registerDataSet(r);
    registerDataSource(r);
    registerField(r);

    EnterClasses(engine.Classes(),
                 {&TDatabase::StaticClassInfo(), &TDataSource::StaticClassInfo(),
                  &TField::StaticClassInfo(), &TDataSet::StaticClassInfo(),
                  &TDBDataSet::StaticClassInfo(), &TTable::StaticClassInfo(),
                  &TQuery::StaticClassInfo(), &TStringField::StaticClassInfo(),
                  &TIntegerField::StaticClassInfo(), &TSmallintField::StaticClassInfo(),
                  &TWordField::StaticClassInfo(), &TAutoIncField::StaticClassInfo(),
                  &TFloatField::StaticClassInfo(), &TCurrencyField::StaticClassInfo(),
                  &TBCDField::StaticClassInfo(), &TBooleanField::StaticClassInfo(),
                  &TDateField::StaticClassInfo(), &TTimeField::StaticClassInfo(),
                  &TDateTimeField::StaticClassInfo(), &TBlobField::StaticClassInfo(),
                  &TMemoField::StaticClassInfo(), &TGraphicField::StaticClassInfo(),
                  &TBytesField::StaticClassInfo(), &TVarBytesField::StaticClassInfo()});
}
