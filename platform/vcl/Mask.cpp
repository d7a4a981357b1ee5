#include "platform/vcl/Mask.h"

#include "platform/rtl/CodePage.h"
#include "platform/vcl/TypInfo.h"

#include <QLineEdit>

namespace {

void defineMaskEdit(TClassInfo& ci) {
    vclprop::Prop(ci, "EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask);
    ci.setFactory([](TObject* owner) -> TObject* {
        return new TMaskEdit(dynamic_cast<TComponent*>(owner));
    });
}

// The original's mask characters in QLineEdit's terms.
QString qtMask(const std::string& mask, char& blank) {
    std::string body = mask;
    blank = '_';
    const size_t a = mask.find(';');
    if (a != std::string::npos) {
        body = mask.substr(0, a);
        const size_t b = mask.find(';', a + 1);
        if (b != std::string::npos && b + 1 < mask.size()) blank = mask[b + 1];
    }
    std::string q;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        switch (c) {
        case '!': break;
        case '9': q += '0'; break;
        case '0': q += '9'; break;
        case '\\':
            if (i + 1 < body.size()) q += std::string("\\") + body[++i];
            break;
        default: q += c;
        }
    }
    return toQt(q) + ";" + QChar(QLatin1Char(blank));
}

} // namespace

K_DEFINE_CLASS_INIT(TMaskEdit, TCustomEdit, defineMaskEdit)

TMaskEdit::TMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

void TMaskEdit::SetEditMask(const std::string& mask) {
    editMask_ = mask;
    char blank;
    line()->setInputMask(mask.empty() ? QString() : qtMask(mask, blank));
}

std::string TMaskEdit::GetText() const {
    if (editMask_.empty()) return TCustomEdit::GetText();
    return fromQt(line()->displayText());
}
