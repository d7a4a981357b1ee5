// Pictures chosen in the file browser or a project go in through the image
// dialog, prepared with the picture as if it had been chosen there.
#include "platform/vcl/Application.h"
#include "shell/forms/ImageUnit.h"
#include "shell/forms/MainUnit.h"

void TMainForm::InsertPictureFile(const std::string& fileName) {
    delete formIMG;
    formIMG = new TformIMG(Application);
    formIMG->UsePicture(fileName);
    menuImG(ReeditTags);
}
