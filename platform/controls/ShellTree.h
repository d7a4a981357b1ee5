#pragma once
// The folder tree of the real file system, filled as folders are expanded,
// and the file list of one folder (the templates dialog's).
#include "platform/vcl/ListView.h"

#include <set>
#include <string>

class TdfsSystemImageList;

class TShellTree : public TCustomTreeView {
    K_DECLARE_CLASS(TShellTree)
public:
    explicit TShellTree(TComponent* owner);
    ~TShellTree() override;
    // The top folder ("/" at first); setting it rebuilds the tree.
    const std::string& Root() const { return root_; }
    void SetRoot(const std::string& folder);
    // The text of the top node; empty: the root folder itself.
    const std::string& RootCaption() const { return rootCaption_; }
    void SetRootCaption(const std::string& caption);
    bool ShowHidden() const { return showHidden_; }
    void SetShowHidden(bool on);
    // The selected node's folder; setting it expands the way there and
    // selects the deepest existing folder of the path.
    std::string Directory() const;
    void SetDirectory(const std::string& folder);
    std::string PathOf(const TTreeNode* node) const;
    // Fills a node's children now (expanding does it on first use).
    void FillNode(TTreeNode* node);
    bool Filled(const TTreeNode* node) const { return filled_.count(node) > 0; }
    // Re-reads the expanded folders.
    void Refresh();

private:
    void rebuild();
    bool hasSubfolders(const std::string& folder) const;
    // Drops the read marks of a node's descendants before they go.
    void forgetChildren(const TTreeNode* node);
    std::string root_ = "/";
    std::string rootCaption_;
    bool showHidden_ = false;
    std::set<const TTreeNode*> filled_;
};

// The files of one folder matching a mask, with their shell icons.
class TLsFilelistView26 : public TCustomListView {
    K_DECLARE_CLASS(TLsFilelistView26)
public:
    explicit TLsFilelistView26(TComponent* owner);
    ~TLsFilelistView26() override;
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& d);
    // ";"-separated masks, "*.*" for all.
    const std::string& Mask() const { return mask_; }
    void SetMask(const std::string& m);
    // The selected file's full path ("" when none).
    std::string SelectedFile() const;
    void UpdateFileList();

private:
    std::string directory_, mask_ = "*.*";
    TdfsSystemImageList* icons_ = nullptr;
};
