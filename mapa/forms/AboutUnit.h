#pragma once
// The about box: a title bar, the description and two credit lines.
#include "platform/controls/TB97.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/controls/Gradpanl.h"
#include "shell/controls/QVKvTBB97.h"

namespace mapa {

class TfrmAbout : public TForm {
    K_DECLARE_CLASS(TfrmAbout)
public:
    explicit TfrmAbout(TComponent* owner);
    TgradientPanel* Title;
    TLabel *Description, *Credit1, *Credit2;
    TQVKvTBB97* OkButton;
};

} // namespace mapa
