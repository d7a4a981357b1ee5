// The main window's script component: HalComp1 runs the start-up script, the
// "/s" command and the other scripts of the main window.
#include "script/bindings/ClassBindings.h"
#include "script/bindings/HalComp.h"

#include "platform/db/DBTables.h"

#include "shell/forms/MainUnit.h"
#include "shell/forms/ScriptInterface.h"

void TMainForm::buildScripts() {
    // The entry block registered them already; a window made elsewhere (tests)
    // gets them here. Registration happens once.
    RegisterEditorScriptInterface();
    // Scripts reach the documents of the newest main window; a freed one gives
    // them none.
    SetDocumentsProvider([h = Handle()](int index) -> TmwCustomEdit* {
        auto* f = dynamic_cast<TMainForm*>(TObjectHandles::Resolve(h));
        return f ? f->Documents(index) : nullptr;
    });
    HalComp1 = new THalComp(this);
    HalComp1->SetName("HalComp1");
    // A script may free HalComp1 ("HalComp1.Free"): the field is cleared then.
    TrackRef(HalComp1);
    if (!Query1) {
        // Live, since the group edits the rows it reads.
        Query1 = new TQuery(this);
        Query1->SetName("Query1");
        Query1->RequestLive = true;
        TrackRef(Query1);
    }
}

std::string TMainForm::RunScript(const std::string& script) {
    if (!HalComp1) buildScripts();
    TStringList lines;
    lines.SetText(script);
    HalComp1->SetScript(&lines);
    const Variant result = HalComp1->Execute();
    // An empty result (or an object reference) reads as no text.
    return result.VType() == varEmpty ? std::string() : VarToStr(result);
}
