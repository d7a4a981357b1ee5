#include "script/bindings/ControlKeys.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/Menus.h"
#include "script/bindings/BindingKit.h"

#include <sstream>

using namespace hbind;

void ControlKeys(TFunList& r, const std::string& prefix, const std::string& names) {
    Keys<TControl> c(r, prefix);
    Keys<TWinControl> w(r, prefix);
    std::istringstream in(names);
    std::string n;
    while (in >> n) {
        if (n == "ALIGN")
            c.Ord(n, &TControl::Align, &TControl::SetAlign, 6);
        else if (n == "CAPTION")
            c.Prop(n, &TControl::Caption, &TControl::SetCaption);
        else if (n == "COLOR")
            c.Prop(n, &TControl::Color, &TControl::SetColor);
        else if (n == "CTL3D")
            c.Prop(n, &TControl::Ctl3D, &TControl::SetCtl3D);
        else if (n == "DRAGCURSOR")
            c.Prop(n, &TControl::DragCursor, &TControl::SetDragCursor);
        else if (n == "DRAGMODE")
            c.Ord(n, &TControl::DragMode, &TControl::SetDragMode, 2);
        else if (n == "ENABLED")
            c.Prop(n, &TControl::Enabled, &TControl::SetEnabled);
        else if (n == "FONT")
            c.Property(
                n, [](TControl& o) { return Part(o.Font()); },
                [](TControl& o, const Variant& v) { o.SetFont(NonNil<TFont>(v)); });
        else if (n == "PARENTCOLOR")
            c.Prop(n, &TControl::ParentColor, &TControl::SetParentColor);
        else if (n == "PARENTCTL3D")
            c.Prop(n, &TControl::ParentCtl3D, &TControl::SetParentCtl3D);
        else if (n == "PARENTFONT")
            c.Prop(n, &TControl::ParentFont, &TControl::SetParentFont);
        else if (n == "PARENTSHOWHINT")
            c.Prop(n, &TControl::ParentShowHint, &TControl::SetParentShowHint);
        else if (n == "POPUPMENU")
            c.Prop(n, &TControl::PopupMenu, &TControl::SetPopupMenu);
        else if (n == "SHOWHINT")
            c.Prop(n, &TControl::ShowHint, &TControl::SetShowHint);
        else if (n == "TABORDER")
            w.Prop(n, &TWinControl::TabOrder, &TWinControl::SetTabOrder);
        else if (n == "TABSTOP")
            w.Prop(n, &TWinControl::TabStop, &TWinControl::SetTabStop);
        else if (n == "VISIBLE")
            c.Prop(n, &TControl::Visible, &TControl::SetVisible);
        else
            Fail("Unknown shared member " + n);
    }
}
