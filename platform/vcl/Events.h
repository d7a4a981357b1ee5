#pragma once
// The event types of the component layer: std::function members that the
// program's forms, form files and script forms bind by name.
#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDragObject;
class TTreeNode;
class TListItem;
class TListColumn;
class TWinControl;
struct TRect;

// Owner-drawn item states: bit i for the state of ordinal i, as the original's set.
using TOwnerDrawState = unsigned;
constexpr TOwnerDrawState odSelected = 1, odGrayed = 2, odDisabled = 4, odChecked = 8,
                          odFocused = 16, odDefault = 32, odComboBoxEdit = 4096;

// Shift states: bit i for the element of ordinal i, as the original's set.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum TDragMode { dmManual, dmAutomatic };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// TNotifyEvent comes with the string lists (platform/rtl/Classes.h).
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using THelpEvent = std::function<bool(uint16_t Command, int Data, bool& CallHelp)>;
// Files dropped from the desktop onto a control that accepts them (program strings).
using TDropFilesEvent = std::function<void(TObject* Sender, const std::vector<std::string>& Files)>;
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent =
    std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
// In-place editing of a node's text: Editing may refuse, Edited may change the text.
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, std::string& S)>;
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;
using TLVCompareEvent = std::function<void(TObject* Sender, TListItem* Item1, TListItem* Item2,
                                           int Data, int& Compare)>;
// A list view caption edited in place: S is the new text, which the handler may change.
using TLVEditedEvent = std::function<void(TObject* Sender, TListItem* Item, std::string& S)>;
// Owner-drawn list and combo items: the item's rectangle on the control's Canvas.
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

// Event types of other libraries name themselves by specializing this.
template <class F> struct TEventTypeNameOf { static constexpr const char* value = ""; };

// The type name of an event's std::function, as the original names the type.
template <class F> constexpr const char* EventTypeName() {
    if constexpr (std::is_same_v<F, TNotifyEvent>)
        return "TNotifyEvent";
    else if constexpr (std::is_same_v<F, TCloseEvent>)
        return "TCloseEvent";
    else if constexpr (std::is_same_v<F, TCloseQueryEvent>)
        return "TCloseQueryEvent";
    else if constexpr (std::is_same_v<F, TDragDropEvent>)
        return "TDragDropEvent";
    else if constexpr (std::is_same_v<F, TDragOverEvent>)
        return "TDragOverEvent";
    else if constexpr (std::is_same_v<F, TEndDragEvent>)
        return "TEndDragEvent";
    else if constexpr (std::is_same_v<F, TStartDragEvent>)
        return "TStartDragEvent";
    else if constexpr (std::is_same_v<F, TKeyPressEvent>)
        return "TKeyPressEvent";
    else if constexpr (std::is_same_v<F, TKeyEvent>)
        return "TKeyEvent";
    else if constexpr (std::is_same_v<F, TMouseEvent>)
        return "TMouseEvent";
    else if constexpr (std::is_same_v<F, TMouseMoveEvent>)
        return "TMouseMoveEvent";
    else if constexpr (std::is_same_v<F, THelpEvent>)
        return "THelpEvent";
    else if constexpr (std::is_same_v<F, TDropFilesEvent>)
        return "TDropFilesEvent";
    else if constexpr (std::is_same_v<F, TTabChangingEvent>)
        return "TTabChangingEvent";
    else if constexpr (std::is_same_v<F, TTVChangedEvent>)
        return "TTVChangedEvent";
    else if constexpr (std::is_same_v<F, TTVChangingEvent>)
        return "TTVChangingEvent";
    else if constexpr (std::is_same_v<F, TTVExpandingEvent>)
        return "TTVExpandingEvent";
    else if constexpr (std::is_same_v<F, TTVEditingEvent>)
        return "TTVEditingEvent";
    else if constexpr (std::is_same_v<F, TTVEditedEvent>)
        return "TTVEditedEvent";
    else if constexpr (std::is_same_v<F, TLVSelectItemEvent>)
        return "TLVSelectItemEvent";
    else if constexpr (std::is_same_v<F, TLVColumnClickEvent>)
        return "TLVColumnClickEvent";
    else if constexpr (std::is_same_v<F, TLVCompareEvent>)
        return "TLVCompareEvent";
    else if constexpr (std::is_same_v<F, TLVEditedEvent>)
        return "TLVEditedEvent";
    else if constexpr (std::is_same_v<F, TDrawItemEvent>)
        return "TDrawItemEvent";
    else if constexpr (std::is_same_v<F, TMeasureItemEvent>)
        return "TMeasureItemEvent";
    else
        return TEventTypeNameOf<F>::value;
}
