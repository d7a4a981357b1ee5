#include "shell/forms/DialogUnit.h"

#include "platform/rtl/CodePage.h"
#include "platform/vcl/Mask.h"
#include "shell/controls/QVKvTBB97.h"
#include "shell/forms/MainUnit.h"

#include <QString>

TformDialog* formDialog = nullptr;

K_DEFINE_CLASS(TformDialog, TForm)

namespace {

std::string pl(const char* utf8) { return fromQt(QString::fromUtf8(utf8)); }

} // namespace

TformDialog::TformDialog(TComponent* owner) : TForm(owner) {
    SetName("formDialog");
    SetCaption(pl("Zmień atrybuty"));
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(390);
    SetClientHeight(167);
    Font()->SetName("Tahoma");
    SetKeyPreview(true);
    OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == vk::Escape) {
            key = 0;
            SetModalResult(mrCancel);
        } else if (key == vk::Return) {
            key = 0;
            attrExit(this);
            SetModalResult(mrOk);
        }
    };
    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetName("GroupBox1");
    GroupBox1->SetParent(this);
    GroupBox1->SetBounds(8, 4, 374, 124);
    GroupBox1->SetCaption(pl(" Zmień atrybuty "));
    auto label = [this](const char* name, const char* caption, int left, int top, bool bold) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetParent(GroupBox1);
        l->SetBounds(left, top, 90, 16);
        l->SetCaption(pl(caption));
        if (bold) l->Font()->SetStyle(FontStyle(fsBold));
        return l;
    };
    Label1 = label("Label1", "Właściciel:", 16, 20, true);
    Label2 = label("Label2", "Grupa:", 136, 20, true);
    Label3 = label("Label3", "Świat:", 256, 20, true);
    // Tab order follows the columns; the names run upwards in the second and third.
    const char* const names[3][3] = {{"CheckBox1", "CheckBox2", "CheckBox3"},
                                     {"CheckBox6", "CheckBox5", "CheckBox4"},
                                     {"CheckBox9", "CheckBox8", "CheckBox7"}};
    const char* const captions[3] = {"Czytaj", "Zapisz", "Wykonaj"};
    int order = 0;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            auto* b = new TCheckBox(this);
            b->SetName(names[c][r]);
            b->SetParent(GroupBox1);
            b->SetBounds(16 + 120 * c, 40 + 20 * r, 100, 17);
            b->SetCaption(captions[r]);
            b->SetTabOrder(order++);
            b->OnClick = [this](TObject* s) { ZmienAtr(s); };
            column_[c][r] = b;
        }
    CheckBox1 = column_[0][0], CheckBox2 = column_[0][1], CheckBox3 = column_[0][2];
    CheckBox6 = column_[1][0], CheckBox5 = column_[1][1], CheckBox4 = column_[1][2];
    CheckBox9 = column_[2][0], CheckBox8 = column_[2][1], CheckBox7 = column_[2][2];
    Label4 = label("Label4", "Atrybuty:", 16, 100, false);
    attr = new TMaskEdit(this);
    attr->SetName("attr");
    attr->SetParent(GroupBox1);
    attr->SetBounds(80, 96, 40, 21);
    attr->SetEditMask("!999;1;_");
    attr->SetMaxLength(3);
    attr->SetText("666");
    attr->SetTabOrder(order++);
    attr->OnExit = [this](TObject* s) { attrExit(s); };
    auto button = [this](const char* name, const char* caption, int image, int left,
                         TModalResult result) {
        auto* b = new TQVKvTBB97(this);
        b->SetName(name);
        b->SetParent(this);
        b->SetBounds(left, 136, 90, 25);
        b->SetCaption(pl(caption));
        b->SetHighLight(true);
        if (MainForm) b->SetImages(MainForm->actImgList);
        b->SetImageIndex(image);
        b->OnClick = [this, result](TObject*) {
            if (result == mrOk) attrExit(this);
            SetModalResult(result);
        };
        return b;
    };
    btOK = button("btOK", "&OK", 68, 196, mrOk);
    btCancel = button("btCancel", "&Anuluj", 69, 292, mrCancel);
}

void TformDialog::PobierzAtrybuty(std::string& text) const {
    text.clear();
    for (int c = 0; c < 3; ++c)
        text += char('0' + 4 * column_[c][0]->Checked() + 2 * column_[c][1]->Checked() +
                     column_[c][2]->Checked());
}

std::string TformDialog::PobierzAtrybuty() const {
    std::string t;
    PobierzAtrybuty(t);
    return t;
}

void TformDialog::UstawAtrybuty(const std::string& text) {
    for (int c = 0; c < 3; ++c) {
        const char d = c < int(text.size()) ? text[c] : ' ';
        const int v = d >= '0' && d <= '7' ? d - '0' : 0;
        column_[c][0]->SetChecked(v & 4);
        column_[c][1]->SetChecked(v & 2);
        column_[c][2]->SetChecked(v & 1);
    }
}

void TformDialog::UstawAtrybuty2(const std::string& owner, const std::string& group,
                                 const std::string& others) {
    const std::string* parts[3] = {&owner, &group, &others};
    for (int c = 0; c < 3; ++c) {
        column_[c][0]->SetChecked(parts[c]->find('r') != std::string::npos);
        column_[c][1]->SetChecked(parts[c]->find('w') != std::string::npos);
        column_[c][2]->SetChecked(parts[c]->find('x') != std::string::npos);
    }
}

void TformDialog::ZmienAtr(TObject*) { attr->SetText(PobierzAtrybuty()); }

void TformDialog::attrExit(TObject*) { UstawAtrybuty(attr->Text()); }
