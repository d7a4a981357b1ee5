// h_exct: shapes, paint boxes, images, bevels, timers, panels, notebooks,
// headers and radio groups.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "script/bindings/BindingKit.h"
#include "script/bindings/ClassBindings.h"
#include "script/bindings/ControlKeys.h"

using namespace hbind;

namespace {

const uint8_t V = pkValue;

const char* const kPanelShared =
    "ALIGN DRAGCURSOR DRAGMODE ENABLED CAPTION COLOR CTL3D FONT PARENTCOLOR PARENTCTL3D "
    "PARENTFONT PARENTSHOWHINT POPUPMENU SHOWHINT TABORDER TABSTOP VISIBLE";

void registerGraphics(TFunList& r) {
    ControlKeys(r, "TSHAPE", "DRAGCURSOR DRAGMODE ENABLED PARENTSHOWHINT SHOWHINT VISIBLE");
    Create<TShape>(r, "TSHAPE.CREATE");
    Keys<TShape> s(r, "TSHAPE");
    s.Procedure("STYLECHANGED", [](TShape& o, THalArgs& a) { o.StyleChanged(Arg<TObject>(a[0])); },
                {V});
    s.Property(
        "BRUSH", [](TShape& o) { return Part(o.Brush()); },
        [](TShape& o, const Variant& v) { o.SetBrush(NonNil<TBrush>(v)); });
    s.Property(
        "PEN", [](TShape& o) { return Part(o.Pen()); },
        [](TShape& o, const Variant& v) { o.SetPen(NonNil<TPen>(v)); });
    s.Ord("SHAPE", &TShape::Shape, &TShape::SetShape, 6);

    ControlKeys(
        r, "TPAINTBOX",
        "ALIGN COLOR DRAGCURSOR DRAGMODE ENABLED FONT PARENTCOLOR PARENTFONT PARENTSHOWHINT "
        "POPUPMENU SHOWHINT VISIBLE");
    Create<TPaintBox>(r, "TPAINTBOX.CREATE");
    Keys<TGraphicControl>(r, "TPAINTBOX").Property("CANVAS", [](TGraphicControl& o) {
        return Part(o.Canvas());
    });

    ControlKeys(r, "TIMAGE",
                "ALIGN DRAGCURSOR DRAGMODE ENABLED PARENTSHOWHINT POPUPMENU SHOWHINT VISIBLE");
    Create<TImage>(r, "TIMAGE.CREATE");
    Keys<TImage> i(r, "TIMAGE");
    i.Property("CANVAS", [](TImage& o) { return Part(o.ImageCanvas()); });
    i.Prop("AUTOSIZE", &TImage::AutoSize, &TImage::SetAutoSize);
    i.Prop("CENTER", &TImage::Center, &TImage::SetCenter);
    i.Property(
        "PICTURE", [](TImage& o) { return Part(o.Picture()); },
        [](TImage& o, const Variant& v) { o.SetPicture(NonNil<TPicture>(v)); });
    i.Prop("STRETCH", &TImage::Stretch, &TImage::SetStretch);

    ControlKeys(r, "TBEVEL", "ALIGN PARENTSHOWHINT SHOWHINT VISIBLE");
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
    ControlKeys(r, "TPANEL", kPanelShared);
    Keys<TCustomPanel> p(r, "TPANEL");
    p.Ord("ALIGNMENT", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, 3);
    p.Ord("BEVELINNER", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, 4);
    p.Ord("BEVELOUTER", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, 4);
    p.Prop("BEVELWIDTH", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth);
    p.Prop("BORDERWIDTH", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth);
    p.Ord("BORDERSTYLE", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, 2);
    p.Prop("LOCKED", &TCustomPanel::Locked, &TCustomPanel::SetLocked);

    ControlKeys(r, "TPAGE", "CAPTION TABORDER VISIBLE");
    Create<TPage>(r, "TPAGE.CREATE");
    Keys<TControl> pg(r, "TPAGE");
    pg.Prop("HEIGHT", &TControl::Height, &TControl::SetHeight);
    pg.Prop("WIDTH", &TControl::Width, &TControl::SetWidth);

    ControlKeys(r, "TNOTEBOOK",
                "ALIGN COLOR CTL3D DRAGCURSOR DRAGMODE FONT ENABLED PARENTCOLOR PARENTCTL3D "
                "PARENTFONT PARENTSHOWHINT POPUPMENU SHOWHINT TABORDER TABSTOP VISIBLE");
    Create<TNotebook>(r, "TNOTEBOOK.CREATE");
    Keys<TNotebook> n(r, "TNOTEBOOK");
    n.Prop("ACTIVEPAGE", &TNotebook::ActivePage, &TNotebook::SetActivePage);
    n.Prop("PAGEINDEX", &TNotebook::PageIndex, &TNotebook::SetPageIndex);
    n.List("PAGES", &TNotebook::Pages);

    ControlKeys(r, "THEADER",
                "ALIGN ENABLED FONT PARENTFONT PARENTSHOWHINT POPUPMENU SHOWHINT TABORDER TABSTOP "
                "VISIBLE");
    Create<THeader>(r, "THEADER.CREATE");
    Keys<THeader> h(r, "THEADER");
    h.Prop("ALLOWRESIZE", &THeader::AllowResize, &THeader::SetAllowResize);
    h.Ord("BORDERSTYLE", &THeader::BorderStyle, &THeader::SetBorderStyle, 2);
    h.List("SECTIONS", &THeader::Sections);

    Create<TCustomRadioGroup>(r, "TCUSTOMRADIOGROUP.CREATE");
    ControlKeys(r, "TRADIOGROUP", kPanelShared);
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
