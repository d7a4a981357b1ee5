#pragma once
// A Zuva window per test in a fresh folder (program folder, registry, settings,
// runtime folder), scripted answers to its dialogs, and mouse input on the view.
#include "mapa/forms/MakeMap.h"
#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DialogHook.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

inline std::string w(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

inline mapa::TArea area(std::string shape, std::string href, std::string alt, std::string target) {
    mapa::TArea a;
    a.Shape = std::move(shape);
    a.Href = std::move(href);
    a.Alt = std::move(alt);
    a.Target = std::move(target);
    return a;
}

class ZuvaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("ZUVA_HOME", (tmp / "zuvahome").c_str(), 1);
        ::setenv("ZUVA_DATA", ZUVA_SHARE_DIR, 1);
        ::setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
        const std::string run = tmp / "run";
        std::filesystem::create_directories(run);
        std::filesystem::permissions(run, std::filesystem::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        SetProgramName("zuva");
        SetDialogHook([this](TDialogRequest& r) {
            if (r.kind == TDialogKind::Message) {
                messages.push_back(r.text);
                captions.push_back(r.caption);
                r.result = IDOK;
                return true;
            }
            if (r.kind == TDialogKind::Form) {
                ++dialogs;
                r.result = onDialog ? onDialog(r) : mrOk;
                return true;
            }
            if (r.kind == TDialogKind::Open || r.kind == TDialogKind::Save) {
                if (fileAnswers.empty()) return false;
                if (auto* o = dynamic_cast<TOpenDialog*>(r.dialog)) o->SetFileName(fileAnswers.front());
                fileAnswers.erase(fileAnswers.begin());
                r.result = 1;
                return true;
            }
            return false;
        });
    }
    void TearDown() override {
        delete form;
        form = nullptr;
        SetDialogHook({});
    }

    mapa::TMainForm* open(std::vector<std::string> params = {}) {
        form = new mapa::TMainForm(nullptr);
        form->Start(params, tmp.path());
        form->Show();
        QApplication::processEvents();
        return form;
    }
    // A picture whose every pixel has its own colour.
    static QImage pattern(int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x * 7 + y * 11) % 256));
        return img;
    }
    void setPicture(const QImage& img, const std::string& name = "/tmp/p.gif") {
        form->PictureBitmap = img;
        form->Editor.PictureFileName = name;
        form->RefreshView();
        QApplication::processEvents();
    }

    QWidget* view() const { return form->Bild->Widget(); }
    void mouse(QEvent::Type type, int x, int y, Qt::KeyboardModifiers mods = {}) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::MouseButtons{} : Qt::MouseButtons{Qt::LeftButton};
        QMouseEvent e(type, QPointF(x, y), view()->mapToGlobal(QPointF(x, y)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, mods);
        QApplication::sendEvent(view(), &e);
    }
    void press(int x, int y, Qt::KeyboardModifiers m = {}) { mouse(QEvent::MouseButtonPress, x, y, m); }
    void move(int x, int y, Qt::KeyboardModifiers m = {}) { mouse(QEvent::MouseMove, x, y, m); }
    void release(int x, int y, Qt::KeyboardModifiers m = {}) { mouse(QEvent::MouseButtonRelease, x, y, m); }
    void click(int x, int y) {
        press(x, y);
        release(x, y);
    }
    void drag(int x0, int y0, int x1, int y1, Qt::KeyboardModifiers m = {}) {
        press(x0, y0, m);
        move((x0 + x1) / 2, (y0 + y1) / 2, m);
        move(x1, y1, m);
        release(x1, y1, m);
    }
    void doubleClick(int x, int y) {
        press(x, y);
        release(x, y);
        mouse(QEvent::MouseButtonDblClick, x, y);
        release(x, y);
    }
    std::string shape(int i) const { return form->Editor.Map.Areas().at(size_t(i)).Shape; }

    TempFolder tmp;
    mapa::TMainForm* form = nullptr;
    std::vector<std::string> messages, captions, fileAnswers;
    int dialogs = 0;
    std::function<int(TDialogRequest&)> onDialog;
};
