// The zuva program: the image-map editor, started alone or by Korvane as an
// external tool with the path of the document it works for.
#include "mapa/forms/MakeMap.h"
#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Application.h"
#include "shell/controls/ShellControls.h"

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    SetProgramName("zuva");
    std::vector<std::string> params;
    for (int i = 1; i < argc; ++i) params.push_back(programPath(argv[i]));
    std::string cwd(4096, '\0');
    if (!::getcwd(cwd.data(), cwd.size())) cwd = "/";
    cwd.resize(std::char_traits<char>::length(cwd.c_str()));
    QApplication app(argc, argv);
    InitApplication();
    RegisterShellControlClasses();
    Application->SetTitle("Edytor map");
    int code = 0;
    try {
        auto* form = Application->CreateForm<mapa::TMainForm>();
        form->Start(params, programPath(cwd));
        Application->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zuva: %s\n", e.what());
        code = 1;
    }
    DoneApplication();
    return code;
}
