// A small form built with the layer: labels, edits, buttons, a page control and
// a status bar. With KORVANE_DEMO_SHOT set to a file name (under Xvfb and the
// xcb platform) the shown window is also saved as a picture.
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>

namespace {

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

template <class C> C* add(TWinControl* parent, TComponent* owner, int l, int t, int w, int h) {
    auto* c = new C(owner);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}

} // namespace

TEST(DemoForm, LaysOutAndShows) {
    auto* f = new TForm(nullptr);
    f->SetCaption(pl("Korvane PRO - formularz próbny"));
    f->SetPosition(poScreenCenter);
    f->SetClientWidth(460);
    f->SetClientHeight(300);
    auto* top = add<TPanel>(f, f, 0, 0, 0, 36);
    top->SetAlign(alTop);
    top->SetCaption(pl("Ustawienia połączenia"));
    top->SetAlignment(taLeftJustify);
    top->Font()->SetStyle(FontStyle(fsBold));
    auto* bottom = add<TPanel>(f, f, 0, 0, 0, 40);
    bottom->SetAlign(alBottom);
    bottom->SetBevelOuter(bvNone);
    // As in the original, a bottom-aligned control goes below the others when
    // its top is below theirs.
    auto* bar = new TStatusBar(f);
    bar->SetTop(1000);
    bar->SetParent(f);
    bar->Panels()->Add()->SetText("bez zmian");
    bar->Panels()->Items(0)->SetWidth(120);
    bar->Panels()->Add()->SetText("wrs: 1 kol: 1");
    auto* pages = add<TPageControl>(f, f, 0, 0, 0, 0);
    pages->SetAlign(alClient);
    auto* sheet1 = new TTabSheet(f);
    sheet1->SetPageControl(pages);
    sheet1->SetCaption(pl("Ogólne"));
    auto* sheet2 = new TTabSheet(f);
    sheet2->SetPageControl(pages);
    sheet2->SetCaption("FTP");
    auto* l1 = add<TLabel>(sheet1, f, 12, 16, 80, 16);
    l1->SetCaption("&Host:");
    auto* e1 = add<TEdit>(sheet1, f, 110, 12, 200, 21);
    e1->SetText("ftp.example.org");
    l1->SetFocusControl(e1);
    auto* l2 = add<TLabel>(sheet1, f, 12, 48, 80, 16);
    l2->SetCaption(pl("Użytkownik:"));
    auto* e2 = add<TEdit>(sheet1, f, 110, 44, 200, 21);
    e2->SetText("anonim");
    auto* l3 = add<TLabel>(sheet1, f, 12, 80, 80, 16);
    l3->SetCaption(pl("Hasło:"));
    auto* e3 = add<TEdit>(sheet1, f, 110, 76, 200, 21);
    e3->SetPasswordChar('*');
    e3->SetText("tajne");
    auto* passive = add<TCheckBox>(sheet1, f, 110, 108, 200, 17);
    passive->SetCaption("Tryb pasywny");
    passive->SetChecked(true);
    auto* grid = add<TStringGrid>(sheet2, f, 8, 8, 300, 120);
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetCells(0, 0, "Nazwa");
    grid->SetCells(1, 0, "Host");
    grid->SetCells(1, 1, "localhost");
    auto* ok = add<TButton>(bottom, f, 0, 8, 75, 25);
    ok->SetCaption("&OK");
    ok->SetDefault(true);
    ok->SetAnchors(akTop | akRight);
    auto* cancel = add<TButton>(bottom, f, 0, 8, 75, 25);
    cancel->SetCaption("Anuluj");
    cancel->SetCancel(true);
    auto* speed = add<TSpeedButton>(bottom, f, 8, 8, 60, 25);
    speed->SetCaption("Test");
    speed->SetGroupIndex(1);
    speed->SetAllowAllUp(true);
    ok->SetLeft(bottom->Width() - 166);
    cancel->SetLeft(bottom->Width() - 83);

    // The layout as asked: bars on the edges, the pages in between.
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 460, 36));
    EXPECT_EQ(bar->Top() + bar->Height(), 300);
    EXPECT_EQ(bottom->Top() + bottom->Height(), bar->Top());
    EXPECT_EQ(pages->BoundsRect(), Bounds(0, 36, 460, bottom->Top() - 36));
    EXPECT_EQ(pages->ActivePage(), sheet1);
    EXPECT_GT(sheet1->Width(), 400);
    speed->Click();
    EXPECT_TRUE(speed->Down());
    speed->Click();
    EXPECT_FALSE(speed->Down());
    EXPECT_EQ(grid->Cells(1, 1), "localhost");
    EXPECT_EQ(grid->Cols(1)->Strings(0), "Host");

    f->Show();
    QApplication::processEvents();
    EXPECT_TRUE(f->Showing());
    EXPECT_TRUE(e1->Showing());
    if (const char* shot = std::getenv("KORVANE_DEMO_SHOT")) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 700) QApplication::processEvents(QEventLoop::AllEvents, 20);
        QScreen* screen = QGuiApplication::primaryScreen();
        QPixmap pix = screen->grabWindow(0);
        EXPECT_TRUE(pix.save(QString::fromLocal8Bit(shot)));
    }
    f->Free();
}
