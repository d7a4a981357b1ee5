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
