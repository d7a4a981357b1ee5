// TMainForm's help command: the program's own help file, or the address the
// command's hint holds when the file is not there.
#include "platform/os/Paths.h"
#include "platform/rtl/Files.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/Uruchamiacz.h"

using namespace mainform;

void TMainForm::menuHelp(TObject* sender) {
    const std::string help = ProgramDir() + "Korvane.chm";
    if (FileExists(help))
        ShellOpen(help);
    else if (const std::string address = SenderHint(sender); !address.empty())
        ShellOpen(address);
}
