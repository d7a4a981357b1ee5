#include "platform/vcl/FormReader.h"
#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TypInfo.h"

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

class TTestForm : public TForm {
    K_DECLARE_CLASS(TTestForm)
public:
    explicit TTestForm(TComponent* owner) : TForm(owner) {}
    void Button1Click(TObject* sender) {
        ++clicks;
        lastSender = sender;
    }
    void Otworz1Click(TObject*) { ++opens; }
    void FormCloseQuery(TObject*, bool& canClose) { canClose = allowClose; }
    int clicks = 0, opens = 0;
    bool allowClose = true;
    TObject* lastSender = nullptr;
};

void defineTestForm(TClassInfo& ci) {
    vclprop::Method(ci, "Button1Click", &TTestForm::Button1Click);
    vclprop::Method(ci, "Otworz1Click", &TTestForm::Otworz1Click);
    vclprop::Method(ci, "FormCloseQuery", &TTestForm::FormCloseQuery);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TTestForm(dynamic_cast<TComponent*>(o)); });
}

std::string fixture() {
    return ReadFileBytes(std::string(KORVANE_FIXTURES) + "/vcl/Nested.dfm");
}

void click(QWidget* w) {
    QPoint p(w->width() / 2, w->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(w->mapToGlobal(p)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(w->mapToGlobal(p)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Checks everything the fixture holds.
void checkNestedForm(TTestForm* f) {
    EXPECT_EQ(f->Name(), "Form1");
    EXPECT_EQ(f->Caption(), pl("Test Łukasz"));
    EXPECT_EQ(f->Font()->Style(), FontStyle(fsBold));
    EXPECT_EQ(f->Font()->Size(), 8);
    auto* panel1 = dynamic_cast<TPanel*>(f->FindComponent("Panel1"));
    auto* panel2 = dynamic_cast<TPanel*>(f->FindComponent("Panel2"));
    auto* panel3 = dynamic_cast<TPanel*>(f->FindComponent("Panel3"));
    auto* memo = dynamic_cast<TMemo*>(f->FindComponent("Memo1"));
    auto* button = dynamic_cast<TButton*>(f->FindComponent("Button1"));
    auto* bar = dynamic_cast<TStatusBar*>(f->FindComponent("StatusBar1"));
    ASSERT_TRUE(panel1 && panel2 && panel3 && memo && button && bar);
    // Nesting and ownership: everything is owned by the form, parented as written.
    EXPECT_EQ(button->Owner(), f);
    EXPECT_EQ(button->Parent(), panel1);
    EXPECT_EQ(memo->Parent(), panel2);
    EXPECT_EQ(panel1->BevelOuter(), bvLowered);
    EXPECT_EQ(button->ModalResult(), mrOk);
    EXPECT_TRUE(button->Default());
    EXPECT_EQ(button->PopupMenu(), f->FindComponent("PopupMenu1"));
    // Layout after loading: the client area below the menu bar.
    int ch = f->ClientHeight();
    EXPECT_EQ(panel1->BoundsRect(), Bounds(0, 0, 400, 41));
    EXPECT_EQ(bar->Top() + bar->Height(), ch);
    EXPECT_EQ(panel2->Height(), ch - 41 - bar->Height());
    EXPECT_EQ(panel3->Left(), 300);
    EXPECT_EQ(memo->Width(), 300);
    // Lines, with the Polish letters in Windows-1250.
    ASSERT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Strings(1), pl("druga żół"));
    EXPECT_EQ(memo->ScrollBars(), ssVertical);
    // Collections.
    ASSERT_EQ(bar->Panels()->Count(), 2);
    EXPECT_EQ(bar->Panels()->Items(0)->Text(), "brak");
    EXPECT_EQ(bar->Panels()->Items(0)->Width(), 80);
    // Tab order as written, not as created.
    EXPECT_EQ(panel2->TabOrder(), 0);
    EXPECT_EQ(panel1->TabOrder(), 1);
    // The menu and its items.
    auto* menu = dynamic_cast<TMainMenu*>(f->FindComponent("MainMenu1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(f->Menu(), menu);
    ASSERT_EQ(menu->Items()->Count(), 1);
    TMenuItem* plik = menu->Items()->Items(0);
    ASSERT_EQ(plik->Count(), 3);
    EXPECT_EQ(plik->Items(0)->Caption(), pl("&Otwórz..."));
    EXPECT_EQ(ShortCutToText(plik->Items(0)->ShortCut()), "Ctrl+O");
    EXPECT_TRUE(plik->Items(1)->IsLine());
    EXPECT_EQ(plik->Items(2)->Tag(), 997);
    // Handlers bound by name fire on a click.
    f->Show();
    click(button->Widget());
    EXPECT_EQ(f->clicks, 1);
    EXPECT_EQ(f->lastSender, button);
    plik->Items(2)->Click();
    EXPECT_EQ(f->clicks, 2);
    EXPECT_EQ(f->lastSender, plik->Items(2));
    EXPECT_TRUE(menu->IsShortCut('O', ssCtrl));
    EXPECT_EQ(f->opens, 1);
    f->allowClose = false;
    EXPECT_FALSE(f->CloseQuery());
}

} // namespace

K_DEFINE_CLASS_INIT(TTestForm, TForm, defineTestForm)

TEST(FormReader, TextFormWithNestedPanelsMemoMenuAndHandlers) {
    auto* f = new TTestForm(nullptr);
    testing::internal::CaptureStderr();
    ReadComponentFromString(fixture(), f, {"Nested.dfm", nullptr, true});
    std::string err = testing::internal::GetCapturedStderr();
    checkNestedForm(f);
    // The properties the layer does not model are named on standard error.
    EXPECT_NE(err.find("Nested.dfm: line 8: property TTestForm.Font.Charset skipped"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("TextHeight skipped"), std::string::npos);
    EXPECT_NE(err.find("OldCreateOrder skipped"), std::string::npos);
    f->Free();
}

TEST(FormReader, BinaryFormWithResourceHeaderFromAFile) {
    QTemporaryDir dir;
    std::string path = dir.path().toStdString() + "/Nested.dfm";
    std::string binary = WriteDfmBinary(ParseDfmText(fixture()), true);
    ASSERT_EQ(uint8_t(binary[0]), 0xFF);
    {
        std::ofstream out(path, std::ios::binary);
        out << binary;
    }
    TClassRegistry::RegisterClass(TTestForm::StaticClassInfo());
    TComponent* made = CreateComponentFromFile(path, nullptr, {"", nullptr, false});
    auto* f = dynamic_cast<TTestForm*>(made);
    ASSERT_NE(f, nullptr);
    checkNestedForm(f);
    f->Free();
    // Text and binary give the same tree.
    EXPECT_EQ(ObjectBinaryToText(binary), WriteDfmText(ParseDfmText(fixture())));
}

TEST(FormReader, UnknownClassNamesFileLineAndClass) {
    const std::string text = "object Form1: TForm\r\n"
                             "  object Gadget1: TFancyGadget\r\n"
                             "  end\r\n"
                             "end\r\n";
    auto* f = new TForm(nullptr);
    try {
        ReadComponentFromString(text, f, {"Gadget.dfm", nullptr, true});
        ADD_FAILURE() << "no error";
    } catch (const EFormReadError& e) {
        EXPECT_EQ(e.Message(), "Gadget.dfm: line 2: Class TFancyGadget not found");
    }
    f->Free();
    std::string binary = ObjectTextToBinary(text);
    auto* g = new TForm(nullptr);
    try {
        ReadComponentFromString(binary, g, {"Gadget.dfm", nullptr, true});
        ADD_FAILURE() << "no error";
    } catch (const EFormReadError& e) {
        EXPECT_NE(e.Message().find("Gadget.dfm: byte offset "), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("TFancyGadget"), std::string::npos);
    }
    g->Free();
}

TEST(FormReader, BadInputGivesClearErrors) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    for (Case c : {Case{"object Form1: TForm\r\n  Caption = 'open\r\nend\r\n",
                        "line 2: unterminated string"},
                   Case{"object Form1: TForm\r\n  Align = alSideways\r\nend\r\n",
                        "line 2: Invalid property value for Align"},
                   Case{"object Form1: TForm\r\n  OnClick = NoSuchHandler\r\nend\r\n",
                        "line 2: Method NoSuchHandler not found"},
                   Case{"object Form1: TForm\r\n  PopupMenu = Missing1\r\nend\r\n",
                        "line 2: Component Missing1 not found"},
                   Case{"thing Form1: TForm\r\nend\r\n", "line 1: 'object' expected"}}) {
        auto* f = new TForm(nullptr);
        try {
            ReadComponentFromString(c.text, f, {"bad.dfm", nullptr, true});
            ADD_FAILURE() << c.text;
        } catch (const EFormReadError& e) {
            EXPECT_NE(e.Message().find(c.fragment), std::string::npos) << e.Message();
        }
        f->Free();
    }
    auto* f = new TForm(nullptr);
    EXPECT_THROW(ReadComponentFromString(std::string("TPF0\x06TForm", 10), f), EFormReadError);
    f->Free();
}

TEST(FormReader, ResolverBindsHandlersForScriptForms) {
    const std::string text = "object Form1: TForm\r\n"
                             "  OnCreate = FormCreate\r\n"
                             "  object Button1: TButton\r\n"
                             "    OnClick = Button1Click\r\n"
                             "    OnMouseMove = Button1MouseMove\r\n"
                             "  end\r\n"
                             "end\r\n";
    std::vector<std::string> seen;
    int clicks = 0;
    TFormReadOptions opt;
    opt.findMethod = [&](TComponent*, const TEventInfo& ev, const std::string& name) -> std::any {
        seen.push_back(ev.name + "=" + name + ":" + ev.typeName);
        if (ev.typeName == "TNotifyEvent" && name == "Button1Click")
            return TNotifyEvent([&](TObject*) { ++clicks; });
        return {};
    };
    auto* f = new TForm(nullptr);
    ReadComponentFromString(text, f, opt);
    EXPECT_EQ(seen, (std::vector<std::string>{"OnCreate=FormCreate:TNotifyEvent",
                                              "OnClick=Button1Click:TNotifyEvent",
                                              "OnMouseMove=Button1MouseMove:TMouseMoveEvent"}));
    EXPECT_FALSE(f->OnCreate);
    static_cast<TButton*>(f->FindComponent("Button1"))->Click();
    EXPECT_EQ(clicks, 1);
    f->Free();
}

TEST(FormReader, SecondCopyOfAFormGetsANumberedName) {
    TComponent owner(nullptr);
    const std::string text = "object Form1: TForm\r\nend\r\n";
    auto* a = new TForm(&owner);
    ReadComponentFromString(text, a);
    auto* b = new TForm(&owner);
    ReadComponentFromString(text, b);
    EXPECT_EQ(a->Name(), "Form1");
    EXPECT_EQ(b->Name(), "Form1_1");
}

TEST(FormReader, PictureDataAndStringsWithContinuations) {
    // A 2x1 bitmap stored as the original stores Picture.Data.
    TBitmap bmp;
    bmp.SetSize(2, 1);
    TPicture pic;
    pic.SetGraphic(&bmp);
    TDfmObject root;
    root.name = "Form1";
    root.className = "TForm";
    TDfmObject image;
    image.name = "Image1";
    image.className = "TImage";
    TDfmProp data;
    data.name = "Picture.Data";
    data.value.kind = TDfmValue::Binary;
    data.value.s = pic.WriteData();
    image.props.push_back(data);
    root.children.push_back(image);
    std::string text = WriteDfmText(root);
    text.insert(text.find("object Image1"), "  Hint = 'first ' +\r\n    'second'#9'tab'\r\n");
    auto* f = new TForm(nullptr);
    ReadComponentFromString(text, f);
    auto* img = dynamic_cast<TImage*>(f->FindComponent("Image1"));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->Picture()->Width(), 2);
    EXPECT_EQ(img->Picture()->Height(), 1);
    EXPECT_EQ(f->Hint(), "first second\ttab");
    f->Free();
}

namespace {

std::string readError(const std::string& data) {
    auto* f = new TForm(nullptr);
    std::string message = "no error";
    try {
        ReadComponentFromString(data, f, {"bad.dfm", nullptr, false});
    } catch (const EFormReadError& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = std::string("other exception: ") + e.what();
    }
    f->Free();
    return message;
}

std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

std::string le(uint64_t v, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += char(uint8_t(v >> (8 * i)));
    return r;
}

// A binary form whose root TForm has one property of the given encoded value.
std::string binaryWithProperty(const std::string& name, const std::string& value) {
    return std::string("TPF0\x05TForm\x05"
                       "Form1",
                       16) +
           char(name.size()) + name + value + std::string("\0\0", 2);
}

} // namespace

TEST(FormReader, MalformedFilesGiveReadErrorsWithFileAndPlace) {
    struct Case {
        std::string data;
        const char* fragment;
    };
    const std::string head = "object Form1: TForm\r\n";
    Case cases[] = {
        {head + repeat("object P: TPanel\r\n", 100000), "nested too deeply"},
        {head + "  Tag = " + repeat("(", 100000), "line 2: values nested too deeply"},
        {"TPF0" + repeat(std::string("\x06TPanel\0\0", 9), 100000), "byte offset"},
        {binaryWithProperty("Tag", repeat("\x01", 100000)), "nested too deeply"},
        {head + "  Tag = 99999999999999999999\r\nend\r\n", "bad.dfm: line 2: number out of range"},
        {head + "  Tag = $10000000000000000\r\nend\r\n", "line 2: number out of range"},
        {head + "  Caption = #99999999999\r\nend\r\n", "line 2: character code out of range"},
        {head + "  Tag = 1.5e999\r\nend\r\n", "line 2: number out of range"},
        {head + "  Tag = 1e\r\nend\r\n", "line 2: invalid number"},
        {head + "  Tag = -$8000000000000000\r\nend\r\n", "line 2: Invalid property value for Tag"},
        {head + "  Tag = 4294967296\r\nend\r\n", "line 2: Invalid property value for Tag"},
        {head + "  Width = 1e300\r\nend\r\n", "line 2: Invalid property value for Width"},
        {head + "  Tag = 2147483647.6\r\nend\r\n", "line 2: Invalid property value for Tag"},
        // A 10-byte float beyond the double range, an infinite single, a NaN date.
        {binaryWithProperty("Width", "\x05" + le(0x8000000000000000u, 8) + le(0x7FFE, 2)),
         "bad.dfm: byte offset 16: Invalid property value for Width"},
        {binaryWithProperty("Tag", "\x0F" + le(0x7F800000u, 4)), "Invalid property value for Tag"},
        {binaryWithProperty("Tag", "\x11" + le(0x7FF8000000000000u, 8)),
         "Invalid property value for Tag"},
        // Numbers for enumerations and sets are checked against their values.
        {head + "  Align = 99\r\nend\r\n", "line 2: Invalid property value for Align"},
        {head + "  Align = -1\r\nend\r\n", "line 2: Invalid property value for Align"},
        {head + "  Align = 7.0\r\nend\r\n", "line 2: Invalid property value for Align"},
        {head + "  Anchors = 255\r\nend\r\n", "line 2: Invalid property value for Anchors"},
        {head + "  object P: TPanel [-1]\r\n  end\r\nend\r\n", "line 2: invalid position"},
        // The root's own name error, in both forms.
        {std::string("TPF0\x05TForm\x04"
                     "1bad\0\0",
                     17),
         "bad.dfm: byte offset 4: "},
        // A menu item named like its ancestor is found by name and would go into itself.
        {head + "  object Plik: TMenuItem\r\n    object Plik: TMenuItem\r\n    end\r\n"
                "  end\r\nend\r\n",
         "bad.dfm: line 3: Plik: Menu inserted into itself"},
    };
    for (const Case& c : cases) {
        std::string message = readError(c.data);
        EXPECT_NE(message.find(c.fragment), std::string::npos)
            << message << "\n  for: " << c.data.substr(0, 80);
    }
}

TEST(FormReader, NumbersReadTheSameInAnyLocale) {
    // A locale with a decimal comma, built for the test.
    QTemporaryDir dir;
    std::string cmd =
        "localedef -i pl_PL -f UTF-8 " + dir.path().toStdString() + "/pl_PL.UTF-8 >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "localedef cannot build pl_PL";
    const char* oldPath = std::getenv("LOCPATH");
    std::string saved = oldPath ? oldPath : "";
    ::setenv("LOCPATH", dir.path().toUtf8().constData(), 1);
    std::string oldLocale = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "pl_PL.UTF-8"), nullptr);
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    TDfmObject o = ParseDfmText("object Form1: TForm\r\n  X = 1.5\r\n  Y = -2.25e3\r\nend\r\n");
    std::string text = WriteDfmText(o);
    std::setlocale(LC_ALL, oldLocale.c_str());
    if (oldPath)
        ::setenv("LOCPATH", saved.c_str(), 1);
    else
        ::unsetenv("LOCPATH");
    ASSERT_EQ(o.props.size(), 2u);
    EXPECT_EQ(o.props[0].value.d, 1.5);
    EXPECT_EQ(o.props[1].value.d, -2250.0);
    EXPECT_NE(text.find("X = 1.5\r\n"), std::string::npos) << text;
}

TEST(FormReader, LowestIntegerAndEdgeNumbersRoundTrip) {
    TDfmObject o = ParseDfmText("object A: TX\r\n  a = -$8000000000000000\r\n"
                                "  b = -9223372036854775808\r\n  c = $FFFFFFFFFFFFFFFF\r\n"
                                "  d = +7\r\n  e = 5.\r\nend\r\n");
    ASSERT_EQ(o.props.size(), 5u);
    EXPECT_EQ(o.props[0].value.i, INT64_MIN);
    EXPECT_EQ(o.props[1].value.i, INT64_MIN);
    EXPECT_EQ(o.props[2].value.i, -1);
    EXPECT_EQ(o.props[3].value.i, 7);
    EXPECT_EQ(o.props[4].value.d, 5.0);
    TDfmObject back = ParseDfmBinary(WriteDfmBinary(o));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(back.props[i].value.i, o.props[i].value.i);
    EXPECT_EQ(ParseDfmText(WriteDfmText(back)).props[0].value.i, INT64_MIN);
}

TEST(FormReader, BinaryFormReadsBackWhatTheConversionWrote) {
    auto tree = [](std::string rootClass, std::string childClass) {
        TDfmObject root;
        root.className = std::move(rootClass);
        root.name = "Form1";
        TDfmObject child;
        child.className = std::move(childClass);
        child.name = "Child1";
        root.children.push_back(child);
        root.children.push_back(child);
        root.children.back().name = "Child2";
        return root;
    };
    for (const std::string& childClass :
         {std::string(), std::string(240, 'T'), std::string(255, 'T'), std::string("TPF0")}) {
        for (bool header : {false, true}) {
            TDfmObject o = tree("TTPF0Form", childClass);
            TDfmObject back = ParseDfm(WriteDfmBinary(o, header));
            EXPECT_EQ(back.className, "TTPF0Form") << childClass.size() << header;
            ASSERT_EQ(back.children.size(), 2u) << childClass.size() << header;
            EXPECT_EQ(back.children[0].className, childClass);
            EXPECT_EQ(back.children[1].name, "Child2");
        }
    }
    // The text conversion of a long class name, and what cannot be written.
    std::string longName(240, 'T');
    TDfmObject fromText = ParseDfmBinary(
        ObjectTextToBinary("object A: TForm\r\n  object B: " + longName + "\r\n  end\r\nend\r\n"));
    ASSERT_EQ(fromText.children.size(), 1u);
    EXPECT_EQ(fromText.children[0].className, longName);
    EXPECT_THROW(ObjectTextToBinary("object A: " + std::string(256, 'T') + "\r\nend\r\n"),
                 EFormReadError);
    EXPECT_THROW(
        ObjectTextToBinary("object A: T\r\n  X = " + std::string(256, 'a') + "\r\nend\r\n"),
        EFormReadError);
    // "TPF0" after the start, with no resource header before it, is not a form.
    EXPECT_FALSE(IsBinaryDfm(std::string("\xFF\x0A\0XX\0\x30\x10\0\0\0\0zzTPF0", 18)));
    EXPECT_TRUE(IsBinaryDfm(std::string("\xFF\x0A\0XX\0\x30\x10\0\0\0\0TPF0", 16)));
    EXPECT_TRUE(IsBinaryDfm(std::string("\xFF\x0A\0\xFF\x01\0\x30\x10\0\0\0\0TPF0", 16)));
}

TEST(FormReader, MenuItemRefusesItselfAndItsAncestors) {
    TMainMenu menu(nullptr);
    auto* a = new TMenuItem(&menu);
    auto* b = new TMenuItem(&menu);
    menu.Items()->Add(a);
    a->Add(b);
    EXPECT_THROW(a->Add(a), EInvalidOperation);
    auto* c = new TMenuItem(&menu);
    b->Add(c);
    a->Remove(b);
    EXPECT_THROW(c->Add(b), EInvalidOperation); // b is c's parent
    EXPECT_EQ(b->Count(), 1);
    EXPECT_THROW(c->Insert(0, c), EInvalidOperation);
    EXPECT_EQ(c->Count(), 0);
}

namespace {

TEST(FormReader, StaticTextsWithTheirFrame) {
    const std::string text = "object Form1: TForm\r\n"
                             "  object StaticText3: TStaticText\r\n"
                             "    Alignment = taCenter\r\n"
                             "    AutoSize = False\r\n"
                             "    BorderStyle = sbsSunken\r\n"
                             "    Caption = 'brak'\r\n"
                             "  end\r\n"
                             "end\r\n";
    auto* f = new TForm(nullptr);
    ReadComponentFromString(text, f, {});
    auto* s = dynamic_cast<TStaticText*>(f->FindComponent("StaticText3"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Caption(), "brak");
    EXPECT_EQ(s->BorderStyle(), sbsSunken);
    EXPECT_EQ(s->Alignment(), taCenter);
    EXPECT_EQ(s->classInfo().ClassParent()->ClassName(), "TCustomLabel");
    f->Free();
}

} // namespace
