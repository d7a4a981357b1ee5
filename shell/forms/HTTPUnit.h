#pragma once
// The dialog "Otwórz stronę z sieci WWW": one page by HTTP GET (optionally
// through a proxy), opened as a new untitled document or saved byte for byte.
// While the request runs, events are pumped, so "Anuluj" ends it.
#include "platform/controls/RxCtrls.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TNMHTTP;

class TformHTTP : public TForm {
    K_DECLARE_CLASS(TformHTTP)
public:
    explicit TformHTTP(TComponent* owner);
    ~TformHTTP() override;

    TEdit* URL;
    TCheckBox* CheckBox1; // "Użyj serwera proxy"
    TEdit *Proxy1, *user1, *password1;
    TRxSpinEdit* Port1;
    TRadioButton *RadioButton1, *RadioButton2;
    TEdit* AFileName;
    TSpeedButton* abtn;
    TGroupBox* GroupBox1; // " Połączenie "
    TLabel* Label6;
    TButton *PobierzButton, *AnulujButton;
    TNMHTTP* NMHTTP1; // owned by the dialog

    void Pobierz(TObject* sender = nullptr);
    void Anuluj(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void RadioButton2Click(TObject* sender);
    void abtnClick(TObject* sender);
    // True while a request runs.
    bool Busy() const { return busy_; }

private:
    bool busy_ = false;
};

extern TformHTTP* formHTTP;
