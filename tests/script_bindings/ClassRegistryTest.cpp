// The registry of the class-library binding units against the golden table:
// every key with its kind and parameter kinds, every constant with its value,
// and the class table with the classes' chains.
#include "tests/script_bindings/ScriptTestSupport.h"

#include "platform/rtl/SysUtils.h"
#include "script/bindings/ClassBindings.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// Key, kind (F function, P procedure, R read-only property, W property with a
// setter, IR/IW indexed), parameter kinds (v value, r var, a open array).
const char* const kGoldenKeys = R"(
MainForm F -
TFORM.CREATE F -
TFORM.SHOW P -
TFORM.HIDE P -
TFORM.SHOWMODAL F -
TFORM.CLOSE P -
TFORM.CLOSEQUERY F -
TFORM.RELEASE P -
TFORM.PRINT P -
TFORM.FOCUSCONTROL P v
TFORM.ARRANGEICONS P -
TFORM.CASCADE P -
TFORM.TILE P -
TFORM.NEXT P -
TFORM.PREVIOUS P -
TFORM.ACTIVE R -
TFORM.ACTIVEMDICHILD R -
TFORM.MDICHILDCOUNT R -
TFORM.ACTIVECONTROL W -
TFORM.AUTOSIZE W -
TFORM.BORDERSTYLE W -
TFORM.CAPTION W -
TFORM.CLIENTHEIGHT W -
TFORM.CLIENTWIDTH W -
TFORM.COLOR W -
TFORM.CTL3D W -
TFORM.ENABLED W -
TFORM.FORMSTYLE W -
TFORM.KEYPREVIEW W -
TFORM.MENU W -
TFORM.MODALRESULT W -
TFORM.PIXELSPERINCH W -
TFORM.POSITION W -
TDATAMODULE.CREATE F v
TSCREEN.ACTIVECONTROL R -
TSCREEN.ACTIVEFORM R -
TSCREEN.CURSOR W -
TSCREEN.DATAMODULECOUNT R -
TSCREEN.FORMCOUNT R -
TSCREEN.FONTS R -
TSCREEN.HEIGHT R -
TSCREEN.WIDTH R -
TSCREEN.PIXELSPERINCH R -
TSCREEN.FORMS IR v
TAPPLICATION.BRINGTOFRONT P -
TAPPLICATION.RESTORE P -
TAPPLICATION.MINIMIZE P -
TAPPLICATION.PROCESSMESSAGES P -
TAPPLICATION.HANDLEMESSAGE P -
TAPPLICATION.HANDLEEXCEPTION P v
TAPPLICATION.HELPCOMMAND F vv
TAPPLICATION.HELPCONTEXT F v
TAPPLICATION.HELPJUMP F v
TAPPLICATION.ACTIVE R -
TAPPLICATION.EXENAME R -
TAPPLICATION.MAINFORM R -
TAPPLICATION.HELPFILE W -
TAPPLICATION.HINT W -
TAPPLICATION.TITLE W -
TAPPLICATION.HINTCOLOR W -
TAPPLICATION.HINTPAUSE W -
TAPPLICATION.HINTSHORTPAUSE W -
TAPPLICATION.HINTHIDEPAUSE W -
TAPPLICATION.SHOWHINT W -
TAPPLICATION.SHOWMAINFORM W -
TAPPLICATION.UPDATEFORMATSETTINGS W -
Documents F v
TLABEL.ALIGNMENT W -
TLABEL.AUTOSIZE W -
TLABEL.SHOWACCELCHAR W -
TLABEL.TRANSPARENT W -
TLABEL.WORDWRAP W -
TLABEL.FOCUSCONTROL W -
TCUSTOMEDIT.CLEAR P -
TCUSTOMEDIT.CLEARSELECTION P -
TCUSTOMEDIT.COPYTOCLIPBOARD P -
TCUSTOMEDIT.CUTTOCLIPBOARD P -
TCUSTOMEDIT.PASTEFROMCLIPBOARD P -
TCUSTOMEDIT.SELECTALL P -
TCUSTOMEDIT.MODIFIED W -
TCUSTOMEDIT.SELSTART W -
TCUSTOMEDIT.SELLENGTH W -
TCUSTOMEDIT.SELTEXT W -
TEDIT.AUTOSELECT W -
TEDIT.AUTOSIZE W -
TEDIT.OEMCONVERT W -
TEDIT.READONLY W -
TEDIT.BORDERSTYLE W -
TEDIT.CHARCASE W -
TEDIT.MAXLENGTH W -
TEDIT.PASSWORDCHAR W -
TCUSTOMMEMO.LINES W -
TMEMO.ALIGNMENT W -
TMEMO.SCROLLBARS W -
TMEMO.WANTRETURNS W -
TMEMO.WANTTABS W -
TMEMO.WORDWRAP W -
TCUSTOMCOMBOBOX.SELECTALL P -
TCUSTOMCOMBOBOX.DROPPEDDOWN W -
TCUSTOMCOMBOBOX.ITEMS W -
TCUSTOMCOMBOBOX.ITEMINDEX W -
TCUSTOMCOMBOBOX.SELSTART W -
TCUSTOMCOMBOBOX.SELLENGTH W -
TCUSTOMCOMBOBOX.SELTEXT W -
TCOMBOBOX.STYLE W -
TCOMBOBOX.ITEMHEIGHT W -
TCOMBOBOX.MAXLENGTH W -
TCOMBOBOX.SORTED W -
TBUTTON.CLICK P -
TBUTTON.CANCEL W -
TBUTTON.DEFAULT W -
TBUTTON.MODALRESULT W -
TCHECKBOX.ALIGNMENT W -
TCHECKBOX.STATE W -
TCHECKBOX.ALLOWGRAYED W -
TCHECKBOX.CHECKED W -
TRADIOBUTTON.ALIGNMENT W -
TCUSTOMLISTBOX.CLEAR P -
TCUSTOMLISTBOX.ITEMS W -
TCUSTOMLISTBOX.ITEMINDEX W -
TCUSTOMLISTBOX.TOPINDEX W -
TLISTBOX.COLUMNS W -
TLISTBOX.ITEMHEIGHT W -
TLISTBOX.TABWIDTH W -
TLISTBOX.EXTENDEDSELECT W -
TLISTBOX.INTEGRALHEIGHT W -
TLISTBOX.MULTISELECT W -
TLISTBOX.SORTED W -
TLISTBOX.STYLE W -
TSCROLLBAR.KIND W -
TSCROLLBAR.LARGECHANGE W -
TSCROLLBAR.MAX W -
TSCROLLBAR.MIN W -
TSCROLLBAR.POSITION W -
TSCROLLBAR.SMALLCHANGE W -
TmwCUSTOMEDIT.TEXT W -
TmwCUSTOMEDIT.SELTEXT W -
TmwCUSTOMEdit.LINES W -
TmwCUSTOMEDIT.CARETX W -
TmwCUSTOMEDIT.CARETY W -
TmwCUSTOMEdit.SelStart W -
TmwCUSTOMEdit.SelLength W -
TmwCUSTOMEDIT.FILENAME W -
TmwCUSTOMEdit.HighLighter W -
TmwCUSTOMEdit.MODIFIED F -
TmwCUSTOMEDIT.CLEARALL P -
TmwCUSTOMEDIT.COPYTOCLIPBOARD P -
TmwCUSTOMEDIT.CUTTOCLIPBOARD P -
TmwCUSTOMEDIT.SELECTALL P -
TmwCUSTOMEdit.FIND F v
TmwCUSTOMEdit.REPLACE F vv
TPERSISTENT.ASSIGN P v
TSTRINGS.STRINGS IW v
TSTRINGS.Names IR v
TSTRINGS.Objects IW v
TSTRINGS.Values IW v
TSTRINGS.ADD F v
TSTRINGS.ADDOBJECT F vv
TSTRINGS.APPEND P v
TSTRINGS.ADDSTRINGS P v
TSTRINGS.BEGINUPDATE P -
TSTRINGS.CLEAR P -
TSTRINGS.DELETE P v
TSTRINGS.ENDUPDATE P -
TSTRINGS.EQUALS F v
TSTRINGS.EXCHANGE P vv
TSTRINGS.INDEXOF F v
TSTRINGS.INDEXOFNAME F v
TSTRINGS.INDEXOFOBJECT F v
TSTRINGS.INSERT P vv
TSTRINGS.LOADFROMFILE P v
TSTRINGS.MOVE P vv
TSTRINGS.SAVETOFILE P v
TSTRINGS.COMMATEXT W -
TSTRINGS.COUNT R -
TSTRINGS.TEXT W -
TSTRINGLIST.Create F -
TSTRINGLIST.FIND F vr
TSTRINGLIST.SORT P -
TSTRINGLIST.DUPLICATES W -
TSTRINGLIST.SORTED W -
TCOMPONENT.FINDCOMPONENT F v
TCOMPONENT.GETPARENTCOMPONENT F -
TCOMPONENT.HASPARENT F -
TCOMPONENT.INSERTCOMPONENT P v
TCOMPONENT.REMOVECOMPONENT P v
TCOMPONENT.COMPONENTCOUNT R -
TCOMPONENT.COMPONENTINDEX W -
TCOMPONENT.OWNER R -
TCOMPONENT.NAME W -
TCOMPONENT.TAG W -
TCOMPONENT.COMPONENTS IR v
TCONTROL.BRINGTOFRONT P -
TCONTROL.HIDE P -
TCONTROL.INVALIDATE P -
TCONTROL.PERFORM F vvv
TCONTROL.REFRESH P -
TCONTROL.REPAINT P -
TCONTROL.SENDTOBACK P -
TCONTROL.SETBOUNDS P vvvv
TCONTROL.SHOW P -
TCONTROL.UPDATE P -
TCONTROL.ALIGN W -
TCONTROL.CLIENTHEIGHT W -
TCONTROL.CLIENTWIDTH W -
TCONTROL.PARENT W -
TCONTROL.SHOWHINT W -
TCONTROL.VISIBLE W -
TCONTROL.ENABLED W -
TCONTROL.LEFT W -
TCONTROL.TOP W -
TCONTROL.WIDTH W -
TCONTROL.HEIGHT W -
TCONTROL.CURSOR W -
TCONTROL.HINT W -
TControl.CAPTION W -
TWINCONTROL.CANFOCUS F -
TWINCONTROL.CONTAINSCONTROL F v
TWINCONTROL.FOCUSED F -
TWINCONTROL.INSERTCONTROL P v
TWINCONTROL.REMOVECONTROL P v
TWINCONTROL.SCALEBY P vv
TWINCONTROL.SCROLLBY P vv
TWINCONTROL.SETFOCUS P -
TWINCONTROL.CONTROLCOUNT R -
TWINCONTROL.SHOWING R -
TWINCONTROL.HELPCONTEXT W -
TWINControl.ALIGN W -
TWINControl.TEXT W -
TWINControl.COLOR W -
TWINControl.CTL3D W -
TWINControl.DRAGCURSOR W -
TWINControl.DRAGMODE W -
TWINControl.ENABLED W -
TWINControl.FONT W -
TWINControl.PARENTCOLOR W -
TWINControl.PARENTCTL3D W -
TWINControl.PARENTFONT W -
TWINControl.PARENTSHOWHINT W -
TWINControl.POPUPMENU W -
TWINControl.SHOWHINT W -
TWINControl.TABORDER W -
TWINControl.TABSTOP W -
TWINControl.VISIBLE W -
TFAVOPENDIALOG.CREATE F v
TFAVOPENDIALOG.EXECUTE F -
TFAVOPENDIALOG.FILES R -
TFAVOPENDIALOG.DEFAULTEXT W -
TFAVOPENDIALOG.FILEEDITSTYLE W -
TFAVOPENDIALOG.FILENAME W -
TFAVOPENDIALOG.FILTER W -
TFAVOPENDIALOG.FILTERINDEX W -
TFAVOPENDIALOG.HISTORYLIST W -
TFAVOPENDIALOG.INITIALDIR W -
TFAVOPENDIALOG.TITLE W -
TFAVSAVEDIALOG.EXECUTE F -
TCOMMONDIALOG.CREATE F v
TCOMMONDIALOG.CTL3D W -
TCOMMONDIALOG.HELPCONTEXT W -
TOPENDIALOG.CREATE F v
TOPENDIALOG.EXECUTE F -
TOPENDIALOG.FILES R -
TOPENDIALOG.DEFAULTEXT W -
TOPENDIALOG.FILEEDITSTYLE W -
TOPENDIALOG.FILENAME W -
TOPENDIALOG.FILTER W -
TOPENDIALOG.FILTERINDEX W -
TOPENDIALOG.HISTORYLIST W -
TOPENDIALOG.INITIALDIR W -
TOPENDIALOG.TITLE W -
TSAVEDIALOG.EXECUTE F -
TCOLORDIALOG.CREATE F v
TCOLORDIALOG.EXECUTE F -
TCOLORDIALOG.COLOR W -
TCOLORDIALOG.CTL3D W -
TCOLORDIALOG.CUSTOMCOLORS W -
TFONTDIALOG.CREATE F v
TFONTDIALOG.EXECUTE F -
TFONTDIALOG.FONT W -
TFONTDIALOG.DEVICE W -
TFONTDIALOG.MINFONTSIZE W -
TFONTDIALOG.MAXFONTSIZE W -
TPRINTERSETUPDIALOG.EXECUTE P -
TPRINTDIALOG.EXECUTE F -
TPRINTDIALOG.COLLATE W -
TPRINTDIALOG.COPIES W -
TPRINTDIALOG.FROMPAGE W -
TPRINTDIALOG.MINPAGE W -
TPRINTDIALOG.MAXPAGE W -
TPRINTDIALOG.PRINTTOFILE W -
TPRINTDIALOG.PRINTRANGE W -
TPRINTDIALOG.TOPAGE W -
TFINDDIALOG.CREATE F v
TFINDDIALOG.CLOSEDIALOG P -
TFINDDIALOG.EXECUTE F -
TFINDDIALOG.HANDLE R -
TFINDDIALOG.LEFT W -
TFINDDIALOG.TOP W -
TFINDDIALOG.FINDTEXT W -
TREPLACEDIALOG.CREATE F v
TREPLACEDIALOG.REPLACETEXT W -
CREATEMESSAGEDIALOG F vva
MESSAGEDLG F vvav
MESSAGEDLGPOS F vvavvv
SHOWMESSAGE P v
SHOWMESSAGEPOS P vvv
INPUTBOX F vvv
INPUTQUERY F vvr
TSHAPE.DRAGCURSOR W -
TSHAPE.DRAGMODE W -
TSHAPE.ENABLED W -
TSHAPE.PARENTSHOWHINT W -
TSHAPE.SHOWHINT W -
TSHAPE.VISIBLE W -
TSHAPE.CREATE F v
TSHAPE.STYLECHANGED P v
TSHAPE.BRUSH W -
TSHAPE.PEN W -
TSHAPE.SHAPE W -
TPAINTBOX.ALIGN W -
TPAINTBOX.COLOR W -
TPAINTBOX.DRAGCURSOR W -
TPAINTBOX.DRAGMODE W -
TPAINTBOX.ENABLED W -
TPAINTBOX.FONT W -
TPAINTBOX.PARENTCOLOR W -
TPAINTBOX.PARENTFONT W -
TPAINTBOX.PARENTSHOWHINT W -
TPAINTBOX.POPUPMENU W -
TPAINTBOX.SHOWHINT W -
TPAINTBOX.VISIBLE W -
TPAINTBOX.CREATE F v
TPAINTBOX.CANVAS R -
TIMAGE.ALIGN W -
TIMAGE.DRAGCURSOR W -
TIMAGE.DRAGMODE W -
TIMAGE.ENABLED W -
TIMAGE.PARENTSHOWHINT W -
TIMAGE.POPUPMENU W -
TIMAGE.SHOWHINT W -
TIMAGE.VISIBLE W -
TIMAGE.CREATE F v
TIMAGE.CANVAS R -
TIMAGE.AUTOSIZE W -
TIMAGE.CENTER W -
TIMAGE.PICTURE W -
TIMAGE.STRETCH W -
TBEVEL.ALIGN W -
TBEVEL.PARENTSHOWHINT W -
TBEVEL.SHOWHINT W -
TBEVEL.VISIBLE W -
TBEVEL.CREATE F v
TBEVEL.SHAPE W -
TBEVEL.STYLE W -
TTIMER.CREATE F v
TTIMER.ENABLED W -
TTIMER.INTERVAL W -
TCUSTOMPANEL.CREATE F v
TPANEL.ALIGN W -
TPANEL.DRAGCURSOR W -
TPANEL.DRAGMODE W -
TPANEL.ENABLED W -
TPANEL.CAPTION W -
TPANEL.COLOR W -
TPANEL.CTL3D W -
TPANEL.FONT W -
TPANEL.PARENTCOLOR W -
TPANEL.PARENTCTL3D W -
TPANEL.PARENTFONT W -
TPANEL.PARENTSHOWHINT W -
TPANEL.POPUPMENU W -
TPANEL.SHOWHINT W -
TPANEL.TABORDER W -
TPANEL.TABSTOP W -
TPANEL.VISIBLE W -
TPANEL.ALIGNMENT W -
TPANEL.BEVELINNER W -
TPANEL.BEVELOUTER W -
TPANEL.BEVELWIDTH W -
TPANEL.BORDERWIDTH W -
TPANEL.BORDERSTYLE W -
TPANEL.LOCKED W -
TPAGE.CAPTION W -
TPAGE.TABORDER W -
TPAGE.VISIBLE W -
TPAGE.CREATE F v
TPAGE.HEIGHT W -
TPAGE.WIDTH W -
TNOTEBOOK.ALIGN W -
TNOTEBOOK.COLOR W -
TNOTEBOOK.CTL3D W -
TNOTEBOOK.DRAGCURSOR W -
TNOTEBOOK.DRAGMODE W -
TNOTEBOOK.FONT W -
TNOTEBOOK.ENABLED W -
TNOTEBOOK.PARENTCOLOR W -
TNOTEBOOK.PARENTCTL3D W -
TNOTEBOOK.PARENTFONT W -
TNOTEBOOK.PARENTSHOWHINT W -
TNOTEBOOK.POPUPMENU W -
TNOTEBOOK.SHOWHINT W -
TNOTEBOOK.TABORDER W -
TNOTEBOOK.TABSTOP W -
TNOTEBOOK.VISIBLE W -
TNOTEBOOK.CREATE F v
TNOTEBOOK.ACTIVEPAGE W -
TNOTEBOOK.PAGEINDEX W -
TNOTEBOOK.PAGES W -
THEADER.ALIGN W -
THEADER.ENABLED W -
THEADER.FONT W -
THEADER.PARENTFONT W -
THEADER.PARENTSHOWHINT W -
THEADER.POPUPMENU W -
THEADER.SHOWHINT W -
THEADER.TABORDER W -
THEADER.TABSTOP W -
THEADER.VISIBLE W -
THEADER.CREATE F v
THEADER.ALLOWRESIZE W -
THEADER.BORDERSTYLE W -
THEADER.SECTIONS W -
TCUSTOMRADIOGROUP.CREATE F v
TRADIOGROUP.ALIGN W -
TRADIOGROUP.CAPTION W -
TRADIOGROUP.COLOR W -
TRADIOGROUP.CTL3D W -
TRADIOGROUP.DRAGCURSOR W -
TRADIOGROUP.DRAGMODE W -
TRADIOGROUP.ENABLED W -
TRADIOGROUP.FONT W -
TRADIOGROUP.PARENTCOLOR W -
TRADIOGROUP.PARENTCTL3D W -
TRADIOGROUP.PARENTFONT W -
TRADIOGROUP.PARENTSHOWHINT W -
TRADIOGROUP.POPUPMENU W -
TRADIOGROUP.SHOWHINT W -
TRADIOGROUP.TABORDER W -
TRADIOGROUP.TABSTOP W -
TRADIOGROUP.VISIBLE W -
TRADIOGROUP.COLUMNS W -
TRADIOGROUP.ITEMINDEX W -
TRADIOGROUP.ITEMS W -
TGROUPBOX.CREATE F v
TCUSTOMLABEL.CREATE F v
TCUSTOMEDIT.CREATE F v
TCUSTOMMEMO.CREATE F v
TmwCUSTOMEdit.CREATE F v
TBUTTON.CREATE F v
TCHECKBOX.CREATE F v
TRADIOBUTTON.CREATE F v
TCUSTOMLISTBOX.CREATE F v
TSCROLLBAR.CREATE F v
)";

