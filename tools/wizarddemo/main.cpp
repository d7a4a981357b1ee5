// Shows one wizard dialog in a real window, to look at it by eye (under Xvfb:
// `xvfb-run -a build/bin/korvane_wizarddemo font shot.png` writes a screenshot).
// Dialogs: forms, fasttable, faststart, meta, body, font, list, temps, info, img
// (with a picture file as a third argument before the shot: img FILE shot.png).
#include "platform/vcl/Application.h"
#include "platform/web/WebBrowser.h"
#include "shell/forms/FastStartUnit.h"
#include "shell/forms/FastTableUnit.h"
#include "shell/forms/ColdFusionUnit.h"
#include "shell/forms/FontUnit.h"
#include "shell/forms/ImageUnit.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/ListUnit.h"
#include "shell/forms/TempsUnit.h"

#include <QApplication>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_wizarddemo DIALOG [shot.png]\n");
        return 2;
    }
    PrepareWebBrowser();
    QApplication app(argc, argv);
    InitApplication();
    const std::string which = argv[1];
    TForm* form = nullptr;
    if (which == "forms") {
        auto* f = new TformForms(Application);
        f->Kinds[0]->Click();
        form = f;
    } else if (which == "fasttable") {
        form = new TformFastTable(Application);
    } else if (which == "faststart" || which == "meta" || which == "body") {
        auto* f = new TformFastStart(Application);
        f->ShowKind(which == "meta"   ? wizardmarkup::TFastStartKind::Meta
                    : which == "body" ? wizardmarkup::TFastStartKind::Body
                                      : wizardmarkup::TFastStartKind::NewDocument);
        form = f;
    } else if (which == "font") {
        auto* f = new TformFont(Application);
        f->FillFonts();
        form = f;
    } else if (which == "list") {
        form = new TformList(Application);
    } else if (which == "temps") {
        auto* f = new TformTemps(Application);
        f->FormActivate(nullptr);
        form = f;
    } else if (which == "info") {
        auto* f = new TformColdFusion(Application);
        f->SetCaption("Informacje o dokumencie");
        form = f;
    } else if (which == "img" && argc > 2) {
        auto* f = new TformIMG(Application);
        f->UsePicture(argv[2]);
        f->ListBox1->SetItemIndex(4);
        f->ListBox1Click(nullptr);
        f->PageControl1->SetActivePage(f->TabSheet2);
        form = f;
        --argc;
        ++argv;
    } else {
        std::fprintf(stderr, "unknown dialog %s\n", which.c_str());
        return 2;
    }
    form->SetLeft(0);
    form->SetTop(0);
    form->Show();
    if (argc < 3) {
        const int rc = app.exec();
        DoneApplication();
        return rc;
    }
    for (int i = 0; i < 30; ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
    QProcess shot;
    shot.start("import", {"-window", "root", QString::fromLocal8Bit(argv[2])});
    const bool ok = shot.waitForFinished(20000) && shot.exitCode() == 0;
    DoneApplication();
    return ok ? 0 : 1;
}
