// h_exct: shapes, paint boxes, images, bevels, timers, panels, notebooks,
// headers and radio groups.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "script/bindings/BindingKit.h"
#include "script/bindings/ClassBindings.h"

#include <sstream>

using namespace hbind;

namespace {

const uint8_t V = pkValue;

// The members several classes share, each under its own prefix.
void shared(TFunList& r, const std::string& prefix, const std::string& names) {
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
                n, [](TControl& o) { return Out(o.Font()); },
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

const char* const kPanelShared =
    "ALIGN DRAGCURSOR DRAGMODE ENABLED CAPTION COLOR CTL3D FONT PARENTCOLOR PARENTCTL3D "
    "PARENTFONT PARENTSHOWHINT POPUPMENU SHOWHINT TABORDER TABSTOP VISIBLE";

void registerGraphics(TFunList& r) {
    shared(r, "TSHAPE", "DRAGCURSOR DRAGMODE ENABLED PARENTSHOWHINT SHOWHINT VISIBLE");
    Create<TShape>(r, "TSHAPE.CREATE");
    Keys<TShape> s(r, "TSHAPE");
    s.Procedure("STYLECHANGED", [](TShape& o, THalArgs& a) { o.StyleChanged(Arg<TObject>(a[0])); },
                {V});
    s.Property(
        "BRUSH", [](TShape& o) { return Out(o.Brush()); },
        [](TShape& o, const Variant& v) { o.SetBrush(NonNil<TBrush>(v)); });
    s.Property(
        "PEN", [](TShape& o) { return Out(o.Pen()); },
        [](TShape& o, const Variant& v) { o.SetPen(NonNil<TPen>(v)); });
    s.Ord("SHAPE", &TShape::Shape, &TShape::SetShape, 6);

    shared(r, "TPAINTBOX",
           "ALIGN COLOR DRAGCURSOR DRAGMODE ENABLED FONT PARENTCOLOR PARENTFONT PARENTSHOWHINT "
           "POPUPMENU SHOWHINT VISIBLE");
    Create<TPaintBox>(r, "TPAINTBOX.CREATE");
    Keys<TGraphicControl>(r, "TPAINTBOX").Get("CANVAS", &TGraphicControl::Canvas);

    shared(r, "TIMAGE",
           "ALIGN DRAGCURSOR DRAGMODE ENABLED PARENTSHOWHINT POPUPMENU SHOWHINT VISIBLE");
    Create<TImage>(r, "TIMAGE.CREATE");
    Keys<TImage> i(r, "TIMAGE");
    i.Property("CANVAS", [](TImage& o) { return Out(o.ImageCanvas()); });
    i.Prop("AUTOSIZE", &TImage::AutoSize, &TImage::SetAutoSize);
    i.Prop("CENTER", &TImage::Center, &TImage::SetCenter);
    i.Property(
        "PICTURE", [](TImage& o) { return Out(o.Picture()); },
        [](TImage& o, const Variant& v) { o.SetPicture(NonNil<TPicture>(v)); });
    i.Prop("STRETCH", &TImage::Stretch, &TImage::SetStretch);

    shared(r, "TBEVEL", "ALIGN PARENTSHOWHINT SHOWHINT VISIBLE");
    Create<TBevel>(r, "TBEVEL.CREATE");
    Keys<TBevel> b(r, "TBEVEL");
    b.Ord("SHAPE", &TBevel::Shape, &TBevel::SetShape, 6);
    b.Ord("STYLE", &TBevel::Style, &TBevel::SetStyle, 2);

    Create<TTimer>(r, "TTIMER.CREATE");
    Keys<TTimer> t(r, "TTIMER");
    t.Prop("ENABLED", &TTimer::Enabled, &TTimer::SetEnabled);
    t.Prop("INTERVAL", &TTimer::Interval, &TTimer::SetInterval);
}

void registerContainers(TFunList& r) {
    Create<TCustomPanel>(r, "TCUSTOMPANEL.CREATE");
    shared(r, "TPANEL", kPanelShared);
    Keys<TCustomPanel> p(r, "TPANEL");
    p.Ord("ALIGNMENT", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, 3);
    p.Ord("BEVELINNER", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, 4);
    p.Ord("BEVELOUTER", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, 4);
    p.Prop("BEVELWIDTH", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth);
    p.Prop("BORDERWIDTH", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth);
    p.Ord("BORDERSTYLE", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, 2);
    p.Prop("LOCKED", &TCustomPanel::Locked, &TCustomPanel::SetLocked);

    shared(r, "TPAGE", "CAPTION TABORDER VISIBLE");
    Create<TPage>(r, "TPAGE.CREATE");
    Keys<TControl> pg(r, "TPAGE");
    pg.Prop("HEIGHT", &TControl::Height, &TControl::SetHeight);
    pg.Prop("WIDTH", &TControl::Width, &TControl::SetWidth);

    shared(r, "TNOTEBOOK",
           "ALIGN COLOR CTL3D DRAGCURSOR DRAGMODE FONT ENABLED PARENTCOLOR PARENTCTL3D "
           "PARENTFONT PARENTSHOWHINT POPUPMENU SHOWHINT TABORDER TABSTOP VISIBLE");
    Create<TNotebook>(r, "TNOTEBOOK.CREATE");
    Keys<TNotebook> n(r, "TNOTEBOOK");
    n.Prop("ACTIVEPAGE", &TNotebook::ActivePage, &TNotebook::SetActivePage);
    n.Prop("PAGEINDEX", &TNotebook::PageIndex, &TNotebook::SetPageIndex);
    n.List("PAGES", &TNotebook::Pages);

    shared(r, "THEADER",
           "ALIGN ENABLED FONT PARENTFONT PARENTSHOWHINT POPUPMENU SHOWHINT TABORDER TABSTOP "
           "VISIBLE");
    Create<THeader>(r, "THEADER.CREATE");
    Keys<THeader> h(r, "THEADER");
    h.Prop("ALLOWRESIZE", &THeader::AllowResize, &THeader::SetAllowResize);
    h.Ord("BORDERSTYLE", &THeader::BorderStyle, &THeader::SetBorderStyle, 2);
    h.List("SECTIONS", &THeader::Sections);

    Create<TCustomRadioGroup>(r, "TCUSTOMRADIOGROUP.CREATE");
    shared(r, "TRADIOGROUP", kPanelShared);
    Keys<TCustomRadioGroup> g(r, "TRADIOGROUP");
    g.Prop("COLUMNS", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns);
    g.Prop("ITEMINDEX", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex);
    g.List("ITEMS", &TCustomRadioGroup::Items);
}

} // namespace

void RegisterHExCt(THalEngine& engine) {
    TFunList& r = engine.Routines();
    registerGraphics(r);
    registerContainers(r);

    TResConstList& k = engine.Constants();
    const std::pair<const char*, int> consts[] = {
        {"stRectangle", 0}, {"stSquare", 1},     {"stRoundRect", 2}, {"stRoundSquare", 3},
        {"stEllipse", 4},   {"stCircle", 5},     {"bsBox", 0},       {"bsFrame", 1},
        {"bsTopLine", 2},   {"bsBottomLine", 3}, {"bsLeftLine", 4},  {"bsRightLine", 5},
        {"bsLowered", 0},   {"bsRaised", 1}};
    for (const auto& [name, value] : consts) k.RegisterConst(name, Variant(value));

    EnterClasses(
        engine.Classes(),
        {&TBevel::StaticClassInfo(), &TPanel::StaticClassInfo(), &TPageControl::StaticClassInfo(),
         &TTabSheet::StaticClassInfo(), &TShape::StaticClassInfo(), &TPaintBox::StaticClassInfo(),
         &TImage::StaticClassInfo(), &TTimer::StaticClassInfo(), &TCustomPanel::StaticClassInfo(),
         &TPage::StaticClassInfo(), &TNotebook::StaticClassInfo(), &THeader::StaticClassInfo(),
         &TCustomRadioGroup::StaticClassInfo(), &TRadioGroup::StaticClassInfo()});
}
