// TMainForm's help command: the program's own help file, or the address the
// command's hint holds when the file is not there.
#include "platform/os/Paths.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Menus.h"
#include "shell/forms/MainUnit.h"
#include "shell/Uruchamiacz.h"

namespace {
std::string hintOf(TObject* sender) {
    if (auto* a = dynamic_cast<TCustomAction*>(sender)) return a->Hint();
    if (auto* m = dynamic_cast<TMenuItem*>(sender)) return m->Hint();
    if (auto* c = dynamic_cast<TControl*>(sender)) return c->Hint();
    return {};
}
} // namespace

void TMainForm::menuHelp(TObject* sender) {
    const std::string help = ProgramDir() + "Korvane.chm";
    if (FileExists(help))
        ShellOpen(help);
    else if (const std::string address = hintOf(sender); !address.empty())
        ShellOpen(address);
}
