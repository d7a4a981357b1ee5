#include "shell/forms/HTTPUnit.h"

#include "platform/net/HttpClient.h"
#include "shell/forms/NMHTTP.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/Application.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/WizardMaking.h"

using namespace wizard;
using mainform::CursorScope;

TformHTTP* formHTTP = nullptr;

K_DEFINE_CLASS(TformHTTP, TForm)

namespace {
const char* const MessageCaption = "Korvane";
}

TformHTTP::TformHTTP(TComponent* owner) : TForm(owner), NMHTTP1(new TNMHTTP(this)) {
    dialogFrame(this, "formHTTP", "Otwórz stronę z sieci WWW", 420, 330);
    NMHTTP1->SetName("NMHTTP1");
    URL = edit(this, this, "URL", "Adres strony:", 8, 8, 290);
    URL->SetText("http://");
    CheckBox1 = check(this, this, "CheckBox1", "Użyj serwera proxy", 8, 38, true);
    Proxy1 = edit(this, this, "Proxy1", "Adres serwera proxy:", 8, 62, 170, 130);
    Port1 = spin(this, this, "Port1", "Port:", 8, 88, 80, 130, 10);
    user1 = edit(this, this, "user1", "Użytkownik:", 8, 114, 170, 130);
    password1 = edit(this, this, "password1", "Hasło:", 8, 140, 170, 130);
    password1->SetPasswordChar('*');
    RadioButton1 = radio(this, this, "RadioButton1", "Otwórz w edytorze", 8, 170, true, 200);
    RadioButton2 = radio(this, this, "RadioButton2", "Zapisz na dysku jako...", 8, 192, false, 200);
    AFileName = make<TEdit>(this, this, "AFileName", 28, 214, 330, 21);
    AFileName->SetText("");
    abtn = make<TSpeedButton>(this, this, "abtn", 362, 214, 22, 21);
    abtn->SetCaption("...");
    abtn->OnClick = [this](TObject* s) { abtnClick(s); };
    for (TRadioButton* r : {RadioButton1, RadioButton2})
        r->OnClick = [this](TObject* s) { RadioButton2Click(s); };
    RadioButton2Click(nullptr);
    GroupBox1 = make<TGroupBox>(this, this, "GroupBox1", 8, 242, 404, 44);
    GroupBox1->SetCaption(pl(" Połączenie "));
    Label6 = make<TLabel>(this, GroupBox1, "Label6", 10, 18, 380, 17);
    Label6->SetCaption("");
    PobierzButton = make<TButton>(this, this, "PobierzButton", 248, 296, 78, 25);
    PobierzButton->SetCaption("Pobierz");
    PobierzButton->SetDefault(true);
    PobierzButton->OnClick = [this](TObject* s) { Pobierz(s); };
    AnulujButton = make<TButton>(this, this, "AnulujButton", 334, 296, 78, 25);
    AnulujButton->SetCaption("Anuluj");
    AnulujButton->SetCancel(true);
    AnulujButton->OnClick = [this](TObject* s) { Anuluj(s); };
    OnCloseQuery = [this](TObject* s, bool& can) { FormCloseQuery(s, can); };

    NMHTTP1->Client.OnConnected = [this] {
        Label6->SetCaption(pl("Połączony pomyślnie!"));
        Application->ProcessMessages();
    };
    NMHTTP1->Client.OnPacketRecvd = [this](int64_t received, int64_t) {
        Label6->SetCaption("Odebrano: " + std::to_string(received) + pl(" bajtów!"));
    };
    NMHTTP1->Client.OnWork = [] { Application->ProcessMessages(); };
    // A page may take long; only a stalled transfer ends it.
    NMHTTP1->Client.TimeoutMs = 0;
    NMHTTP1->Client.FailOnErrorStatus = true;
}

TformHTTP::~TformHTTP() {
    if (formHTTP == this) formHTTP = nullptr;
}

void TformHTTP::RadioButton2Click(TObject*) {
    const bool save = RadioButton2->Checked();
    AFileName->SetEnabled(save);
    abtn->SetEnabled(save);
}

void TformHTTP::abtnClick(TObject*) {
    if (!MainForm || !MainForm->SaveDialog->Execute()) return;
    AFileName->SetText(MainForm->SaveDialog->FileName());
}

void TformHTTP::Pobierz(TObject*) {
    const std::string address = URL->Text();
    if (address.empty() || address == "http://" || address == "https://" || busy_) return;
    Label6->SetCaption("");
    CursorScope hourglass(crHourGlass);
    // An empty proxy host means a direct connection.
    NMHTTP1->Client.Proxy = CheckBox1->Checked() ? Proxy1->Text() : std::string();
    NMHTTP1->Client.ProxyPort = Port1->AsInteger();
    NMHTTP1->Client.UserName = user1->Text();
    NMHTTP1->Client.Password = password1->Text();
    busy_ = true;
    try {
        NMHTTP1->Client.Get(address);
        busy_ = false;
    } catch (const net::EHttpError& e) {
        busy_ = false;
        switch (e.Kind) {
        case net::THttpFailure::Aborted:
            return;
        case net::THttpFailure::HostNotFound:
            Application->MessageBox(pl("Nie mogę odnaleźć hosta!"), MessageCaption, MB_OK | MB_ICONERROR);
            Label6->SetCaption(pl("Nie można odnaleźć hosta!"));
            return;
        case net::THttpFailure::ConnectFailed:
            Application->MessageBox(pl("Nie mogę się połączyć!"), MessageCaption, MB_OK | MB_ICONERROR);
            Label6->SetCaption(pl("Nie można się połączyć!"));
            return;
        default:
            Application->MessageBox(e.Message(), MessageCaption, MB_OK | MB_ICONERROR);
            return;
        }
    }
    if (RadioButton1->Checked()) {
        MainForm->Otworz("", true);
        MainForm->ShowTabs();
        TmwCustomEdit* e = MainForm->TextEditor();
        e->SetText(NMHTTP1->Client.Body);
        MainForm->KonwersjaWindows(e);
    } else {
        if (AFileName->Text().empty()) return;
        AtomicWriteFile(AFileName->Text(), NMHTTP1->Client.Body);
    }
    if (Visible()) SetModalResult(mrOk);
}

void TformHTTP::Anuluj(TObject*) {
    NMHTTP1->Client.Abort();
    if (Visible()) SetModalResult(mrCancel);
    if (Screen) Screen->SetCursor(crDefault);
}

void TformHTTP::FormCloseQuery(TObject*, bool&) {
    NMHTTP1->Client.Abort();
}