// Constructors the bindings add so that each of these dialogs can be shown.
const char* const kAddedKeys = R"(
TSAVEDIALOG.CREATE F v
TFAVSAVEDIALOG.CREATE F v
TPRINTDIALOG.CREATE F v
TPRINTERSETUPDIALOG.CREATE F v
)";

const char* const kGoldenConstants = R"(
poDesigned 0
poDefault 1
poScreenCenter 4
poDesktopCenter 5
poMainFormCenter 6
caNone 0
caHide 1
caFree 2
caMinimize 3
fsNormal 0
fsMDIChild 1
fsMDIForm 2
fsStayOnTop 3
mrNone 0
mrOk 1
mrCancel 2
mrAbort 3
mrRetry 4
mrIgnore 5
mrYes 6
mrNo 7
mrAll 8
bsNone 0
bsSingle 1
bsSizeable 2
bsDialog 3
bsToolWindow 4
bsSizeToolWin 5
sbHorizontal 0
sbVertical 1
taLeftJustify 0
taRightJustify 1
taCenter 2
ecNormal 0
ecUpperCase 1
ecLowerCase 2
ssNone 0
ssHorizontal 1
ssVertical 2
ssBoth 3
csDropDown 0
csSimple 1
csDropDownList 2
csOwnerDrawFixed 3
csOwnerDrawVariable 4
cbUnchecked 0
cbChecked 1
cbGrayed 2
lbStandard 0
lbOwnerDrawFixed 1
lbOwnerDrawVariable 2
dupIgnore 0
dupAccept 1
dupError 2
clNavy 8388608
crDefault 0
crArrow -2
crCross -3
crSize -22
crIBeam -4
crHourglass -11
crDrag -12
alNone 0
alTop 1
alBottom 2
alLeft 3
alRight 4
alClient 5
dmManual 0
dmAutomatic 1
mtWarning 0
mtError 1
mtInformation 2
mtConfirmation 3
mtCustom 4
mbYes 0
mbNo 1
mbOK 2
mbCancel 3
mbAbort 4
mbRetry 5
mbIgnore 6
mbAll 7
mbHelp 10
fsEdit 0
fsComboBox 1
clBlack 0
clMaroon 128
clGreen 32768
clGray 8421504
clRed 255
clBlue 16711680
clWhite 16777215
fdScreen 0
fdPrinter 1
fdBoth 2
prAllPages 0
prSelection 1
prPageNums 2
stRectangle 0
stSquare 1
stRoundRect 2
stRoundSquare 3
stEllipse 4
stCircle 5
bsBox 0
bsFrame 1
bsTopLine 2
bsBottomLine 3
bsLeftLine 4
bsRightLine 5
bsLowered 0
bsRaised 1
)";

