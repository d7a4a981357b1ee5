#include "shell/forms/NewVerUnit.h"

#include "platform/net/HttpClient.h"
#include "shell/forms/NMHTTP.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/WizardMaking.h"
#include "workspace/WebAddresses.h"

using namespace wizard;
using mainform::CursorScope;

TformNewVer* formNewVer = nullptr;

K_DEFINE_CLASS(TformNewVer, TForm)

TformNewVer::TformNewVer(TComponent* owner)
    : TForm(owner), NMHTTP1(new TNMHTTP(this)), Base(SiteBase()) {
    dialogFrame(this, "formNewVer", "Nowa wersja!", 380, 300);
    NMHTTP1->SetName("NMHTTP1");
    PageControl1 = make<TPageControl>(this, this, "PageControl1", 6, 6, 368, 250);
    TabSheet1 = page(this, PageControl1, "TabSheet1", "Nowa wersja");
    TabSheet2 = page(this, PageControl1, "TabSheet2", "Subskrypcja");
    TabSheet3 = page(this, PageControl1, "TabSheet3", "Nowości");

    auto* about = make<TLabel>(this, TabSheet1, "Label1", 8, 8, 340, 60);
    about->SetWordWrap(true);
    about->SetCaption(pl("Sprawdź, czy na stronie autora jest dostępna nowsza wersja programu."));
    auto* site = make<TLabel>(this, TabSheet1, "Label2", 8, 72, 340, 17);
    site->SetCaption(Base);
    Label3 = make<TLabel>(this, TabSheet1, "Label3", 8, 100, 340, 60);
    Label3->SetColor(clWhite);
    Label3->SetAlignment(taCenter);
    Label3->SetWordWrap(true);
    Label3->SetCaption("");

    int top = 8;
    for (const char* line : {"Jeśli chcesz być na bieżąco informowany o nowych",
                             "wersjach Korvane'a, możesz zasubskrybować się ",
                             "do listy e-mailowej."}) {
        make<TLabel>(this, TabSheet2, "", 8, top, 340, 17)->SetCaption(pl(line));
        top += 18;
    }
    email = edit(this, TabSheet2, "email", "Adres e-mail:", 8, 76, 220, 90);
    SubscribeButton = make<TButton>(this, TabSheet2, "SubscribeButton", 238, 106, 110, 25);
    SubscribeButton->SetCaption("Subskrybuj...");
    SubscribeButton->OnClick = [this](TObject* s) { Subscribeme(s); };

    ListView1 = make<TListView>(this, TabSheet3, "ListView1", 4, 4, 352, 160);
    ListView1->SetViewStyle(vsReport);
    ListView1->SetReadOnly(true);
    for (auto [caption, width] : {std::pair{"#", 40}, {"Tytuł", 210}, {"Data", 81}, {"Opis", 0}}) {
        TListColumn* c = ListView1->Columns()->Add();
        c->SetCaption(pl(caption));
        c->SetWidth(width);
    }
    ListView1->OnSelectItem = [this](TObject* s, TListItem* i, bool on) {
        ListView1SelectItem(s, i, on);
    };
    Label6 = make<TLabel>(this, TabSheet3, "Label6", 4, 170, 352, 48);
    Label6->SetWordWrap(true);
    Label6->SetCaption("");
    PageControl1->SetActivePage(TabSheet1);

    SprawdzButton = make<TButton>(this, this, "SprawdzButton", 210, 266, 78, 25);
    SprawdzButton->SetCaption(pl("Sprawdź"));
    SprawdzButton->SetDefault(true);
    SprawdzButton->OnClick = [this](TObject* s) { Sprawdz(s); };
    AnulujButton = make<TButton>(this, this, "AnulujButton", 296, 266, 78, 25);
    AnulujButton->SetCaption("Anuluj");
    AnulujButton->SetCancel(true);
    AnulujButton->OnClick = [this](TObject* s) { Anuluj(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    DateText = [] { return DateToStr(Now()); };
    TimeText = [] { return TimeToStr(Now()); };
    NMHTTP1->Client.OnWork = [] { Application->ProcessMessages(); };
    NMHTTP1->Client.FailOnErrorStatus = true;
}

TformNewVer::~TformNewVer() {
    if (formNewVer == this) formNewVer = nullptr;
}

bool TformNewVer::get(const std::string& address) {
    if (busy_) return false;
    CursorScope hourglass(crHourGlass);
    busy_ = true;
    try {
        NMHTTP1->Client.Get(address);
        busy_ = false;
        return true;
    } catch (const net::EHttpError& e) {
        busy_ = false;
        if (e.Kind != net::THttpFailure::Aborted)
            Application->MessageBox(pl("Chwilowo nie można połączyć się z serwerem!\r\n"
                                       "Spróbuj połączyć się później :-)"),
                                    "Korvane PRO", MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

void TformNewVer::Sprawdz(TObject*) {
    if (PageControl1->ActivePageIndex() >= 2) {
        if (!get(NewsAddress(Base))) return;
        ListView1->Items()->Clear();
        for (const TNewsEntry& n : ParseNews(NMHTTP1->Client.Body)) {
            TListItem* item = ListView1->Items()->Add();
            item->SetImageIndex(n.Icon);
            item->SetCaption(n.Columns[0]);
            for (size_t i = 1; i < n.Columns.size(); ++i) item->SubItems()->Add(n.Columns[i]);
        }
        return;
    }
    Label3->SetCaption("");
    if (!get(VersionCheckAddress(Base, DateText(), TimeText(), ProgramVersion))) return;
    const std::string body = NMHTTP1->Client.Body;
    if (body == ProgramVersion)
        Label3->SetCaption(pl("Nowa wersja nie jest dostępna."));
    else
        Label3->SetCaption("Nowa wersja \"" + body + pl("\" już jest!"));
}

void TformNewVer::Subscribeme(TObject*) {
    const std::string address = email->Text();
    if (!PlausibleEmail(address)) {
        Application->MessageBox(pl("Podałeś zły adres e-mail!"), "Korvane PRO",
                                MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!get(SubscribeAddress(Base, address))) return;
    Application->MessageBox(pl("Pierwszy krok subskrybcji przebiegł pomyślnie! Dostaniesz teraz "
                               "e-maila z adresem strony na której ją zakończysz!"),
                            "Subkrybcja", MB_OK | MB_ICONINFORMATION);
}

void TformNewVer::ListView1SelectItem(TObject*, TListItem* item, bool) {
    if (!item) return;
    // "Opis" is the third sub-item.
    Label6->SetCaption(item->SubItems()->Count() >= 3 ? (*item->SubItems())[2] : std::string());
}

void TformNewVer::Anuluj(TObject*) {
    if (busy_) {
        NMHTTP1->Client.Abort();
        if (Screen) Screen->SetCursor(crDefault);
    }
    if (Visible()) SetModalResult(mrCancel);
    Label3->SetCaption("");
}

void TformNewVer::FormShow(TObject*) {
    if (Screen) Screen->SetCursor(crDefault);
}
