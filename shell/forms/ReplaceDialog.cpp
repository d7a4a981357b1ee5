#include "shell/forms/ReplaceDialog.h"

#include "platform/rtl/Classes.h"
#include "platform/vcl/Dialogs.h"
#include "shell/forms/MainFormSupport.h"

using mainform::pl;

bool TBrowseForFolderDialog::Execute() {
    std::string folder = Path;
    if (!SelectDirectory(Title, "", folder) || folder.empty()) return false;
    Path = folder;
    return true;
}

namespace infiles {

namespace {
std::string memoText(const TMemo* m) {
    std::string out;
    for (int i = 0; i < m->Lines()->Count(); ++i) {
        if (i) out += "\r\n";
        out += m->Lines()->Strings(i);
    }
    return out;
}
} // namespace

TReplaceDialog::TReplaceDialog(TComponent* owner) : TForm(owner) {
    SetName("ReplaceDialog");
    SetCaption("Rozszerzone wyszukiwanie i zamiana");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(470);
    SetClientHeight(430);
    SetKeyPreview(true);
    OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == vk::Escape) {
            key = 0;
            SetModalResult(mrCancel);
        }
    };
    auto label = [this](TWinControl* parent, const std::string& caption, int l, int t) {
        TLabel* x = new TLabel(this);
        x->SetParent(parent);
        x->SetBounds(l, t, 90, 16);
        x->SetCaption(caption);
        return x;
    };
    auto memo = [this](const char* name, int top) {
        TMemo* m = new TMemo(this);
        m->SetName(name);
        m->SetParent(this);
        m->SetBounds(100, top, 360, 40);
        m->SetWordWrap(false);
        m->Font()->SetName("Courier New");
        m->Lines()->Clear();
        return m;
    };
    label(this, pl("&Znajdź:"), 8, 10);
    cbTextToFind = memo("cbTextToFind", 8);
    label(this, pl("Za&mień na:"), 8, 56);
    cbReplaceWith = memo("cbReplaceWith", 54);
    auto check = [this](TWinControl* parent, const char* name, const std::string& caption, int l,
                        int t) {
        TCheckBox* c = new TCheckBox(this);
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(l, t, 220, 18);
        c->SetCaption(caption);
        return c;
    };
    cbOnlyFindText = check(this, "cbOnlyFindText", pl("Tylko znajdź (n&ie zamieniaj)"), 100, 98);
    cbOnlyFindText->OnClick = [this](TObject*) {
        cbReplaceWith->SetEnabled(!cbOnlyFindText->Checked());
    };
    auto group = [this](const char* name, const std::string& caption, int top, int height) {
        TGroupBox* g = new TGroupBox(this);
        g->SetName(name);
        g->SetParent(this);
        g->SetBounds(8, top, 454, height);
        g->SetCaption(caption);
        return g;
    };
    GroupWhere = group("GroupWhere", " Przeszukaj ", 122, 86);
    auto radio = [this](const char* name, const std::string& caption, int top) {
        TRadioButton* r = new TRadioButton(this);
        r->SetName(name);
        r->SetParent(GroupWhere);
        r->SetBounds(10, top, 220, 18);
        r->SetCaption(caption);
        return r;
    };
    rbSearchAllFilesInProject =
        radio("rbSearchAllFilesInProject", pl("Wszystkie &pliki w projekcie"), 18);
    Proj = new TComboBox(this);
    Proj->SetName("Proj");
    Proj->SetParent(GroupWhere);
    Proj->SetBounds(236, 16, 206, 22);
    Proj->SetStyle(csDropDownList);
    rbSearchAllOpenFiles = radio("rbSearchAllOpenFiles", pl("Wszystkie o&twarte pliki"), 40);
    rbSearchInDirectories =
        radio("rbSearchInDirectories", pl("Konkretną &lokalizację (folder)"), 62);
    rbSearchInDirectories->SetChecked(true);

    GroupOptions = group("GroupOptions", " Opcje ", 214, 76);
    cbCaseSensitive =
        check(GroupOptions, "cbCaseSensitive", pl("&Uwzględniaj &wielkość liter"), 10, 16);
    cbWholeWordsOnly =
        check(GroupOptions, "cbWholeWordsOnly", pl("&Uwzględniaj tylko całe wyrazy"), 10, 36);
    cbPromptOnReplace = check(GroupOptions, "cbPromptOnReplace", pl("Pytaj przy zamia&nie"), 10, 56);

    GroupFolder = group("GroupFolder", pl(" Opcje przeszukiwania foldera(ów) "), 296, 92);
    label(GroupFolder, "Folder:", 10, 20);
    cbFilePath = new TComboBox(this);
    cbFilePath->SetName("cbFilePath");
    cbFilePath->SetParent(GroupFolder);
    cbFilePath->SetBounds(70, 16, 330, 22);
    BrowseButton = new TButton(this);
    BrowseButton->SetName("BrowseButton");
    BrowseButton->SetParent(GroupFolder);
    BrowseButton->SetBounds(406, 16, 38, 22);
    BrowseButton->SetCaption("...");
    BrowseButton->OnClick = [this](TObject*) { BrowseClick(); };
    cbIncludeSubdirectories =
        check(GroupFolder, "cbIncludeSubdirectories", pl("Uwzględniaj pod&foldery"), 70, 42);
    label(GroupFolder, "Maska:", 10, 66);
    cbFileMask = new TComboBox(this);
    cbFileMask->SetName("cbFileMask");
    cbFileMask->SetParent(GroupFolder);
    cbFileMask->SetBounds(70, 62, 374, 22);
    for (const char* m : {"*.html;*.htm;", "*.css", "*.php;*.php3", "*.asp;*.asa", "*.cgi;*.pl",
                          "*.js", "*.html;*.htm;*.asp;*.php;*.php3;*.inc;", "*.txt", "*.*"})
        cbFileMask->Items()->Add(m);
    cbFileMask->SetText("*.html;*.htm");

    OKButton = new TButton(this);
    OKButton->SetName("OKButton");
    OKButton->SetParent(this);
    OKButton->SetBounds(286, 398, 84, 25);
    OKButton->SetCaption("&Rozpocznij");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    CancelButton = new TButton(this);
    CancelButton->SetName("CancelButton");
    CancelButton->SetParent(this);
    CancelButton->SetBounds(378, 398, 84, 25);
    CancelButton->SetCaption("&Anuluj");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
    // Bound once every control exists.
    for (TRadioButton* r : {rbSearchAllFilesInProject, rbSearchAllOpenFiles, rbSearchInDirectories})
        r->OnClick = [this](TObject*) { ModeChanged(); };
    ModeChanged();
}

std::string TReplaceDialog::TextToFind() const { return memoText(cbTextToFind); }
std::string TReplaceDialog::ReplaceWith() const { return memoText(cbReplaceWith); }

void TReplaceDialog::ModeChanged() {
    Proj->SetEnabled(rbSearchAllFilesInProject->Checked());
    const bool folder = rbSearchInDirectories->Checked();
    for (TControl* c : std::initializer_list<TControl*>{cbFilePath, BrowseButton,
                                                        cbIncludeSubdirectories, cbFileMask})
        c->SetEnabled(folder);
}

void TReplaceDialog::BrowseClick() {
    TBrowseForFolderDialog d;
    d.Title = pl("Wybierz folder, w którym będą przeszukiwane pliki:");
    if (!d.Execute()) return;
    std::string path = d.Path;
    if (path.back() != '/' && path.back() != '\\') path += '/';
    cbFilePath->SetText(path);
    if (cbFileMask->CanFocus()) cbFileMask->SetFocus();
}

} // namespace infiles
