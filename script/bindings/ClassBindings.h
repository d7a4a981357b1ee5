#pragma once
// The class-library binding units: h_class (persistent objects, string lists,
// components), h_contr (controls), h_forms (forms, screen, application),
// h_stdct (standard controls and the editor control), h_dlg (dialogs and the
// message routines) and h_exct (shapes, images, panels, timers, notebooks,
// headers, radio groups). RegisterScriptRoutines calls them all.
#include "script/engine/Engine.h"

#include <functional>

class TmwCustomEdit;

void RegisterHClass(THalEngine& engine);
void RegisterHContr(THalEngine& engine);
void RegisterHForms(THalEngine& engine);
void RegisterHStdCt(THalEngine& engine);
void RegisterHDlg(THalEngine& engine);
void RegisterHExCt(THalEngine& engine);
// h_db: databases, data sets, fields and data sources.
void RegisterHDb(THalEngine& engine);
// h_dbct: the data-aware controls.
void RegisterHDbCt(THalEngine& engine);
// h_dbtab: tables, queries, parameters, batch moves and update objects.
void RegisterHDbTab(THalEngine& engine);

// What "Documents(i)" answers: the main window sets it at start-up; unset,
// the routine is a script error.
using TDocumentsProvider = std::function<TmwCustomEdit*(int index)>;
void SetDocumentsProvider(TDocumentsProvider provider);
