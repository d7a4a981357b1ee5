// Shows the editor control in a real window with a coloured PHP sample, line
// numbers, a bookmark and a selection, to look at it by eye (under Xvfb:
// `xvfb-run -a build/bin/korvane_editdemo shot.png` writes a screenshot).
#include "platform/edit/PhpSyn.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QProcess>
#include <QThread>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TForm* form = new TForm(nullptr);
    form->SetBounds(0, 0, 500, 400);
    auto* e = new TmwCustomEdit(form);
    e->SetParent(form);
    e->SetAlign(alClient);
    TwmPHPSyn php(nullptr);
    php.CommentAttri->SetStyle(FontStyle(fsItalic));
    php.KeyAttri->SetStyle(FontStyle(fsBold));
    e->SetHighLighter(&php);
    e->Gutter()->SetShowLineNumbers(true);
    e->Gutter()->SetWidth(40);
    e->Gutter()->SetLeftOffset(2);
    e->Gutter()->SetRightOffset(1);
    e->SetText("<?php\r\n"
               "/* Lista zada\xF1 */\r\n"
               "function pokaz($tytul, $n = 3) {\r\n"
               "    // kolejne wiersze\r\n"
               "    for ($i = 0; $i < $n; $i++) {\r\n"
               "        echo \"<p>$tytul: \" . ($i + 1) . \"</p>\\n\";\r\n"
               "    }\r\n"
               "    return true;\r\n"
               "}\r\n"
               "pokaz('Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1', 2);\r\n"
               "?>");
    e->SetBookMark(1, 1, 3);
    e->SetSelStart(int(e->Text().find("for")) + 1);
    e->SetSelEnd(int(e->Text().find("}\r\n    return")) + 2);
    form->SetCaption("Korvane - edytor");
    form->Show();
    e->SetFocus();
    if (argc < 2) {
        const int rc = app.exec();
        form->Free();
        return rc;
    }
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
    QProcess shot;
    shot.start("import", {"-window", "root", QString::fromLocal8Bit(argv[1])});
    const bool ok = shot.waitForFinished(20000) && shot.exitCode() == 0;
    form->Free();
    return ok ? 0 : 1;
}
