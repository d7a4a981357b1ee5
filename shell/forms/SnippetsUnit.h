#pragma once
// The snippet editor dialog "Snippety". Its page "Zawartość" edits a snippet
// (name, shortcut, kind and its two parts); its page "Odnośnik" serves the link
// replacement of the validator's results.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdint>

class TmwCustomEdit;
class TToolbarButton97;

class TformSnippets : public TForm {
    K_DECLARE_CLASS(TformSnippets)
public:
    explicit TformSnippets(TComponent* owner);

    TPageControl* PageControl1;
    // Page "Zawartość".
    TTabSheet* Zawartosc;
    TEdit* nazwa;
    TEdit* shortcut;                    // read-only: the captured shortcut
    TToolbarButton97* ToolbarButton972; // "Usuń": clears the shortcut
    TCheckBox* jakoSkrypt;
    TPageControl* PageControl2;
    TTabSheet *tsPoczatek, *tsZakonczenie;
    TmwCustomEdit *poczatek, *Koniec;
    // Page "Odnośnik".
    TTabSheet* Odnosnik;
    TLabel *lblHref, *lblFile; // the link; the document's name (its full path as hint)
    TComboBox* edtHref;        // "Zamień na:"
    TButton* BrowseButton;
    TCheckBox* CheckBox1; // "Zamień odnośnik we wszystkich stronach"
    TLabel *Note1, *Note2;
    TButton *OKButton, *CancelButton;

    // The dialog as the snippets panel opens it: only "Zawartość", 500 by 550,
    // "Zapisz" and "Anuluj", and Esc left to the shortcut field.
    void ShowContentPage();
    // The dialog as the link command opens it: only "Odnośnik".
    void ShowLinkPage();

    // Refuses a name with a character a file name cannot hold here.
    void nazwaExit(TObject* sender);
    void jakoSkryptClick(TObject* sender);
    void shortcutKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void shortcutKeyPress(TObject* sender, char& key);
    void shortcutKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
    void ToolbarButton972Click(TObject* sender);
    // The main window's open dialog; the chosen file relative to lblFile's hint.
    void Browse(TObject* sender);
    void CheckBox1Click(TObject* sender);

private:
    bool keyFound_ = false; // the last press in the shortcut field gave a key
};
