// Printing of the active editor through the program's printer into a PDF
// file, and what becomes of a command's failure.
#include "ShellFormsTestSupport.h"

#include "platform/vcl/Printers.h"

#include <QPrinter>
#include <QProcess>

namespace {

class PrintTest : public MainFormTest {
protected:
    void TearDown() override {
        Printer().setOutputFileName(QString());
        Printer().setOutputFormat(QPrinter::NativeFormat);
        MainFormTest::TearDown();
    }
    void printTo(const std::string& pdf) {
        Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer().setOutputFileName(QString::fromStdString(pdf));
    }
    static std::string pdfText(const std::string& pdf) {
        QProcess p;
        p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
        if (!p.waitForFinished(10000)) return {};
        return fromQt(QString::fromUtf8(p.readAllStandardOutput()));
    }
    static int pdfPages(const std::string& pdf) {
        QProcess p;
        p.start("pdfinfo", {QString::fromStdString(pdf)});
        if (!p.waitForFinished(10000)) return -1;
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        const int at = info.indexOf("Pages:");
        return at < 0 ? -1 : info.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
    }
};

TEST_F(PrintTest, PrintsTheDocumentOrItsSelectionWithTitleDateAndPageNumbers) {
    std::string text;
    for (int i = 1; i <= 120; ++i) text += "<p>wiersz" + std::to_string(i) + "</p>\r\n";
    const std::string doc = file("strona.html", text);
    open(doc);
    ASSERT_TRUE(form_->TextEditor()->HighLighter());
    const std::string pdf = tmp_ / "wydruk.pdf";
    printTo(pdf);
    EXPECT_EQ(form_->actPrint->Caption(), "&Drukuj");
    form_->Drukuj1->Click();
    const int pages = pdfPages(pdf);
    EXPECT_GE(pages, 2);
    const std::string body = pdfText(pdf);
    EXPECT_NE(body.find(w("Tytuł: ") + doc), std::string::npos) << body.substr(0, 300);
    EXPECT_NE(body.find("Data i czas: "), std::string::npos);
    EXPECT_NE(body.find("Strona 1"), std::string::npos);
    EXPECT_NE(body.find("Strona " + std::to_string(pages)), std::string::npos);
    EXPECT_NE(body.find("wiersz120"), std::string::npos);

    // With a selection only the selection.
    TmwCustomEdit* e = form_->TextEditor();
    e->SetSelStart(1);
    e->SetSelEnd(int(std::string("<p>wiersz1</p>\r\n<p>wiersz2</p>").size()) + 1);
    form_->menuPrint(nullptr);
    EXPECT_EQ(pdfPages(pdf), 1);
    const std::string part = pdfText(pdf);
    EXPECT_NE(part.find("wiersz2"), std::string::npos);
    EXPECT_EQ(part.find("wiersz3"), std::string::npos);
    EXPECT_NE(part.find(w("Tytuł: ") + doc), std::string::npos);
}

TEST_F(PrintTest, APrinterThatCannotStartIsToldAndOtherErrorsGoToTheLogOnly) {
    // No document: the command ends silently.
    form_->Drukuj1->QtAction()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(script_.seen.empty());

    open(file("a.html", "<p>a</p>\r\n"));
    printTo(tmp_ / "brak/folderu/wydruk.pdf");
    answer(TDialogKind::Message, IDOK);
    form_->Drukuj1->QtAction()->trigger();
    QApplication::processEvents();
    ASSERT_EQ(script_.seen.size(), 1u);
    EXPECT_EQ(script_.seen[0].caption, w("Błąd"));
    EXPECT_EQ(script_.seen[0].text, w("Nie można rozpocząć drukowania."));
    EXPECT_EQ(pages(), 1) << "the document stays open";
    EXPECT_FALSE(form_->TextEditor()->Modified());

    // An error no command handles is written down, with no box.
    testing::internal::CaptureStderr();
    Application->HandleException(form_, Exception("Nieoczekiwany stan"));
    QApplication::processEvents();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), w("Nieoczekiwany stan.") + "\n");
    EXPECT_EQ(script_.seen.size(), 1u);
}

} // namespace
