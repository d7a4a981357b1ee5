#pragma once
// The form-wizard dialog's start-up shell: created at start-up and never freed.
// Its window, titled "Korvane PRO" at all times, is the command window other
// processes hand their commands to, and its editor Form is the scratch editor
// of the save pipeline, the loading conversion and several tools.
#include "platform/edit/mwCustomEdit.h"
#include "platform/os/CommandChannel.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "shell/CommandReceiver.h"

#include "platform/controls/BandCtrls.h"
#include "platform/controls/RxCtrls.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <string>
#include <vector>

class QTimer;

class TformForms : public TForm {
    K_DECLARE_CLASS(TformForms)
public:
    explicit TformForms(TComponent* owner);
    ~TformForms() override;

    // The scratch editor: each user overwrites its text.
    TmwCustomEdit* Form;

    // Starts the command window's socket (the first instance, holding the
    // single-instance lock); EOSError when it cannot listen.
    void ListenForCommands();
    TCommandServer* CommandServer() const { return server_.get(); }
    // TformForms.WMCopyData: one received command. It runs at once unless a
    // modal dialog is open or another command runs; then it waits its turn.
    void WMCopyData(const TCommandMessage& message);
    bool CommandsWaiting() const { return queue_.Pending(); }

    // The form wizard: band "Ustawienia" (the form element's attributes) and band
    // "Elementy" (the controls added one by one).
    TRAExpandPanel *Ustawienia, *Elementy;
    TComboBox *action, *method, *target, *kodowanie;
    TEdit *style, *id, *class1, *title;
    TSpeedButton* StylButton;
    // The eleven kind buttons, Tag 0 to 10.
    TSpeedButton* Kinds[11];
    TLabel* Typ1;
    TEdit *Nazwa2, *Wartosc2, *url2;
    TRxSpinEdit *Rozmiar2, *Max2;
    TComboBox* Wyrownanie2;
    TCheckBox* CheckBox1;
    TListView* Elem;
    TButton *DodajButton, *UsunButton, *OKButton, *AnulujButton;

    // The chosen kind word ("" until a kind is chosen) and its button's icon.
    const std::string& KindWord() const { return kind_; }
    // The markup lines of the added controls, in the order of adding.
    const std::vector<std::string>& Controls() const { return controls_; }

    void elementyClick(TObject* sender);
    void Dodaj(TObject* sender);
    void Wyczysc(TObject* sender);
    void StylGen(TObject* sender);
    void OK(TObject* sender);
    void Anuluj(TObject* sender);
    // The form command's preparation before each showing: the added controls
    // and their rows go; field values and the chosen kind stay.
    void PrepareWizard();
    // The form element of the fields and the added controls.
    std::string FormMarkup() const;

private:
    void buildWizard();
    // The property fields and labels each kind shows.
    void showFieldsOf(int tag);
    std::string kind_;
    int kindIcon_ = -1;
    std::vector<std::string> controls_;
    std::vector<TLabel*> fieldLabels_;

    std::unique_ptr<TCommandServer> server_;
    TCommandQueue queue_;
    std::unique_ptr<QTimer> retry_;
};

extern TformForms* formForms;

// What the commands do on the main window.
TCommandHost& MainWindowCommandHost();
