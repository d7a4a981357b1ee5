#pragma once
// The image dialog "Obrazek": the attributes of an img element for the image
// command and the re-editing of an image tag; made for one use and freed.
#include "markup/GifPicture.h"
#include "markup/TagBuilders.h"
#include "platform/controls/RxCtrls.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

class TformIMG : public TForm {
    K_DECLARE_CLASS(TformIMG)
public:
    explicit TformIMG(TComponent* owner);
    ~TformIMG() override;

    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet2; // "Ustawienia", "Konwertuj do GIF"
    TComboBox* url;
    TEdit* opis;
    TRxSpinEdit *szerokosc, *wysokosc, *obramowanie, *hspace, *vspace;
    TComboBox* wyrownanie;
    TEdit* usemap;
    TComboBox* Href;
    TEdit *styl, *id, *class1;
    TScrollBox* ScrollBox1;
    TImage* Image2; // the preview
    TButton *DefaultButton, *OKButton, *CancelButton, *AnimButtonButton, *MiniButton;
    TListBox* ListBox1; // "Paleta kolorów:"
    TImage *Image3, *Image1, *Image4;
    TButton* ConvertButton;
    // The full path of the current picture file.
    std::string PictureFile;

    TImageFields Fields() const;
    // "Animowany przycisk": the rollover command on a frames dialog filled from
    // this one; once the button is in, this dialog closes without its image.
    void AnimButton(TObject* sender);
    // The picture-open dialog: url relative, the previews and the natural size.
    void GetFile(TObject* sender);
    // The open dialog: Href relative.
    void GetFile2(TObject* sender);
    // The style editor's declarations into styl.
    void StylGen(TObject* sender);
    // A typed address that names an existing file: the previews load it.
    void urlChange(TObject* sender);
    // The preview takes the spins' size.
    void Skaluj(TObject* sender);
    // "Domyślne": the preview and the spins back to the picture's own size.
    void DefSett(TObject* sender);
    // The conversion page only for a ".jpg" picture.
    void PageControl1Changing(TObject* sender, bool& allowChange);
    // A picture file in use: url relative, the previews and the natural size.
    void UsePicture(const std::string& file);
    // A click in "Paleta kolorów:": the preview reduced into "Rezultat:".
    void ListBox1Click(TObject* sender);
    // "Konwertuj": the result as a GIF beside the picture; url takes it.
    void Konwertuj(TObject* sender);
    // "Generuj miniaturkę": a 100 by 75 GIF "small_" beside the picture; Href
    // takes the old url, url the thumbnail.
    void GenerateMini(TObject* sender);

private:
    void loadPreviews(const std::string& file);
    // The last colour reduction of the preview.
    std::unique_ptr<TIndexedPicture> reduced_;
};

extern TformIMG* formIMG;
