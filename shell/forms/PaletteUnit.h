#pragma once
// The colour dialog "Paleta kolorów": a palette of up to 216 cells from a ".pal"
// file, the chosen colour's swatch and text, favourites, a search by colour
// text, the system colour dialog and the screen picker. One instance lives for
// the whole run; the colour texts are Windows-1250 bytes.
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <string>
#include <vector>

class TFlatButton;
class TFnpComboColor;
class TMRUManager;
class TToolbarButton97;
class TColorDialog;

class TPalleteDialog : public TForm {
    K_DECLARE_CLASS(TPalleteDialog)
public:
    explicit TPalleteDialog(TComponent* owner);
    ~TPalleteDialog() override;

    TPanel* Panel1;
    TFlatButton* Cells[216]; // "flatButton1".."flatButton216"
    TPanel* pnlColor;
    TLabel* lblHTML;
    TCheckBox* CheckBox1; // colours inserted by their names
    TToolbarButton97* Palety;
    TPopupMenu* PaletteMenu;
    TMRUManager* Fav;
    TPopupMenu* FavMenu;
    TMenuItem *FavItems, *AddFavItem; // "Ulubione kolory", "Dodaj do ulubionych"
    TToolbarButton97* FavButton;
    TFnpComboColor* MyFav;
    TButton *FindButton, *OtherButton, *PickButton, *OkButton, *CancelButton;
    TColorDialog* ColorDialog1;

    // The chosen colour and its text.
    TColor SwatchColor() const;
    void SetSwatch(TColor color, const std::string& text);
    std::string ColorText() const;

    // The colour button's way: starts from its colour and text (empty: none);
    // on OK both take the dialog's choice, which is the start when nothing was chosen.
    bool ChooseFor(TColor& color, std::string& text);
    // Starts from the last choice; on OK the text of the current choice.
    bool ChooseText(std::string& text);

    // Loads a palette file into the cells; a missing file leaves none.
    void LoadPalette(const std::string& fileName);
    int VisibleCells() const { return visibleCells_; }
    int VisibleRows() const;
    // The colour text of a colour, with keywords when CheckBox1 says so.
    std::string TextOf(TColor color) const;

    // The actions behind the buttons, for the menus and tests.
    void CellClick(int index);
    void FindColor();
    void SelectOtherColor();
    void PickColor();
    void AddToFav();
    void FavClick(const std::string& text);
    void MyFavChange();
    // Writes the favourites to "Settings/Palettes/Favorites.ini".
    void SaveFavorites();

    static std::string PalettesDir();

protected:
    void DoHide() override;

private:
    void fillPaletteMenu();
    void loadFavorites();
    void addFavorite(const std::string& text);
    std::vector<std::pair<TControl*, int>> bottom_; // the row under the cells, at 12 rows
    int visibleCells_ = 0;
    int fullHeight_ = 0;
};
