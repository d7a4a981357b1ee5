// The frames dialog on a real window: its four pages with hidden tabs, the
// new-project page's fields and folder button, OK, "Anuluj" and Esc.
#include "platform/vcl/Application.h"
#include "platform/vcl/DialogHook.h"
#include "shell/forms/FormMaking.h"
#include "shell/forms/FramesUnit.h"
#include "tests/shell_forms/DialogQueue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <memory>

namespace {

using formmaking::pl;

struct FramesDialog : ::testing::Test {
    std::unique_ptr<TformFrames> f = std::make_unique<TformFrames>(nullptr);
    DialogQueue dialogs;
};

TEST_F(FramesDialog, FourPagesWithHiddenTabsAndTheProjectFields) {
    EXPECT_EQ(f->Caption(), "Ramki");
    ASSERT_EQ(f->PageControl1->PageCount(), 4);
    const char* names[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f->PageControl1->Pages(i)->Name(), names[i]);
        EXPECT_FALSE(f->PageControl1->Pages(i)->TabVisible());
    }
    f->Show();
    auto* tabs = qobject_cast<QTabWidget*>(f->PageControl1->Widget());
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    EXPECT_EQ(f->TabSheet4->Caption(), "Kreator nowego projektu");
    for (const char* name : {"prname", "prpath", "prsubf", "prautor", "prmail", "ToolbarButton971"})
        EXPECT_NE(f->FindComponent(name), nullptr) << name;
    EXPECT_EQ(f->prsubf->Caption(), "Dodaj podfoldery do projektu");
    EXPECT_EQ(f->GroupBox4->Caption(), " Autor projektu (pola opcjonalne) ");
    f->ShowPage(f->TabSheet4);
    EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheet4);
    EXPECT_EQ(tabs->currentWidget(), f->TabSheet4->Widget());
    EXPECT_TRUE(f->prname->Widget()->isVisible());
}

TEST_F(FramesDialog, FolderButtonFillsThePathAndFocusesIt) {
    f->ShowPage(f->TabSheet4);
    f->Show();
    f->prpath->SetText("/old");
    dialogs.on([](TDialogRequest& r) {
        EXPECT_EQ(int(r.kind), int(TDialogKind::Folder));
        EXPECT_EQ(r.value, "/old");
        r.value = pl("/srv/www/źródła");
        r.result = 1;
    });
    f->ToolbarButton971->Click();
    EXPECT_EQ(f->prpath->Text(), pl("/srv/www/źródła"));
    EXPECT_EQ(f->ActiveControl(), f->prpath);
    // Cancelled: the field stays.
    dialogs.on([](TDialogRequest& r) { r.result = 0; });
    f->ToolbarButton971->Click();
    EXPECT_EQ(f->prpath->Text(), pl("/srv/www/źródła"));
}

TEST_F(FramesDialog, OkCancelAndEsc) {
    struct Case {
        const char* what;
        std::function<void(TformFrames*)> act;
        int result;
    };
    const Case cases[] = {
        {"OK", [](TformFrames* d) { d->OKButton->Click(); }, mrOk},
        {"Anuluj", [](TformFrames* d) { d->CancelButton->Click(); }, mrCancel},
        {"Esc",
         [](TformFrames* d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d->prname->Widget(), &esc);
         },
         mrCancel},
    };
    SetDialogHook(nullptr);
    EXPECT_EQ(f->CancelButton->Caption(), "Anuluj");
    for (const Case& c : cases) {
        f->ShowPage(f->TabSheet4);
        TformFrames* d = f.get();
        QTimer::singleShot(0, [d, &c] { c.act(d); });
        EXPECT_EQ(f->ShowModal(), c.result) << c.what;
        EXPECT_FALSE(f->Visible()) << c.what;
    }
}

} // namespace
