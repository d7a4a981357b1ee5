// TMainForm's to-do list: the page "Zadania", its tasks and marks, the file
// "Settings/Tasks.def", and opening a task's document at its line.
#include "shell/forms/TodoUnit.h"

#include "platform/os/Paths.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ListView.h"
#include "shell/controls/ImageFiles.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "workspace/TaskFile.h"

using namespace mainform;

namespace {
constexpr int DoneMark = 3;

std::string tasksPath() {
    return ProgramDir() + "Settings/Tasks.def";
}

TListItem* addTask(TListView* list, const std::string& date, const std::string& document,
                   const std::string& line) {
    TListItem* item = list->Items()->Add();
    item->SetCaption("");
    item->SetStateIndex(-1);
    item->SubItems()->Add(date);
    item->SubItems()->Add(document);
    item->SubItems()->Add(line);
    list->SetSelected(item);
    list->EditCaption(item);
    return item;
}
} // namespace

void LoadTaskList(TCustomListView* list, const std::string& fileName) {
    list->Items()->Clear();
    std::string bytes;
    try {
        if (!FileExists(fileName)) return;
        bytes = ReadFileBytes(fileName);
    } catch (const Exception&) {
        return;
    }
    list->Items()->BeginUpdate();
    for (const TTaskRow& t : ParseTasks(bytes)) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(t.caption);
        item->SetStateIndex(t.state);
        for (const std::string& s : t.subItems) item->SubItems()->Add(s);
    }
    list->Items()->EndUpdate();
}

void SaveTaskList(const TCustomListView* list, const std::string& fileName) {
    std::vector<TTaskRow> tasks;
    for (int i = 0; i < list->Items()->Count(); ++i) {
        const TListItem* it = list->Items()->Item(i);
        TTaskRow t{it->StateIndex(), it->Caption(), {}};
        for (int k = 0; k < it->SubItems()->Count(); ++k) t.subItems.push_back((*it->SubItems())[k]);
        tasks.push_back(std::move(t));
    }
    AtomicWriteFile(fileName, TasksText(tasks));
}

void TMainForm::buildTodo() {
    auto* sheet = dynamic_cast<TTabSheet*>(FindComponent("TasksSheet"));
    auto* bar = new TPanel(this);
    bar->SetName("TasksBar");
    bar->SetParent(sheet);
    bar->SetAlign(alTop);
    bar->SetHeight(26);
    bar->SetCaption("");
    bar->SetBevelOuter(bvNone);
    PopupMenu29 = new TPopupMenu(this);
    PopupMenu29->SetName("PopupMenu29");
    const std::pair<const char*, int> priorities[] = {{"Normalny", -1}, {"Wysoki", 1}, {"Niski", 2}};
    for (const auto& [caption, tag] : priorities) {
        auto* m = new TMenuItem(this);
        m->SetName(std::string("Prior") + caption);
        m->SetCaption(caption);
        m->SetTag(tag);
        m->OnClick = [this](TObject* s) { SetPrior(s); };
        PopupMenu29->Items()->Add(m);
    }
    int left = 2;
    auto button = [&](const char* name, const std::string& caption, TNotifyEvent click) {
        auto* b = new TToolbarButton97(this);
        b->SetName(name);
        b->SetParent(bar);
        b->SetCaption(caption);
        b->SetHint(caption);
        b->OnClick = std::move(click);
        b->SetBounds(left, 2, b->PreferredSize().X + 8, 22);
        left += b->Width() + 2;
        return b;
    };
    button("ToolbarButton97155", "Nowe zadanie", [this](TObject* s) { mNoweZadanie(s); });
    button("ToolbarButton97156", pl("Usuń"), [this](TObject* s) { mUsunZad(s); });
    TToolbarButton97* prior = button("ToolbarButton97157", "Ustaw priorytet", nullptr);
    prior->SetDropdownMenu(PopupMenu29);
    prior->SetDropdownAlways(true);
    prior->SetWidth(prior->Width() + 12);
    left += 12;
    button("ToolbarButton97158", "Oznacz jako wykonane",
           [this](TObject* s) { ToolbarButton97158Click(s); });

    ImageList9 = new TImageList(this);
    ImageList9->SetName("ImageList9");
    // Pictures 1 to 3: high priority, low priority, done (0 stays empty).
    FillImageListFromFolder(*ImageList9, ShippedDataDir() + "/Images/ImageList9");
    Zadania = new TListView(this);
    Zadania->SetName("Zadania");
    Zadania->SetParent(sheet);
    Zadania->SetAlign(alClient);
    Zadania->SetViewStyle(vsReport);
    Zadania->SetRowSelect(true);
    Zadania->SetReadOnly(false);
    Zadania->SetStateImages(ImageList9);
    for (const auto& [caption, width] :
         std::vector<std::pair<std::string, int>>{{pl("Treść"), 300}, {"Data", 80}, {"Dokument", 250}, {"Linia", 50}}) {
        TListColumn* c = Zadania->Columns()->Add();
        c->SetCaption(caption);
        c->SetWidth(width);
    }
    BindSortedList(Zadania, false);
    // Captions are edited in place; any text is a task's text.
    Zadania->OnEdited = [](TObject*, TListItem*, std::string&) {};
    Zadania->OnDblClick = [this](TObject* s) { ZadaniaDblClick(s); };
    Zadania->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st, bool& ok) {
        ZadaniaDragOver(s, src, x, y, st, ok);
    };
    Zadania->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) { ZadaniaDragDrop(s, src, x, y); };
    Zadania->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { ZadaniaKeyUp(s, k, sh); };
    if (!TodayText) TodayText = [] { return DateToStr(Date()); };
}