struct GoldenKey {
    std::string key, kind, params;
};

std::vector<GoldenKey> parseKeys(const char* text) {
    std::vector<GoldenKey> out;
    std::istringstream in(text);
    GoldenKey k;
    while (in >> k.key >> k.kind >> k.params) {
        if (k.params == "-") k.params.clear();
        out.push_back(k);
    }
    return out;
}

std::string paramKinds(const TFunListItem& item) {
    std::string s;
    for (int i = 0; i < item.ParamCount; ++i) {
        switch (item.ParamKinds[size_t(i)]) {
        case pkValue: s += 'v'; break;
        case pkVar: s += 'r'; break;
        case pkOpenArray: s += 'a'; break;
        default: s += '?';
        }
    }
    return s;
}

// What the registry holds for a key, in the golden table's terms.
GoldenKey registered(const TFunList& r, const std::string& key) {
    GoldenKey g{key, "missing", ""};
    const TFunListItem* item = r.FindRoutine(key);
    if (!item) return g;
    if (!item->IsProperty) {
        g.kind = item->IsProcedure ? "P" : "F";
        g.params = paramKinds(*item);
        return g;
    }
    if (item->ParamCount == 0) {
        g.kind = r.FindRoutine(key + "_SET") ? "W" : "R";
    } else {
        g.kind = r.FindRoutine(key + "_VET") ? "IW" : "IR";
        g.params = paramKinds(*item);
    }
    return g;
}

class ClassRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterScriptRoutines(); }
    THalEngine& e = ProgramEngine();
};

TEST_F(ClassRegistryTest, EveryKeyHasItsKindAndParameters) {
    for (const char* table : {kGoldenKeys, kAddedKeys}) {
        for (const GoldenKey& g : parseKeys(table)) {
            const GoldenKey got = registered(e.Routines(), g.key);
            EXPECT_EQ(got.kind + " " + got.params, g.kind + " " + g.params) << g.key;
        }
    }
    EXPECT_EQ(parseKeys(kGoldenKeys).size(), 453u);
}

TEST_F(ClassRegistryTest, NoKeyBeyondTheTable) {
    std::set<std::string> golden, prefixes;
    for (const char* table : {kGoldenKeys, kAddedKeys})
        for (const GoldenKey& g : parseKeys(table)) {
            const std::string k = AnsiUpperCase(g.key);
            golden.insert(k);
            const size_t dot = k.find('.');
            if (dot != std::string::npos) prefixes.insert(k.substr(0, dot));
        }
    int extra = 0;
    for (int32_t i = 0; i < e.Routines().Count(); ++i) {
        std::string k = e.Routines().Item(i)->Key;
        const size_t dot = k.find('.');
        if (dot == std::string::npos || !prefixes.count(k.substr(0, dot))) continue;
        for (const char* suffix : {"_SET", "_VET"})
            if (k.size() > 4 && k.compare(k.size() - 4, 4, suffix) == 0) k.resize(k.size() - 4);
        if (!golden.count(k)) {
            ADD_FAILURE() << "not in the table: " << k;
            ++extra;
        }
    }
    EXPECT_EQ(extra, 0);
}

