#include "platform/vcl/Clipbrd.h"

#include "platform/rtl/CodePage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

K_DEFINE_CLASS(TClipboard, TPersistent)

namespace {

QClipboard* board() {
    return QGuiApplication::clipboard();
}

} // namespace

TClipboard* Clipboard() {
    static TClipboard c;
    return &c;
}

std::string TClipboard::AsText() const {
    QClipboard* b = board();
    if (!b) return {};
    QString t = b->text();
    // The program's text has CR LF line ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace('\n', QStringLiteral("\r\n"));
    return fromQt(t);
}

void TClipboard::SetAsText(const std::string& text) {
    if (QClipboard* b = board()) b->setText(toQt(text));
}

bool TClipboard::HasFormat(int format) const {
    QClipboard* b = board();
    const QMimeData* m = b ? b->mimeData() : nullptr;
    if (!m) return false;
    if (format == CF_TEXT) return m->hasText();
    if (format == CF_BITMAP) return m->hasImage();
    return false;
}

void TClipboard::Clear() {
    if (QClipboard* b = board()) b->clear();
}

void TClipboard::Assign(const TPersistent* source) {
    QClipboard* b = board();
    if (!b) return;
    if (auto* p = dynamic_cast<const TPicture*>(source)) {
        if (p->Graphic()) b->setImage(p->Graphic()->Image());
        return;
    }
    if (auto* g = dynamic_cast<const TGraphic*>(source)) {
        b->setImage(g->Image());
        return;
    }
    TPersistent::Assign(source);
}

void TClipboard::AssignTo(TPersistent* dest) const {
    QClipboard* b = board();
    QImage img = b ? b->image() : QImage();
    if (auto* p = dynamic_cast<TPicture*>(dest)) {
        if (img.isNull())
            p->SetGraphic(nullptr);
        else
            p->Bitmap()->SetImage(img);
        return;
    }
    if (auto* g = dynamic_cast<TGraphic*>(dest)) {
        g->SetImage(img);
        return;
    }
    TPersistent::AssignTo(dest);
}
