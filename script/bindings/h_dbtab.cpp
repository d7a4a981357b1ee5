// h_dbtab: tables, queries, parameters, batch moves and update objects.
#include "platform/db/DBTables.h"
#include "script/bindings/BindingKit.h"
#include "script/bindings/ClassBindings.h"

using namespace hbind;

namespace {

const uint8_t V = pkValue, A = pkOpenArray;

TParams& paramsOf(TQuery& q) { return q.Params; }

void registerQuery(TFunList& r) {
    Create<TQuery>(r, "TQUERY.CREATE");
    Keys<TQuery> q(r, "TQUERY");
    q.Property("ROWSAFFECTED", [](TQuery& o) { return Out(o.RowsAffected()); });
    q.Property("PARAMCHECK", [](TQuery& o) { return Out(o.ParamCheck); },
               [](TQuery& o, const Variant& v) { o.ParamCheck = v.AsBoolean(); });
    q.Property("REQUESTLIVE", [](TQuery& o) { return Out(o.RequestLive); },
               [](TQuery& o, const Variant& v) { o.RequestLive = v.AsBoolean(); });
    q.Property("PARAMCOUNT", [](TQuery& o) { return Out(o.ParamCount()); });
    q.Procedure("EXECSQL", [](TQuery& o, THalArgs&) { o.ExecSQL(); });
    q.Procedure("PREPARE", [](TQuery& o, THalArgs&) { o.Prepared = true; });
    q.Procedure("UNPREPARE", [](TQuery& o, THalArgs&) { o.Prepared = false; });
    q.Func("PARAMBYNAME", [](TQuery& o, THalArgs& a) { return Out(o.ParamByName(a[0].AsString())); }, {V});
    q.Property("PREPARED", [](TQuery& o) { return Out(o.Prepared); },
               [](TQuery& o, const Variant& v) { o.Prepared = v.AsBoolean(); });
    q.Property("LOCAL", [](TQuery&) { return Out(true); });
    q.Property("CONSTRAINED", [](TQuery& o) { return Out(o.Constrained); },
               [](TQuery& o, const Variant& v) { o.Constrained = v.AsBoolean(); });
    q.Property("DATASOURCE", [](TQuery& o) { return Out(o.ParamSource()); },
               [](TQuery& o, const Variant& v) { o.SetParamSource(Arg<TDataSource>(v)); });
    q.Property("UPDATEOBJECT", [](TQuery& o) { return Out(o.UpdateObject); },
               [](TQuery& o, const Variant& v) { o.UpdateObject = Arg<TUpdateSQL>(v); });
    q.Property("UNIDIRECTIONAL", [](TQuery& o) { return Out(o.UniDirectional); },
               [](TQuery& o, const Variant& v) { o.UniDirectional = v.AsBoolean(); });
    q.Property("UPDATEMODE", [](TQuery& o) { return Out(o.UpdateMode); },
               [](TQuery& o, const Variant& v) { o.UpdateMode = TUpdateMode(Ordinal(v, 3)); });
    q.Property("SQL", [](TQuery& o) { return Part(&o.SQL); },
               [](TQuery& o, const Variant& v) { CopyStrings(o.SQL, v); });
    q.Property("TEXT", [](TQuery& o) { return Out(o.Text()); });
    q.Func("PARAMS",
           [](TQuery& o, THalArgs& a) {
               const int i = a[0].AsInteger();
               if (i < 0 || i >= o.ParamCount())
                   throw EListError("List index out of bounds (" + std::to_string(i) + ")");
               return Part(paramsOf(o).Items(i));
           },
           {V});
}

std::vector<Variant> keyList(const Variant& v) { return OpenArray(v); }

void registerTable(TFunList& r) {
    Create<TTable>(r, "TTABLE.CREATE");
    Keys<TTable> t(r, "TTABLE");
    t.Func("BATCHMOVE",
           [](TTable& o, THalArgs& a) {
               TBatchMove bm(nullptr);
               bm.Source = NonNil<TDataSet>(a[0]);
               bm.Destination = &o;
               bm.Mode = TBatchMode(Ordinal(a[1], 5));
               bm.Execute();
               return Out(bm.MovedCount());
           },
           {V, V});
    auto proc = [&t](const char* name, void (TTable::*m)()) {
        t.Procedure(name, [m](TTable& o, THalArgs&) { (o.*m)(); });
    };
    proc("APPLYRANGE", &TTable::ApplyRange);
    proc("CANCELRANGE", &TTable::CancelRange);
    proc("EDITKEY", &TTable::EditKey);
    proc("EDITRANGEEND", &TTable::EditRangeEnd);
    proc("EDITRANGESTART", &TTable::EditRangeStart);
    t.Func("GOTOKEY", [](TTable& o, THalArgs&) { return Out(o.GotoKey()); });
    proc("GOTONEAREST", &TTable::GotoNearest);
    proc("SETRANGEEND", &TTable::SetRangeEnd);
    proc("SETRANGESTART", &TTable::SetRangeStart);
    proc("SETKEY", &TTable::SetKey);
    t.Property("KEYEXCLUSIVE", [](TTable& o) { return Out(o.KeyExclusive); },
               [](TTable& o, const Variant& v) { o.KeyExclusive = v.AsBoolean(); });
    t.Property("KEYFIELDCOUNT", [](TTable& o) { return Out(o.KeyFieldCount); },
               [](TTable& o, const Variant& v) { o.KeyFieldCount = v.AsInteger(); });
    t.Property("READONLY", [](TTable& o) { return Out(o.ReadOnly); },
               [](TTable& o, const Variant& v) { o.ReadOnly = v.AsBoolean(); });
    t.Property("TABLENAME", [](TTable& o) { return Out(o.TableName); },
               [](TTable& o, const Variant& v) {
                   if (o.Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
                   o.TableName = v.AsString();
               });
    t.Property("MASTERFIELDS", [](TTable& o) { return Out(o.MasterFields()); },
               [](TTable& o, const Variant& v) { o.SetMasterFields(v.AsString()); });
    t.Property("UPDATEMODE", [](TTable& o) { return Out(o.UpdateMode); },
               [](TTable& o, const Variant& v) { o.UpdateMode = TUpdateMode(Ordinal(v, 3)); });
    t.Property("UPDATEOBJECT", [](TTable& o) { return Out(o.UpdateObject); },
               [](TTable& o, const Variant& v) { o.UpdateObject = Arg<TUpdateSQL>(v); });
    t.Property("MASTERSOURCE", [](TTable& o) { return Out(o.MasterSource()); },
               [](TTable& o, const Variant& v) { o.SetMasterSource(Arg<TDataSource>(v)); });
    t.Procedure("GOTOCURRENT", [](TTable& o, THalArgs& a) { o.GotoCurrent(NonNil<TTable>(a[0])); }, {V});
    t.Property("INDEXNAME", [](TTable& o) { return Out(o.IndexName); },
               [](TTable& o, const Variant& v) { o.IndexName = v.AsString(); });
    t.Property("INDEXFIELDNAMES", [](TTable& o) { return Out(o.IndexFieldNames); },
               [](TTable& o, const Variant& v) {
                   o.IndexFieldNames = v.AsString();
                   if (o.Active()) o.Refresh();
               });
    t.Procedure("GETINDEXNAMES", [](TTable& o, THalArgs& a) { o.GetIndexNames(*NonNil<TStrings>(a[0])); }, {V});
    t.Func("FINDKEY", [](TTable& o, THalArgs& a) { return Out(o.FindKey(keyList(a[0]))); }, {A});
    t.Procedure("FINDNEAREST", [](TTable& o, THalArgs& a) { o.FindNearest(keyList(a[0])); }, {A});
    t.Procedure("SETRANGE", [](TTable& o, THalArgs& a) { o.SetRange(keyList(a[0]), keyList(a[1])); }, {A, A});
}

TStringList& sqlOf(TUpdateSQL& u, int kind) { return u.SQL(TUpdateKind(kind)); }

void registerUpdateSql(TFunList& r) {
    Create<TUpdateSQL>(r, "TUPDATESQL.CREATE");
    Keys<TUpdateSQL> u(r, "TUPDATESQL");
    u.Procedure("APPLY", [](TUpdateSQL& o, THalArgs& a) { o.Apply(TUpdateKind(Ordinal(a[0], 3))); }, {V});
    u.Procedure("EXECSQL", [](TUpdateSQL& o, THalArgs& a) { o.ExecSQL(TUpdateKind(Ordinal(a[0], 3))); }, {V});
    u.Procedure("SETPARAMS", [](TUpdateSQL& o, THalArgs& a) { o.SetParams(TUpdateKind(Ordinal(a[0], 3))); }, {V});
    u.Property("DATASET", [](TUpdateSQL& o) { return Out(o.DataSet); },
               [](TUpdateSQL& o, const Variant& v) { o.DataSet = Arg<TDataSet>(v); });
    const char* names[] = {"MODIFYSQL", "INSERTSQL", "DELETESQL"};
    for (int k = 0; k < 3; ++k)
        u.Property(names[k], [k](TUpdateSQL& o) { return Part(&sqlOf(o, k)); },
                   [k](TUpdateSQL& o, const Variant& v) { CopyStrings(sqlOf(o, k), v); });
}

void registerBatchMove(TFunList& r) {
    Create<TBatchMove>(r, "TBATCHMOVE.CREATE");
    Keys<TBatchMove> b(r, "TBATCHMOVE");
    b.Procedure("EXECUTE", [](TBatchMove& o, THalArgs&) { o.Execute(); });
    b.Property("CHANGEDCOUNT", [](TBatchMove& o) { return Out(o.ChangedCount()); });
    b.Property("KEYVIOLCOUNT", [](TBatchMove& o) { return Out(o.KeyViolCount()); });
    b.Property("MOVEDCOUNT", [](TBatchMove& o) { return Out(o.MovedCount()); });
    b.Property("PROBLEMCOUNT", [](TBatchMove& o) { return Out(o.ProblemCount()); });
    b.Property("ABORTONKEYVIOL", [](TBatchMove& o) { return Out(o.AbortOnKeyViol); },
               [](TBatchMove& o, const Variant& v) { o.AbortOnKeyViol = v.AsBoolean(); });
    b.Property("ABORTONPROBLEM", [](TBatchMove& o) { return Out(o.AbortOnProblem); },
               [](TBatchMove& o, const Variant& v) { o.AbortOnProblem = v.AsBoolean(); });
    b.Property("COMMITCOUNT", [](TBatchMove& o) { return Out(o.CommitCount); },
               [](TBatchMove& o, const Variant& v) { o.CommitCount = v.AsInteger(); });
    b.Property("CHANGEDTABLENAME", [](TBatchMove& o) { return Out(o.ChangedTableName); },
               [](TBatchMove& o, const Variant& v) { o.ChangedTableName = v.AsString(); });
    b.Property("DESTINATION", [](TBatchMove& o) { return Out(o.Destination); },
               [](TBatchMove& o, const Variant& v) { o.Destination = Arg<TTable>(v); });
    b.Property("KEYVIOLTABLENAME", [](TBatchMove& o) { return Out(o.KeyViolTableName); },
               [](TBatchMove& o, const Variant& v) { o.KeyViolTableName = v.AsString(); });
    b.Property("MAPPINGS", [](TBatchMove& o) { return Part(&o.Mappings); },
               [](TBatchMove& o, const Variant& v) { CopyStrings(o.Mappings, v); });
    b.Property("MODE", [](TBatchMove& o) { return Out(o.Mode); },
               [](TBatchMove& o, const Variant& v) { o.Mode = TBatchMode(Ordinal(v, 5)); });
    b.Property("PROBLEMTABLENAME", [](TBatchMove& o) { return Out(o.ProblemTableName); },
               [](TBatchMove& o, const Variant& v) { o.ProblemTableName = v.AsString(); });
    b.Property("RECORDCOUNT", [](TBatchMove& o) { return Out(o.RecordCount); },
               [](TBatchMove& o, const Variant& v) { o.RecordCount = v.AsInteger(); });
    b.Property("SOURCE", [](TBatchMove& o) { return Out(o.Source); },
               [](TBatchMove& o, const Variant& v) { o.Source = Arg<TDataSet>(v); });
    b.Property("TRANSLITERATE", [](TBatchMove& o) { return Out(o.Transliterate); },
               [](TBatchMove& o, const Variant& v) { o.Transliterate = v.AsBoolean(); });
}

void registerParam(TFunList& r) {
    r.RegisterFunction("TPARAM.CREATE",
                       [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                           TParams* list = Arg<TParams>(a[0]);
                           const auto kind = TParamType(Ordinal(a[1], 5));
                           if (list) {
                               res = Out(static_cast<const TObject*>(list->CreateParam(ftUnknown, "", kind)));
                               return;
                           }
                           auto* p = new TParam(nullptr);
                           p->ParamType = kind;
                           res = Out(static_cast<const TObject*>(p));
                       },
                       {V, V});
    Keys<TParam> p(r, "TPARAM");
    p.Procedure("ASSIGN",
                [](TParam& o, THalArgs& a) {
                    TParam* src = NonNil<TParam>(a[0]);
                    o.Name = src->Name;
                    o.DataType = src->DataType;
                    o.ParamType = src->ParamType;
                    o.SetValue(src->Value());
                    o.Bound = src->Bound;
                },
                {V});
    p.Procedure("ASSIGNFIELD",
                [](TParam& o, THalArgs& a) {
                    TField* f = NonNil<TField>(a[0]);
                    o.Name = f->FieldName;
                    o.DataType = f->DataType();
                    o.SetValue(f->Value());
                },
                {V});
    p.Procedure("ASSIGNFIELDVALUE",
                [](TParam& o, THalArgs& a) {
                    TField* f = NonNil<TField>(a[0]);
                    o.DataType = f->DataType();
                    o.SetValue(a[1]);
                },
                {V, V});
    p.Procedure("CLEAR", [](TParam& o, THalArgs&) { o.Clear(); });
    p.Func("GETDATASIZE", [](TParam& o, THalArgs&) {
        switch (o.DataType) {
        case ftString: case ftMemo: return Out(int(o.AsString().size()) + 1);
        case ftSmallint: case ftWord: case ftBoolean: return Out(2);
        case ftInteger: case ftAutoInc: case ftDate: case ftTime: return Out(4);
        case ftFloat: case ftCurrency: case ftDateTime: return Out(8);
        case ftBCD: return Out(34);
        default: return Out(int(o.AsString().size()));
        }
    });
    auto dateOf = [](TParam& o) { return Variant::Date(o.IsNull() ? 0 : o.Value().AsDouble()); };
    p.Property("ASBCD", [](TParam& o) { return Variant::Currency(o.AsFloat()); },
               [](TParam& o, const Variant& v) {
                   o.SetAsCurrency(v.AsDouble());
                   o.DataType = ftBCD;
               });
    p.Property("ASBOOLEAN", [](TParam& o) { return Out(o.AsBoolean()); },
               [](TParam& o, const Variant& v) { o.SetAsBoolean(v.AsBoolean()); });
    p.Property("ASCURRENCY", [](TParam& o) { return Variant::Currency(o.AsFloat()); },
               [](TParam& o, const Variant& v) { o.SetAsCurrency(v.AsDouble()); });
    p.Property("ASDATE", dateOf, [](TParam& o, const Variant& v) { o.SetAsDate(v.AsDouble()); });
    p.Property("ASDATETIME", dateOf, [](TParam& o, const Variant& v) { o.SetAsDateTime(v.AsDouble()); });
    p.Property("ASFLOAT", [](TParam& o) { return Variant(o.AsFloat()); },
               [](TParam& o, const Variant& v) { o.SetAsFloat(v.AsDouble()); });
    p.Property("ASINTEGER", [](TParam& o) { return Out(o.AsInteger()); },
               [](TParam& o, const Variant& v) { o.SetAsInteger(v.AsInteger()); });
    p.Property("ASSMALLINT", [](TParam& o) { return Out(o.AsInteger()); },
               [](TParam& o, const Variant& v) {
                   o.SetAsInteger(v.AsInteger());
                   o.DataType = ftSmallint;
               });
    p.Property("ASSTRING", [](TParam& o) { return Out(o.AsString()); },
               [](TParam& o, const Variant& v) { o.SetAsString(v.AsString()); });
    p.Property("ASTIME", dateOf, [](TParam& o, const Variant& v) {
        o.SetAsDateTime(v.AsDouble());
        o.DataType = ftTime;
    });
    p.Property("ASWORD", [](TParam& o) { return Out(o.AsInteger()); },
               [](TParam& o, const Variant& v) {
                   o.SetAsInteger(v.AsInteger());
                   o.DataType = ftWord;
               });
    p.Property("BOUND", [](TParam& o) { return Out(o.Bound); },
               [](TParam& o, const Variant& v) { o.Bound = v.AsBoolean(); });
    p.Property("DATATYPE", [](TParam& o) { return Out(o.DataType); },
               [](TParam& o, const Variant& v) { o.DataType = TFieldType(Ordinal(v, 22)); });
    p.Property("ISNULL", [](TParam& o) { return Out(o.IsNull()); });
    p.Property("NAME", [](TParam& o) { return Out(o.Name); },
               [](TParam& o, const Variant& v) { o.Name = v.AsString(); });
    p.Property("PARAMTYPE", [](TParam& o) { return Out(o.ParamType); },
               [](TParam& o, const Variant& v) { o.ParamType = TParamType(Ordinal(v, 5)); });
    p.Property("TEXT", [](TParam& o) { return Out(o.AsString()); },
               [](TParam& o, const Variant& v) { o.SetAsString(v.AsString()); });
    p.Property("VALUE", [](TParam& o) { return o.Value(); },
               [](TParam& o, const Variant& v) { o.SetValue(v); });
}

void copyParam(TParam& to, const TParam& from) {
    to.Name = from.Name;
    to.DataType = from.DataType;
    to.ParamType = from.ParamType;
    to.SetValue(from.Value());
    to.Bound = from.Bound;
}

void registerParams(TFunList& r) {
    r.RegisterFunction("TPARAMS.CREATE", [](THalObjectRef, const std::string&, THalArgs&, Variant& res) {
        res = Out(static_cast<const TObject*>(new TParams));
    });
    Keys<TParams> p(r, "TPARAMS");
    p.Procedure("ASSIGN",
                [](TParams& o, THalArgs& a) {
                    TParams* src = NonNil<TParams>(a[0]);
                    if (src == &o) return;
                    o.Clear();
                    for (int i = 0; i < src->Count(); ++i)
                        copyParam(*o.CreateParam(ftUnknown, "", ptUnknown), *src->Items(i));
                },
                {V});
    p.Procedure("ASSIGNVALUES",
                [](TParams& o, THalArgs& a) {
                    TParams* src = NonNil<TParams>(a[0]);
                    for (int i = 0; i < src->Count(); ++i)
                        if (TParam* to = o.FindParam(src->Items(i)->Name)) {
                            to->DataType = src->Items(i)->DataType;
                            to->SetValue(src->Items(i)->Value());
                        }
                },
                {V});
    // The list takes a copy: an item belongs to one list only.
    p.Procedure("ADDPARAM",
                [](TParams& o, THalArgs& a) {
                    copyParam(*o.CreateParam(ftUnknown, "", ptUnknown), *NonNil<TParam>(a[0]));
                },
                {V});
    p.Procedure("REMOVEPARAM",
                [](TParams& o, THalArgs& a) {
                    TParam* x = NonNil<TParam>(a[0]);
                    for (int i = 0; i < o.Count(); ++i)
                        if (o.Items(i) == x) {
                            o.Delete(i);
                            return;
                        }
                },
                {V});
    p.Func("CREATEPARAM",
           [](TParams& o, THalArgs& a) {
               return Part(o.CreateParam(TFieldType(Ordinal(a[0], 22)), a[1].AsString(),
                                         TParamType(Ordinal(a[2], 5))));
           },
           {V, V, V});
    p.Func("COUNT", [](TParams& o, THalArgs&) { return Out(o.Count()); });
    p.Procedure("CLEAR", [](TParams& o, THalArgs&) { o.Clear(); });
    p.Procedure("GETPARAMLIST",
                [](TParams& o, THalArgs& a) {
                    TStrings* list = NonNil<TStrings>(a[0]);
                    std::string names = a[1].AsString();
                    size_t start = 0;
                    while (start <= names.size()) {
                        size_t e = names.find(';', start);
                        if (e == std::string::npos) e = names.size();
                        std::string n = names.substr(start, e - start);
                        if (!n.empty()) list->AddObject(n, o.ParamByName(n));
                        start = e + 1;
                    }
                },
                {V, V});
    p.Func("ISEQUAL",
           [](TParams& o, THalArgs& a) {
               TParams* x = NonNil<TParams>(a[0]);
               if (x->Count() != o.Count()) return Out(false);
               for (int i = 0; i < o.Count(); ++i) {
                   TParam* p1 = o.Items(i);
                   TParam* p2 = x->Items(i);
                   if (p1->Name != p2->Name || p1->DataType != p2->DataType || p1->ParamType != p2->ParamType ||
                       p1->IsNull() != p2->IsNull() ||
                       (!p1->IsNull() && VarCompare(p1->Value(), p2->Value()) != vrEqual))
                       return Out(false);
               }
               return Out(true);
           },
           {V});
    p.Func("PARAMBYNAME", [](TParams& o, THalArgs& a) { return Part(o.ParamByName(a[0].AsString())); }, {V});
}

} // namespace

void RegisterHDbTab(THalEngine& engine) {
    TResConstList& k = engine.Constants();
    auto consts = [&k](std::initializer_list<std::pair<const char*, int>> list) {
        for (auto& [name, value] : list) k.RegisterConst(name, Variant(value));
    };
    consts({{"upWhereAll", 0}, {"upWhereChanged", 1}, {"upWhereKeyOnly", 2}});
    consts({{"batAppend", 0}, {"batUpdate", 1}, {"batAppendUpdate", 2}, {"batDelete", 3}, {"batCopy", 4}});
    consts({{"ixPrimary", 0}, {"ixUnique", 1}, {"ixDescending", 2}, {"ixCaseInsensitive", 3},
            {"ixExpression", 4}});
    consts({{"ltReadLock", 0}, {"ltWriteLock", 1}});
    consts({{"ttDefault", 0}, {"ttParadox", 1}, {"ttDBase", 2}, {"ttASCII", 4}});
    consts({{"ukModify", 0}, {"ukInsert", 1}, {"ukDelete", 2}});
    consts({{"ptUnknown", 0}, {"ptInput", 1}, {"ptOutput", 2}, {"ptInputOutput", 3}, {"ptResult", 4}});
    // The batch modes are entered a second time, as the original unit does; the list keeps one each.
    consts({{"batAppend", 0}, {"batUpdate", 1}, {"batAppendUpdate", 2}, {"batDelete", 3}, {"batCopy", 4}});

    TFunList& r = engine.Routines();
    registerQuery(r);
    registerTable(r);
    registerUpdateSql(r);
    registerBatchMove(r);
    registerParam(r);
    registerParams(r);

    EnterClasses(engine.Classes(),
                 {&TQuery::StaticClassInfo(), &TTable::StaticClassInfo(), &TUpdateSQL::StaticClassInfo(),
                  &TBatchMove::StaticClassInfo(), &TParams::StaticClassInfo(), &TParam::StaticClassInfo(),
                  &TCollectionItem::StaticClassInfo(), &TStoredProc::StaticClassInfo()});
}
