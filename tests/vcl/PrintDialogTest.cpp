#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Printers.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

// Accepts whichever modal dialog is up once the event loop runs.
void acceptModalSoon() {
    QTimer::singleShot(50, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
}

} // namespace

// Without a hook the real print dialog shows on the shared printer and its
// choices come back through the component's properties.
TEST(PrintDialog, RealDialogSetsUpTheSharedPrinter) {
    TPrintDialog dlg(nullptr);
    dlg.SetCopies(3);
    dlg.SetCollate(true);
    dlg.SetMinPage(1);
    dlg.SetMaxPage(9);
    dlg.SetFromPage(2);
    dlg.SetToPage(4);
    dlg.SetPrintRange(prPageNums);
    acceptModalSoon();
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.Copies(), 3);
    EXPECT_TRUE(dlg.Collate());
    EXPECT_EQ(dlg.PrintRange(), prPageNums);
    EXPECT_EQ(dlg.FromPage(), 2);
    EXPECT_EQ(dlg.ToPage(), 4);
    EXPECT_EQ(Printer().copyCount(), 3);
}

TEST(PrintDialog, CancelledDialogAnswersFalse) {
    TPrinterSetupDialog setup(nullptr);
    QTimer::singleShot(50, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    EXPECT_FALSE(setup.Execute());
}
