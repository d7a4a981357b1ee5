// The pictures of the side panel's projects and snippets pages are made when
// the page is first shown: then every glyph and list picture is the one the
// theme or the style gives, and rows made before the page showed get theirs.
#include "ShellFormsTestSupport.h"

#include "platform/controls/TB97.h"
#include "shell/forms/MainFormSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTreeWidget>

#include <vector>

namespace {

// What a page's picture is: the theme's icon, else the style's, at 16 pixels.
QImage expected(const char* theme, QStyle::StandardPixmap fallback) {
    TBitmap b;
    mainform::iconBitmap(
        QIcon::fromTheme(QString::fromUtf8(theme), QApplication::style()->standardIcon(fallback)),
        b);
    return b.Image().convertToFormat(QImage::Format_ARGB32);
}

QImage argb(const QImage& i) {
    return i.convertToFormat(QImage::Format_ARGB32);
}

struct Glyph {
    TToolbarButton97* TMainForm::*button;
    const char* theme;
    QStyle::StandardPixmap fallback;
};

// Before the page shows no glyph is made; after, each is the expected picture.
void expectGlyphs(TMainForm* form, const std::vector<Glyph>& glyphs, bool made) {
    for (const Glyph& g : glyphs) {
        TBitmap* glyph = (form->*g.button)->Glyph();
        ASSERT_EQ(glyph->Empty(), !made) << g.theme;
        if (made) {
            EXPECT_EQ(argb(glyph->Image()), expected(g.theme, g.fallback)) << g.theme;
        }
    }
}

void showPage(TMainForm* form, TTabSheet* page) {
    form->Show();
    form->PanelPages->SetActivePage(page);
    QApplication::processEvents();
}

TEST_F(MainFormTest, ProjectsPagePicturesComeWithItsFirstShowing) {
    const std::vector<Glyph> glyphs = {
        {&TMainForm::NewProjectButton, "document-new", QStyle::SP_FileIcon},
        {&TMainForm::DelProjectButton, "edit-delete", QStyle::SP_TrashIcon},
        {&TMainForm::DelFolderButton, "folder-remove", QStyle::SP_DialogDiscardButton},
        {&TMainForm::NewFolderButton, "folder-new", QStyle::SP_FileDialogNewFolder},
        {&TMainForm::FindInProjectButton, "edit-find-replace", QStyle::SP_FileDialogContentsView},
        {&TMainForm::VerifyLinksButton, "emblem-web", QStyle::SP_DialogApplyButton},
        {&TMainForm::ScanForFilesButton, "folder-open", QStyle::SP_DirOpenIcon},
        {&TMainForm::AddFilesButton, "list-add", QStyle::SP_FileIcon},
        {&TMainForm::DelFilesButton, "list-remove", QStyle::SP_TrashIcon},
        {&TMainForm::AddRealFolderButton, "folder", QStyle::SP_DirIcon},
    };
    const std::pair<const char*, QStyle::StandardPixmap> nodes[] = {
        {"folder", QStyle::SP_DirClosedIcon},      {"folder-open", QStyle::SP_DirOpenIcon},
        {"folder-remote", QStyle::SP_DriveHDIcon}, {"folder-remote", QStyle::SP_DriveHDIcon},
        {"folder-documents", QStyle::SP_DirLinkIcon}, {"image-x-generic", QStyle::SP_FileIcon},
        {"text-x-script", QStyle::SP_FileIcon},    {"text-css", QStyle::SP_FileIcon},
        {"text-html", QStyle::SP_FileIcon},        {"application-x-php", QStyle::SP_FileIcon},
    };
    // Not made while the page was never shown.
    expectGlyphs(form_, glyphs, false);
    EXPECT_EQ(form_->ProjectImages->Count(), 0);
    // A node made before: it gets its picture with the others.
    TTreeNode* early = form_->tree->Items()->Add(nullptr, "Zasoby");
    early->SetImageIndex(4);
    early->SetSelectedIndex(4);

    showPage(form_, form_->FilesSheet);
    EXPECT_EQ(form_->ProjectImages->Count(), 0) << "another page shows";

    showPage(form_, form_->ProjectsSheet);
    expectGlyphs(form_, glyphs, true);
    ASSERT_EQ(form_->ProjectImages->Count(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(argb(form_->ProjectImages->Image(i)), expected(nodes[i].first, nodes[i].second))
            << i;
    const QIcon icon = early->QtItem()->icon(0);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(argb(icon.pixmap(16, 16).toImage()), argb(form_->ProjectImages->Image(4)));
    // Made once: showing the page again adds nothing.
    showPage(form_, form_->FilesSheet);
    showPage(form_, form_->ProjectsSheet);
    EXPECT_EQ(form_->ProjectImages->Count(), 10);
    form_->Hide();
}

TEST_F(MainFormTest, SnippetsPagePicturesComeWithItsFirstShowing) {
    const std::vector<Glyph> glyphs = {
        {&TMainForm::SnippNewCatalogButton, "folder-new", QStyle::SP_FileDialogNewFolder},
        {&TMainForm::SnippAddButton, "document-new", QStyle::SP_FileIcon},
        {&TMainForm::SnippDelButton, "edit-delete", QStyle::SP_TrashIcon},
        {&TMainForm::SnippEditButton, "document-properties", QStyle::SP_FileDialogDetailedView},
        {&TMainForm::SnippDelCatButton, "user-trash", QStyle::SP_DialogDiscardButton},
    };
    expectGlyphs(form_, glyphs, false);
    EXPECT_EQ(form_->SnippetImages->Count(), 0);
    TListItem* early = form_->lvSnippety->Items()->Add();
    early->SetCaption("skrypt.kvs");
    early->SetImageIndex(0);

    showPage(form_, form_->SnippetsSheet);
    expectGlyphs(form_, glyphs, true);
    ASSERT_EQ(form_->SnippetImages->Count(), 1);
    EXPECT_EQ(argb(form_->SnippetImages->Image(0)), expected("text-x-script", QStyle::SP_FileIcon));
    const QIcon icon = early->QtItem()->icon(0);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(argb(icon.pixmap(16, 16).toImage()), argb(form_->SnippetImages->Image(0)));
    form_->Hide();
}

} // namespace
