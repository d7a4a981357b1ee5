#pragma once
// Actions: commands with a caption, state and shortcut shared by the menu items
// and buttons linked to them. An action's shortcut works anywhere in the form
// that owns its list.
#include "platform/vcl/Component.h"
#include "platform/vcl/Menus.h"

#include <memory>
#include <string>
#include <vector>

class QAction;
class TCustomActionList;

class TBasicAction : public TComponent {
    K_DECLARE_CLASS(TBasicAction)
public:
    explicit TBasicAction(TComponent* owner);
    ~TBasicAction() override;
    // Runs OnExecute; false when there is none.
    virtual bool Execute();
    virtual bool Update();
    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

    // Clients (menu items, buttons) follow the action's state.
    void RegisterClient(TComponent* c);
    void UnRegisterClient(TComponent* c);
    const std::vector<TComponent*>& Clients() const { return clients_; }

protected:
    void Changed();
    void Notification(TComponent* c, TOperation op) override;

private:
    std::vector<TComponent*> clients_;
};

class TContainedAction : public TBasicAction {
    K_DECLARE_CLASS(TContainedAction)
public:
    explicit TContainedAction(TComponent* owner);
    ~TContainedAction() override;
    TCustomActionList* ActionList() const { return actionList_; }
    void SetActionList(TCustomActionList* list);
    const std::string& Category() const { return category_; }
    void SetCategory(const std::string& c) { category_ = c; }
    int Index() const;
    void SetParentComponent(TComponent* parent) override;
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }
    bool Execute() override;

private:
    TCustomActionList* actionList_ = nullptr;
    std::string category_;
};

class TCustomAction : public TContainedAction {
    K_DECLARE_CLASS(TCustomAction)
public:
    explicit TCustomAction(TComponent* owner);
    ~TCustomAction() override;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int c);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut sc);

private:
    void bindShortCut();
    std::string caption_, hint_;
    bool checked_ = false, enabled_ = true, visible_ = true;
    int imageIndex_ = -1, helpContext_ = 0, groupIndex_ = 0;
    TShortCut shortCut_ = 0;
    std::unique_ptr<QAction> qaction_;
};

class TAction : public TCustomAction {
    K_DECLARE_CLASS(TAction)
public:
    explicit TAction(TComponent* owner);
};

class TCustomActionList : public TComponent {
    K_DECLARE_CLASS(TCustomActionList)
public:
    explicit TCustomActionList(TComponent* owner);
    ~TCustomActionList() override;
    int ActionCount() const { return int(actions_.size()); }
    TContainedAction* Actions(int index) const;
    // An OnExecute of the list may handle every action first.
    std::function<void(TBasicAction* action, bool& handled)> OnExecute;
    // Runs the action whose shortcut this is; false when none is.
    bool IsShortCut(uint16_t key, TShiftState shift);
    // The pictures of the actions (and of the menu items bound to them).
    class TCustomImageList* Images() const {
        return images_;
    }
    void SetImages(class TCustomImageList* l);

private:
    friend class TContainedAction;
    std::vector<TContainedAction*> actions_;
    class TCustomImageList* images_ = nullptr;
};

class TActionList : public TCustomActionList {
    K_DECLARE_CLASS(TActionList)
public:
    explicit TActionList(TComponent* owner);
};
