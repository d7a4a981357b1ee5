// The dialogs "Otwórz stronę z sieci WWW" and "Nowa wersja!" against a
// loopback HTTP server started by the test.
#include "ShellFormsTestSupport.h"

#include "platform/net/HttpClient.h"
#include "platform/vcl/ListView.h"
#include "shell/forms/HTTPUnit.h"
#include "shell/forms/NMHTTP.h"
#include "shell/forms/NewVerUnit.h"
#include "tests/shell_forms/DialogQueue.h"
#include "tests/support/HttpServer.h"

#include <QTimer>

namespace {

using WebDialogsTest = MainFormTest;

std::string requests(const TempFolder& site) {
    return TempFolder::read(site / "requests.log");
}

TEST_F(WebDialogsTest, PageOpensAsDocumentOrIsSavedByteForByte) {
    TempFolder site;
    // ISO-8859-2: "ąśź" are B1 B6 BC there, B9 9C 9F in Windows-1250.
    const std::string body = "<meta charset=\"iso-8859-2\">\n<p>\xb1\xb6\xbc\tx</p>\n";
    TempFolder::write(site / "p.html", body);
    testhttp::Server server(site.path());
    ASSERT_GT(server.Port(), 0);
    TformHTTP dialog(Application);
    // Its client is the form's own component, as form files and scripts name it.
    EXPECT_EQ(dynamic_cast<TNMHTTP*>(dialog.FindComponent("NMHTTP1")), dialog.NMHTTP1);
    dialog.Proxy1->SetText(""); // ticked, but empty: a direct connection

    for (const char* nothing : {"", "http://"}) {
        dialog.URL->SetText(nothing);
        dialog.Pobierz();
        EXPECT_EQ(pages(), 0);
    }
    EXPECT_TRUE(TempFolder::read(site / "requests.log").empty());

    dialog.URL->SetText(server.Base() + "p.html");
    dialog.Pobierz();
    ASSERT_EQ(pages(), 1);
    EXPECT_EQ(page(0)->Hint(), UntitledName);
    const std::string text = form_->TextEditor()->Text();
    EXPECT_NE(text.find("\xb9\x9c\x9f"), std::string::npos) << text;
    EXPECT_EQ(text.find('\t'), std::string::npos);
    EXPECT_EQ(dialog.Label6->Caption(), "Odebrano: " + std::to_string(body.size()) + w(" bajtów!"));

    dialog.RadioButton2->SetChecked(true);
    dialog.RadioButton2Click(nullptr);
    EXPECT_TRUE(dialog.AFileName->Enabled());
    dialog.AFileName->SetText(tmp_ / "saved.html");
    dialog.Pobierz();
    EXPECT_EQ(TempFolder::read(tmp_ / "saved.html"), body);
    EXPECT_EQ(pages(), 1);
}

TEST_F(WebDialogsTest, FailuresShowTheirMessageOnceAndKeepTheDialogOpen) {
    TempFolder site;
    TempFolder::write(site / "slow.html", std::string(4000, 's'));
    testhttp::Server server(site.path());
    ASSERT_GT(server.Port(), 0);
    struct Case {
        std::string url, message, status;
    } cases[] = {
        {"http://no-such-host.invalid/", w("Nie mogę odnaleźć hosta!"), w("Nie można odnaleźć hosta!")},
        {"http://127.0.0.1:" + std::to_string(testhttp::closedPort()) + "/",
         w("Nie mogę się połączyć!"), w("Nie można się połączyć!")},
        {server.Base() + "missing.html", "HTTP/1.1 404 Not Found", w("Odebrano: 9 bajtów!")},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TformHTTP> dialog(new TformHTTP(Application));
        dialog->URL->SetText(c.url);
        DialogQueue q;
        q.on([&](TDialogRequest& r) {
            EXPECT_EQ(r.dialog, dialog.get());
            dialog->Pobierz();
            EXPECT_TRUE(dialog->Visible());
            EXPECT_EQ(dialog->Label6->Caption(), c.status);
            EXPECT_EQ(Screen->Cursor(), crDefault);
            r.result = mrCancel;
        });
        q.on([&](TDialogRequest& r) {
            EXPECT_EQ(r.caption, "Korvane");
            EXPECT_EQ(r.text.substr(0, c.message.size()), c.message);
            r.result = IDOK;
        });
        dialog->ShowModal();
        EXPECT_EQ(q.seen.size(), 2u) << c.url;
    }
    EXPECT_EQ(pages(), 0);

    // "Anuluj" in the middle of a slow transfer ends it and closes the dialog.
    std::unique_ptr<TformHTTP> dialog(new TformHTTP(Application));
    dialog->URL->SetText(server.Base() + "slow/slow.html");
    DialogQueue q;
    bool cancelled = false;
    q.on([&](TDialogRequest&) {
        QTimer::singleShot(600, [&] {
            EXPECT_TRUE(dialog->Busy());
            cancelled = true;
            dialog->AnulujButton->Click();
        });
        dialog->Pobierz();
        EXPECT_TRUE(cancelled);
        EXPECT_FALSE(dialog->Busy());
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(pages(), 0);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(WebDialogsTest, VersionCheckNewsAndSubscription) {
    TempFolder site;
    TempFolder::write(site / "wersja.php", "4.3");
    TempFolder::write(site / "index.html", "ok");
    TempFolder::write(site / "info.txt", "@stray\r\n1,Pierwsza\r\n@Nowa wersja\r\n@2026-12-01\r\n"
                                         "@Opis pierwszej\r\nbez przecinka\r\n@zgubiona\r\n"
                                         "2,Druga\r\n@Tytul 2\r\n@2026-12-02\r\n@Opis drugiej\r\n");
    testhttp::Server server(site.path());
    ASSERT_GT(server.Port(), 0);
    TformNewVer dialog(Application);
    EXPECT_EQ(dynamic_cast<TNMHTTP*>(dialog.FindComponent("NMHTTP1")), dialog.NMHTTP1);
    dialog.Base = server.Base();
    dialog.DateText = [] { return std::string("27.12.2026"); };
    dialog.TimeText = [] { return std::string("22:40:05"); };

    dialog.Sprawdz(nullptr);
    EXPECT_EQ(dialog.Label3->Caption(), w("Nowa wersja nie jest dostępna."));
    EXPECT_EQ(requests(site), "/wersja.php?Data=27.12.2026&Time22%3A40%3A05&Wersja4.3\n");
    TempFolder::write(site / "wersja.php", "4.5 beta");
    dialog.Sprawdz(nullptr);
    EXPECT_EQ(dialog.Label3->Caption(), w("Nowa wersja \"4.5 beta\" już jest!"));

    dialog.PageControl1->SetActivePage(dialog.TabSheet3);
    dialog.Sprawdz(nullptr);
    ASSERT_EQ(dialog.ListView1->Items()->Count(), 2);
    TListItem* second = dialog.ListView1->Items()->Item(1);
    EXPECT_EQ(second->Caption(), "Druga");
    EXPECT_EQ(second->ImageIndex(), 2);
    EXPECT_EQ((*second->SubItems())[0], "Tytul 2");
    dialog.ListView1SelectItem(dialog.ListView1, second, true);
    EXPECT_EQ(dialog.Label6->Caption(), "Opis drugiej");

    DialogQueue q;
    q.on([&](TDialogRequest& r) {
        EXPECT_EQ(r.text, w("Podałeś zły adres e-mail!"));
        EXPECT_EQ(r.caption, "Korvane PRO");
        r.result = IDOK;
    });
    const std::string before = requests(site);
    dialog.email->SetText("a@b");
    dialog.Subscribeme(nullptr);
    EXPECT_EQ(requests(site), before) << "no request for a refused address";

    q.on([&](TDialogRequest& r) {
        EXPECT_EQ(r.caption, "Subkrybcja");
        EXPECT_EQ(r.text.rfind(w("Pierwszy krok subskrybcji przebiegł pomyślnie!"), 0), 0u);
        r.result = IDOK;
    });
    dialog.email->SetText("jan@x.pl&tryb=wypisz");
    dialog.Subscribeme(nullptr);
    EXPECT_EQ(requests(site).substr(before.size()),
              "/?id=subscribe&email=jan%40x.pl%26tryb%3Dwypisz&tryb=zapisz\n");

    // A server that is gone: the subscription's failure message, for the news as well.
    dialog.Base = "http://127.0.0.1:" + std::to_string(testhttp::closedPort()) + "/";
    for (int i = 0; i < 2; ++i)
        q.on([&](TDialogRequest& r) {
            EXPECT_EQ(r.caption, "Korvane PRO");
            EXPECT_EQ(r.text, w("Chwilowo nie można połączyć się z serwerem!\r\n"
                                "Spróbuj połączyć się później :-)"));
            r.result = IDOK;
        });
    dialog.Subscribeme(nullptr);
    dialog.Sprawdz(nullptr);
    EXPECT_EQ(dialog.ListView1->Items()->Count(), 2) << "the list kept on failure";
}

} // namespace
