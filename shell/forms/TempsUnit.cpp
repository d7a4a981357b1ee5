#include "shell/forms/TempsUnit.h"

#include "platform/os/Paths.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/web/WebBrowser.h"
#include "shell/forms/FormMaking.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/WizardMaking.h"
#include "shell/StartUp.h"
#include "shell/Uruchamiacz.h"

#include <algorithm>
#include <filesystem>

using formmaking::labelFor;
using formmaking::make;
using formmaking::pl;

TformTemps* formTemps = nullptr;

K_DEFINE_CLASS(TformTemps, TForm)

TformTemps::TformTemps(TComponent* owner) : TForm(owner) {
    wizard::dialogFrame(this, "formTemps", "Szablony", 640, 420);

    Temps = make<TListView>(this, this, "Temps", 8, 8, 200, 330);
    Temps->SetViewStyle(vsIcon);
    Temps->SetReadOnly(true);
    Temps->OnSelectItem = [this](TObject* s, TListItem*, bool selected) {
        if (selected) TempsClick(s);
    };
    Temps->OnDblClick = [this](TObject* s) { Otworz(s); };

    PageControl1 = make<TPageControl>(this, this, "PageControl1", 216, 8, 416, 330);
    PreviewPage = new TTabSheet(this);
    PreviewPage->SetName("PreviewPage");
    PreviewPage->SetPageControl(PageControl1);
    PreviewPage->SetCaption(pl("Podgląd"));
    SourcePage = new TTabSheet(this);
    SourcePage->SetName("SourcePage");
    SourcePage->SetPageControl(PageControl1);
    SourcePage->SetCaption(pl("Źródło"));
    WebBrowser1 = new TWebBrowser(this);
    WebBrowser1->SetName("WebBrowser1");
    WebBrowser1->SetParent(PreviewPage);
    WebBrowser1->SetAlign(alClient);
    Source = new TmwCustomEdit(this);
    Source->SetName("Source");
    Source->SetParent(SourcePage);
    Source->SetAlign(alClient);
    Source->SetReadOnly(true);
    PageControl1->OnChange = [this](TObject* s) { Tabs(s); };

    Temp = make<TEdit>(this, this, "Temp", 120, 348, 300, 21);
    labelFor(this, this, 8, 351, "Domyślny szablon:", Temp)->SetWidth(110);
    TempButton = make<TButton>(this, this, "TempButton", 424, 348, 24, 21);
    TempButton->SetCaption("...");
    TempButton->OnClick = [this](TObject* s) { AddTemp(s); };
    UstawButton = make<TButton>(this, this, "UstawButton", 456, 346, 176, 25);
    UstawButton->SetCaption(pl("Ustaw jako domyślny"));
    UstawButton->OnClick = [this](TObject* s) { UstawJakoDom(s); };

    struct B {
        TButton** button;
        const char* name;
        const char* caption;
        void (TformTemps::*handler)(TObject*);
    } buttons[] = {{&WstawButton, "WstawButton", "Wstaw", &TformTemps::Otworz},
                   {&DodajButton, "DodajButton", "Dodaj", &TformTemps::Dodaj},
                   {&UsunButton, "UsunButton", "Usuń", &TformTemps::Kasuj},
                   {&AnulujButton, "AnulujButton", "Anuluj", nullptr}};
    int left = 296;
    for (const B& b : buttons) {
        *b.button = make<TButton>(this, this, b.name, left, 386, 80, 25);
        (*b.button)->SetCaption(pl(b.caption));
        if (b.handler) {
            auto h = b.handler;
            (*b.button)->OnClick = [this, h](TObject* s) { (this->*h)(s); };
        }
        left += 86;
    }
    WstawButton->SetDefault(true);
    AnulujButton->SetCancel(true);
    AnulujButton->SetModalResult(mrCancel);
    OnActivate = [this](TObject* s) { FormActivate(s); };
}

std::string TformTemps::Folder() {
    return ProgramDir() + "Templates/";
}

int TformTemps::ShowModal() {
    FormActivate(this);
    return TForm::ShowModal();
}

void TformTemps::FormActivate(TObject*) {
    const std::string old = Temps->Selected() ? Temps->Selected()->Caption() : std::string();
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(osPath(Folder()), ec))
        if (e.is_regular_file(ec)) names.push_back(programPath(e.path().filename().string()));
    std::sort(names.begin(), names.end());
    Temps->Items()->Clear();
    for (const auto& n : names) {
        TListItem* item = Temps->Items()->Add();
        item->SetCaption(n);
        if (n == old) Temps->SetSelected(item);
    }
}

std::string TformTemps::SelectedFile() const {
    TListItem* item = Temps->Selected();
    return item ? Folder() + item->Caption() : std::string();
}

void TformTemps::TempsClick(TObject*) {
    const std::string file = SelectedFile();
    if (file.empty()) return;
    const std::string ext = ExtractFileExt(file);
    // Compared as written: ".HTML" is not previewed.
    if (ext == ".html" || ext == ".htm" || ext == ".shtml") {
        preview_ = file;
        WebBrowser1->Navigate(file);
    }
    if (PageControl1->ActivePage() == SourcePage) Tabs(nullptr);
}

void TformTemps::Tabs(TObject*) {
    if (PageControl1->ActivePage() != SourcePage) return;
    const std::string file = SelectedFile();
    if (file.empty()) return;
    Source->Lines()->LoadFromFile(file);
    for (int i = 0; i < Source->Lines()->Count(); ++i)
        Source->Lines()->SetStrings(i, IsoToWin(Source->Lines()->Strings(i)));
}

void TformTemps::Otworz(TObject*) {
    const std::string file = SelectedFile();
    if (file.empty() || !MainForm) return;
    SetModalResult(mrOk);
    MainForm->Otworz(file, true);
    MainForm->ShowTabs();
    MainForm->TextEditor()->SetModified(false);
}

void TformTemps::Dodaj(TObject*) {
    if (!MainForm || !MainForm->OpenDialog->Execute()) return;
    const std::string source = MainForm->OpenDialog->FileName();
    const std::string ext = ExtractFileExt(source);
    std::string name = ExtractFileName(source);
    name = name.substr(0, name.size() - ext.size());
    if (!InputQuery("Nowy szablon", TemplatePrompt, name) || name.empty()) return;
    // A name naming a folder would put the copy outside "Templates/".
    if (!IsSafeTemplateName(name)) {
        Application->MessageBox(pl("Nieprawidłowa nazwa szablonu!"), mainform::ErrorCaption,
                                MB_OK | MB_ICONSTOP);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(osPath(Folder()), ec);
    // copy_options::none fails on an existing file, which stays as it was.
    std::filesystem::copy_file(osPath(source), osPath(Folder() + name + ext),
                               std::filesystem::copy_options::none, ec);
    FormActivate(nullptr);
}

void TformTemps::Kasuj(TObject*) {
    const std::string file = SelectedFile();
    if (file.empty()) return;
    if (Application->MessageBox(pl("Czy napewno chesz skasować wybrany szablon?"),
                                "Korvane PROFESSIONAL", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DeleteFile(file);
    FormActivate(nullptr);
}

void TformTemps::AddTemp(TObject*) {
    if (MainForm && MainForm->OpenDialog->Execute()) Temp->SetText(MainForm->OpenDialog->FileName());
    if (MainForm) MainForm->DefaultTemplatePath = Temp->Text();
}

void TformTemps::UstawJakoDom(TObject*) {
    const std::string file = SelectedFile();
    if (file.empty()) return;
    Temp->SetText(file);
    if (MainForm) MainForm->DefaultTemplatePath = file;
}
