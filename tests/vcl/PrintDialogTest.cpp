#include "platform/vcl/DialogHook.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Printers.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

// An earlier test may have ended the application's loop, which makes every
// later local loop return at once; a short run of the main loop clears that.
void freshEventLoop() {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

// Answers the first modal dialog that comes up, however long it takes to show.
void answerModal(bool accept) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, accept] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            accept ? d->accept() : d->reject();
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

} // namespace

// Without a hook the real print dialog shows on the shared printer and its
// choices come back through the component's properties.
TEST(PrintDialog, RealDialogSetsUpTheSharedPrinter) {
    SetDialogHook(nullptr); // the real dialog, not a test answer
    freshEventLoop();
    TPrintDialog dlg(nullptr);
    dlg.SetCopies(3);
    dlg.SetCollate(true);
    dlg.SetMinPage(1);
    dlg.SetMaxPage(9);
    dlg.SetFromPage(2);
    dlg.SetToPage(4);
    dlg.SetPrintRange(prPageNums);
    answerModal(true);
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.Copies(), 3);
    EXPECT_TRUE(dlg.Collate());
    EXPECT_EQ(dlg.PrintRange(), prPageNums);
    EXPECT_EQ(dlg.FromPage(), 2);
    EXPECT_EQ(dlg.ToPage(), 4);
    EXPECT_EQ(Printer().copyCount(), 3);
}

TEST(PrintDialog, CancelledDialogAnswersFalse) {
    SetDialogHook(nullptr);
    freshEventLoop();
    TPrinterSetupDialog setup(nullptr);
    answerModal(false);
    EXPECT_FALSE(setup.Execute());
}
