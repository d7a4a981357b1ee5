#include "platform/controls/ShellTree.h"

#include "platform/controls/ClassFactory.h"
#include "platform/controls/DfsCtrls.h"
#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/TypInfo.h"

#include <QDir>
#include <QTreeWidget>

#include <dirent.h>
#include <sys/stat.h>

namespace {

void defineShellTree(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Root", &TShellTree::Root, &TShellTree::SetRoot);
    Prop(ci, "RootCaption", &TShellTree::RootCaption, &TShellTree::SetRootCaption);
    Prop(ci, "ShowHidden", &TShellTree::ShowHidden, &TShellTree::SetShowHidden);
    Prop(ci, "Directory", &TShellTree::Directory, &TShellTree::SetDirectory);
    SetComponentFactory<TShellTree>(ci);
}

void defineFileList(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Directory", &TLsFilelistView26::Directory, &TLsFilelistView26::SetDirectory);
    Prop(ci, "Mask", &TLsFilelistView26::Mask, &TLsFilelistView26::SetMask);
    SetComponentFactory<TLsFilelistView26>(ci);
}

QDir::Filters folderFilter(bool hidden) {
    QDir::Filters f = QDir::Dirs | QDir::NoDotAndDotDot;
    if (hidden) f |= QDir::Hidden;
    return f;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

K_DEFINE_CLASS_INIT(TShellTree, TCustomTreeView, defineShellTree)
K_DEFINE_CLASS_INIT(TLsFilelistView26, TCustomListView, defineFileList)

TShellTree::TShellTree(TComponent* owner) : TCustomTreeView(owner) {
    SetReadOnly(true);
    if (auto* t = qobject_cast<QTreeWidget*>(Widget()))
        QObject::connect(t, &QTreeWidget::itemExpanded, Ctx(), [this](QTreeWidgetItem* item) {
            SafeCall(
                [this, item] {
                    for (TTreeNode* n = Items()->GetFirstNode(); n; n = n->GetNext())
                        if (n->QtItem() == item) {
                            FillNode(n);
                            return;
                        }
                },
                this);
        });
    rebuild();
}

TShellTree::~TShellTree() {
    Destroying();
}

void TShellTree::SetRoot(const std::string& folder) {
    root_ = folder.empty() ? "/" : folder;
    rebuild();
}

void TShellTree::SetRootCaption(const std::string& caption) {
    rootCaption_ = caption;
    if (TTreeNode* top = Items()->GetFirstNode()) top->SetText(caption.empty() ? root_ : caption);
}

void TShellTree::SetShowHidden(bool on) {
    showHidden_ = on;
    rebuild();
}

void TShellTree::rebuild() {
    filled_.clear();
    Items()->Clear();
    TTreeNode* top = Items()->Add(nullptr, rootCaption_.empty() ? root_ : rootCaption_);
    top->SetHasChildren(hasSubfolders(root_));
}

// Asked for every folder shown: stops at the first subfolder rather than
// reading and sorting the whole folder, and tells folders by the entry's type
// (Qt's iterator asks the disk about every entry it passes), so only links
// and entries of unknown type cost a look-up. The entries it counts are those
// of folderFilter.
bool TShellTree::hasSubfolders(const std::string& folder) const {
    DIR* d = ::opendir(osPath(folder).c_str());
    if (!d) return false;
    bool found = false;
    while (!found) {
        const dirent* e = ::readdir(d);
        if (!e) break;
        const char* n = e->d_name;
        if (n[0] == '.' && (!showHidden_ || !n[1] || (n[1] == '.' && !n[2]))) continue;
        if (e->d_type == DT_DIR) {
            found = true;
        } else if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st;
            found = ::fstatat(::dirfd(d), n, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
    }
    ::closedir(d);
    return found;
}

std::string TShellTree::PathOf(const TTreeNode* node) const {
    if (!node) return std::string();
    if (!node->Parent()) return root_;
    return joinPath(PathOf(node->Parent()), node->Text());
}

void TShellTree::FillNode(TTreeNode* node) {
    if (!node || filled_.count(node)) return;
    filled_.insert(node);
    const std::string folder = PathOf(node);
    QDir d(QString::fromStdString(osPath(folder)));
    Items()->BeginUpdate();
    for (const QString& name :
         d.entryList(folderFilter(showHidden_), QDir::Name | QDir::IgnoreCase)) {
        const std::string n = programPath(name.toStdString());
        TTreeNode* child = Items()->AddChild(node, n);
        child->SetHasChildren(hasSubfolders(joinPath(folder, n)));
    }
    Items()->EndUpdate();
    if (node->Count() == 0) node->SetHasChildren(false);
}

std::string TShellTree::Directory() const {
    return PathOf(Selected());
}

void TShellTree::forgetChildren(const TTreeNode* node) {
    for (int i = 0; i < node->Count(); ++i) {
        forgetChildren(node->Item(i));
        filled_.erase(node->Item(i));
    }
}

void TShellTree::SetDirectory(const std::string& folder) {
    TTreeNode* node = Items()->GetFirstNode();
    if (!node) return;
    std::string rest = folder;
    const std::string root = root_.back() == '/' ? root_ : root_ + "/";
    if (rest != root_ && rest.rfind(root, 0) != 0) return;
    rest = rest == root_ ? std::string() : rest.substr(root.size());
    size_t at = 0;
    while (at < rest.size()) {
        size_t slash = rest.find('/', at);
        std::string part =
            rest.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        at = slash == std::string::npos ? rest.size() : slash + 1;
        if (part.empty()) continue;
        FillNode(node);
        auto child = [&]() -> TTreeNode* {
            for (int i = 0; i < node->Count(); ++i)
                if (node->Item(i)->Text() == part) return node->Item(i);
            return nullptr;
        };
        TTreeNode* next = child();
        if (!next && QDir(QString::fromStdString(osPath(joinPath(PathOf(node), part)))).exists()) {
            // A folder made after this one was read: read it again.
            forgetChildren(node);
            node->DeleteChildren();
            filled_.erase(node);
            FillNode(node);
            next = child();
        }
        if (!next) break;
        node->SetExpanded(true);
        node = next;
    }
    SetSelected(node);
    node->MakeVisible();
}

void TShellTree::Refresh() {
    const std::string keep = Directory();
    rebuild();
    if (!keep.empty()) SetDirectory(keep);
}

// --- file list ---

TLsFilelistView26::TLsFilelistView26(TComponent* owner) : TCustomListView(owner) {
    icons_ = new TdfsSystemImageList(nullptr);
    icons_->SetWidth(32);
    icons_->SetHeight(32);
    SetLargeImages(icons_);
    SetSmallImages(icons_);
    SetViewStyle(vsIcon);
    SetReadOnly(true);
}

TLsFilelistView26::~TLsFilelistView26() {
    Destroying();
    icons_->Free();
}

void TLsFilelistView26::SetDirectory(const std::string& d) {
    directory_ = d;
    UpdateFileList();
}

void TLsFilelistView26::SetMask(const std::string& m) {
    mask_ = m.empty() ? "*.*" : m;
    UpdateFileList();
}

std::string TLsFilelistView26::SelectedFile() const {
    TListItem* it = Selected();
    return it ? joinPath(directory_, it->Caption()) : std::string();
}

void TLsFilelistView26::UpdateFileList() {
    Items()->Clear();
    if (directory_.empty()) return;
    QStringList filters;
    for (const QString& m : toQt(mask_).split(';', Qt::SkipEmptyParts))
        filters << (m == "*.*" ? QStringLiteral("*") : m);
    QDir dir(QString::fromStdString(osPath(directory_)));
    for (const QString& name : dir.entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        TListItem* it = Items()->Add();
        const std::string n = programPath(name.toStdString());
        it->SetCaption(n);
        it->SetImageIndex(icons_->GetImageIndex(joinPath(directory_, n)));
    }
}