TEST_F(ClassRegistryTest, EveryConstantHasItsValue) {
    std::istringstream in(kGoldenConstants);
    std::string name;
    int value = 0, count = 0;
    while (in >> name >> value) {
        ++count;
        const int32_t i = e.Constants().IndexOf(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(e.Constants().Value(i)->AsInteger(), value) << name;
    }
    EXPECT_EQ(count, 113);
}

TEST_F(ClassRegistryTest, ClassesAndTheirChains) {
    const char* chains[] = {
        "TForm TCustomForm TScrollingWinControl TWinControl TControl TComponent TPersistent",
        "TScrollBox TScrollingWinControl",
        "TApplication TComponent",
        "TScreen TComponent",
        "TStringList TStrings TPersistent",
        "TLabel TCustomLabel TGraphicControl TControl",
        "TEdit TCustomEdit TWinControl",
        "TMemo TCustomMemo TCustomEdit",
        "TButton TButtonControl TWinControl",
        "TCheckBox TCustomCheckBox TButtonControl",
        "TRadioButton TButtonControl",
        "TComboBox TCustomComboBox TWinControl",
        "TListBox TCustomListBox TWinControl",
        "TScrollBar TWinControl",
        "TGroupBox TCustomGroupBox TCustomControl TWinControl",
        "TmwCustomEdit TCustomControl",
        "TRadioGroup TCustomRadioGroup TCustomGroupBox",
        "TPanel TCustomPanel TCustomControl",
        "TShape TGraphicControl",
        "TPaintBox TGraphicControl",
        "TImage TGraphicControl",
        "TBevel TGraphicControl",
        "TPage TCustomControl",
        "TNotebook TCustomControl",
        "THeader TCustomControl",
        "TPageControl TCustomTabControl TWinControl",
        "TTabSheet TWinControl",
        "TTimer TComponent",
        "TCommonDialog TComponent",
        "TSaveDialog TOpenDialog TCommonDialog",
        "TFavSaveDialog TFavOpenDialog TOpenDialog",
        "TColorDialog TCommonDialog",
        "TFontDialog TCommonDialog",
        "TPrintDialog TCommonDialog",
        "TPrinterSetupDialog TCommonDialog",
        "TReplaceDialog TFindDialog TCommonDialog",
    };
    for (const char* chain : chains) {
        std::istringstream in(chain);
        std::string cls, parent;
        in >> cls;
        ASSERT_TRUE(e.Classes().Known(cls)) << cls;
        while (in >> parent) {
            const std::string* p = e.Classes().ParentOf(cls);
            ASSERT_TRUE(p) << cls;
            EXPECT_TRUE(AnsiSameText(*p, parent)) << cls << " -> " << *p << ", not " << parent;
            cls = parent;
        }
    }
    // The form reader makes them by name too.
    for (const char* name : {"TForm", "TFavOpenDialog", "TCustomRadioGroup", "TmwCustomEdit"})
        EXPECT_TRUE(TClassRegistry::GetClass(name)) << name;
}

} // namespace
