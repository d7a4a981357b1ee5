#include "shell/forms/FilePropertiesUnit.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/forms/MainFormSupport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <memory>

using mainform::pl;

namespace {

std::string when(const QDateTime& t) {
    return t.isValid() ? fromQt(t.toString("yyyy-MM-dd hh:mm:ss")) : std::string("-");
}

std::string permissions(QFile::Permissions p) {
    std::string s;
    const std::pair<QFile::Permission, char> bits[] = {
        {QFile::ReadOwner, 'r'}, {QFile::WriteOwner, 'w'}, {QFile::ExeOwner, 'x'},
        {QFile::ReadGroup, 'r'}, {QFile::WriteGroup, 'w'}, {QFile::ExeGroup, 'x'},
        {QFile::ReadOther, 'r'}, {QFile::WriteOther, 'w'}, {QFile::ExeOther, 'x'}};
    for (const auto& [bit, c] : bits) s += (p & bit) ? c : '-';
    return s;
}

} // namespace

std::vector<std::pair<std::string, std::string>> FilePropertyRows(const std::string& fileName) {
    const QFileInfo info(QString::fromStdString(osPath(fileName)));
    if (!info.exists()) return {};
    return {
        {"Nazwa:", ExtractFileName(fileName)},
        {"Folder:", ExtractFileDir(fileName)},
        {"Rozmiar:", std::to_string(info.size()) + " B"},
        {"Utworzony:", when(info.birthTime())},
        {"Zmodyfikowany:", when(info.lastModified())},
        {pl("Ostatni dostęp:"), when(info.lastRead())},
        {"Uprawnienia:", permissions(info.permissions())},
    };
}

void ShowFileProperties(const std::string& fileName) {
    const auto rows = FilePropertyRows(fileName);
    if (rows.empty()) return;
    auto box = std::make_unique<TForm>(nullptr);
    box->SetName("formFileProperties");
    box->SetCaption(pl("Właściwości: ") + ExtractFileName(fileName));
    box->SetBorderStyle(bsDialog);
    box->SetPosition(poScreenCenter);
    box->SetClientWidth(420);
    const int rowHeight = 22;
    int y = 12;
    for (const auto& [label, value] : rows) {
        auto* l = new TLabel(box.get());
        l->SetParent(box.get());
        l->SetBounds(12, y, 110, 18);
        l->SetCaption(label);
        auto* v = new TLabel(box.get());
        v->SetParent(box.get());
        v->SetBounds(126, y, 282, 18);
        v->SetCaption(value);
        y += rowHeight;
    }
    auto* ok = new TButton(box.get());
    ok->SetName("OkButton");
    ok->SetParent(box.get());
    ok->SetBounds(172, y + 8, 76, 25);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->SetCancel(true);
    ok->SetModalResult(mrOk);
    box->SetClientHeight(y + 44);
    box->ShowModal();
}