void TMainForm::LoadTasks() {
    LoadTaskList(Zadania, tasksPath());
}

void TMainForm::SaveTasks() {
    ForceDirectories(ProgramDir() + "Settings");
    SaveTaskList(Zadania, tasksPath());
}

void TMainForm::mNoweZadanie(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    PageControl1->SetActivePage(dynamic_cast<TTabSheet*>(FindComponent("TasksSheet")));
    addTask(Zadania, TodayText(), e ? e->Hint() : std::string(), e ? IntToStr(e->CaretY()) : "0");
}

void TMainForm::mUsunZad(TObject*) {
    if (CaptionEditing(Zadania)) return;
    if (TListItem* item = Zadania->Selected()) item->Delete();
}

void TMainForm::SetPrior(TObject* sender) {
    auto* m = dynamic_cast<TMenuItem*>(sender);
    if (TListItem* item = Zadania->Selected(); item && m) {
        item->SetStateIndex(m->Tag());
        Zadania->Invalidate();
    }
}

void TMainForm::ToolbarButton97158Click(TObject*) {
    if (TListItem* item = Zadania->Selected()) {
        item->SetStateIndex(DoneMark);
        Zadania->Invalidate();
    }
}

void TMainForm::ZadaniaDblClick(TObject*) {
    TListItem* item = Zadania->Selected();
    if (!item || item->SubItems()->Count() < 3) return;
    const std::string document = (*item->SubItems())[1];
    if (document.empty() || !FileExists(document)) return;
    PageControl1->SetActivePage(EditorSheet);
    TTabSheet* found = nullptr;
    for (int i = 0; i < Edytor->PageCount(); ++i)
        if (Edytor->Pages(i)->Hint() == document) found = Edytor->Pages(i);
    if (found) {
        Edytor->SetActivePage(found);
        EdytorChange(true);
    } else {
        Otworz(document);
        ShowTabs();
    }
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    e->SetCaretY(StrToIntDef((*item->SubItems())[2], 0));
    if (e->Showing() && e->CanFocus()) e->SetFocus();
}

void TMainForm::ZadaniaDragOver(TObject*, TObject*, int, int, TDragState, bool& accept) {
    accept = true;
}

void TMainForm::ZadaniaDragDrop(TObject*, TObject* source, int, int) {
    if (source != Pliki || !Pliki->Selected() || !Pliki->Selected()->SubItems()->Count()) return;
    PageControl1->SetActivePage(dynamic_cast<TTabSheet*>(FindComponent("TasksSheet")));
    addTask(Zadania, TodayText(), (*Pliki->Selected()->SubItems())[0], "0");
}

void TMainForm::ZadaniaKeyUp(TObject* sender, uint16_t& key, TShiftState) {
    if (key == 46) mUsunZad(sender);
}
