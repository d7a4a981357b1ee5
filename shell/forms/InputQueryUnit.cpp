#include "shell/forms/InputQueryUnit.h"

#include "platform/rtl/CodePage.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DialogHook.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QFont>
#include <QFontMetrics>

namespace {

// The extent of the 52 letters A to Z and a to z, divided by 52, and the line height.
void averageCharSize(const std::string& fontName, int pointSize, int& width, int& height) {
    QFont font(toQt(fontName));
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    const QFontMetrics m(font);
    QString letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters += QLatin1Char(c);
    for (char c = 'a'; c <= 'z'; ++c) letters += QLatin1Char(c);
    width = std::max(1, m.horizontalAdvance(letters) / 52);
    height = std::max(1, m.height());
}

int mulDiv(int a, int b, int c) { return int((int64_t(a) * b + c / 2) / c); }

} // namespace

bool InputQueryExWindow(const TInputQueryRequest& request, std::string& value) {
    value.clear();
    TDialogRequest req;
    req.kind = TDialogKind::Input;
    req.caption = request.Caption;
    req.text = request.Prompt;
    req.value = request.Default;
    req.buttonCaptions = {"OK", "Anuluj"};
    req.buttonResults = {mrOk, mrCancel};
    if (AskDialogHook(req)) {
        if (req.result != mrOk) return false;
        value = req.value.substr(0, 255);
        return true;
    }
    InitApplication();
    auto* f = new TForm(Application);
    f->SetBorderStyle(bsDialog);
    f->SetCaption(request.Caption);
    f->SetPosition(poScreenCenter);
    f->Font()->SetName("Tahoma");
    int w, h;
    averageCharSize("Tahoma", f->Font()->Size(), w, h);
    f->SetClientWidth(mulDiv(180, w, 4));
    f->SetClientHeight(mulDiv(63, h, 8));
    auto* prompt = new TLabel(f);
    prompt->SetParent(f);
    prompt->SetCaption(request.Prompt);
    prompt->SetBounds(mulDiv(8, w, 4), mulDiv(8, h, 8), mulDiv(164, w, 4), h);
    auto* edit = new TEdit(f);
    edit->SetName("Edit");
    edit->SetParent(f);
    edit->SetBounds(mulDiv(8, w, 4), mulDiv(19, h, 8), mulDiv(164, w, 4), mulDiv(12, h, 8));
    edit->SetMaxLength(255);
    if (request.Mask) edit->SetPasswordChar('*');
    edit->SetText(request.Default);
    auto button = [&](const char* caption, int x, TModalResult result) {
        auto* b = new TButton(f);
        b->SetParent(f);
        b->SetCaption(caption);
        b->SetModalResult(result);
        b->SetBounds(mulDiv(x, w, 4), mulDiv(41, h, 8), mulDiv(50, w, 4), mulDiv(14, h, 8));
        return b;
    };
    button("OK", 38, mrOk)->SetDefault(true);
    button("Anuluj", 92, mrCancel)->SetCancel(true);
    f->SetActiveControl(edit);
    const bool ok = f->ShowModal() == mrOk;
    if (ok) value = edit->Text().substr(0, 255);
    f->Free();
    return ok;
}
