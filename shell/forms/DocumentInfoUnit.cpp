// Document information and the connection speed of the download estimate.
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListView.h"
#include "shell/forms/ColdFusionUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "workspace/EditorCommands.h"

#include <QCursor>

#include <memory>

using namespace mainform;

void TMainForm::buildDocumentInfo() {
    actDocumentInfo = new TAction(this);
    actDocumentInfo->SetName("actDocumentInfo");
    actDocumentInfo->SetCaption("Informacje o dokumencie");
    actDocumentInfo->SetHelpContext(1);
    actDocumentInfo->SetActionList(ActionList1);
    actDocumentInfo->OnExecute = [this](TObject* s) { menuDocumentInfo(s); };

    PopupMenu21 = new TPopupMenu(this);
    PopupMenu21->SetName("PopupMenu21");
    auto speed = [this](const char* name, const char* caption, int bytesPerSecond) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        m->SetHint(caption);
        m->SetTag(bytesPerSecond);
        m->SetRadioItem(true);
        m->SetGroupIndex(1);
        m->OnClick = [this](TObject* s) { ZmienModem(s); };
        PopupMenu21->Items()->Add(m);
        return m;
    };
    mdm1 = speed("mdm1", "14.4", 1800);
    mdm2 = speed("mdm2", "28.8", 3600);
    mdm3 = speed("mdm3", "33.3", 4200);
    mdm4 = speed("mdm4", "56.6", 7075);
    mdm5 = speed("mdm5", "256", 32000);
    auto* line = new TMenuItem(this);
    line->SetCaption("-");
    PopupMenu21->Items()->Add(line);
    Wylacz1 = new TMenuItem(this);
    Wylacz1->SetName("Wylacz1");
    Wylacz1->SetCaption(pl("Wyłącz opcje"));
    Wylacz1->SetRadioItem(true);
    Wylacz1->SetGroupIndex(1);
    Wylacz1->SetChecked(true);
    Wylacz1->OnClick = [this](TObject* s) { Wylacz(s); };
    PopupMenu21->Items()->Add(Wylacz1);

    StatusBar1->OnMouseUp = [this](TObject* s, TMouseButton, TShiftState, int x, int) {
        int left = 0;
        for (int i = 0; i < StatusBar1->Panels()->Count(); ++i) {
            const int width = StatusBar1->Panels()->Items(i)->Width();
            if (x >= left && x < left + width) {
                if (i == 4) StatusPanels5Click(s);
                return;
            }
            left += width;
        }
    };
}

void TMainForm::menuDocumentInfo(TObject*) {
    TmwCustomEdit* e = TextEditor();
    const std::string hint = Edytor->ActivePage()->Hint();
    const std::string folder = !hint.empty() && hint[0] == '/' ? ExtractFilePath(hint) : "";
    const edcmds::TDocumentInfo info = edcmds::DocumentInfoOf(e->Text(), e->LineCount(), folder);
    auto form = std::make_unique<TformColdFusion>(this);
    form->SetCaption("Informacje o dokumencie");
    form->StaticText1->SetCaption(info.Size);
    form->StaticText8->SetCaption(info.Graphics);
    form->StaticText2->SetCaption(info.Lines);
    form->StaticText3->SetCaption(info.Charset);
    TStaticText* modems[] = {form->StaticText4, form->StaticText5, form->StaticText6, form->StaticText7};
    for (int k = 0; k < 4; ++k) modems[k]->SetCaption(info.Modem[k]);
    for (const edcmds::TReferencedFile& f : info.Files) {
        TListItem* item = form->ListView1->Items()->Add();
        item->SetCaption(f.Path);
        item->SubItems()->Add(edcmds::KiloBytes(f.Size));
    }
    form->ShowModal();
}

void TMainForm::StatusPanels5Click(TObject*) {
    PopupMenu21->Popup(QCursor::pos().x(), QCursor::pos().y());
}

void TMainForm::ZmienModem(TObject* sender) {
    auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!item) return;
    item->SetChecked(true);
    mdm1->SetHelpContext(item->Tag());
    ModemThroughput = item->Tag();
    ModemName = item->Hint();
    if (Edytor->PageCount() && Edytor->ActivePage())
        CzasPobrania(Edytor->ActivePage()->Hint(), false);
}

void TMainForm::Wylacz(TObject*) {
    Wylacz1->SetChecked(true);
    ModemName.clear();
    setStatus(4, "");
}
