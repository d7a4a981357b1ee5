// Writes the Pascal insight folder from the script registry:
//   korvane_pascalinsight data/tree/Settings/PascalInsight
// Old index.doc and .tag files in the folder are replaced.
#include "tools/pascalinsight/InsightFolder.h"

#include "script/bindings/HalComp.h"
#include "shell/forms/ScriptInterface.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    RegisterEditorScriptInterface();
    std::ifstream in(KORVANE_SOURCE_DIR "/tools/pascalinsight/names.txt", std::ios::binary);
    std::stringstream names;
    names << in.rdbuf();
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".tag" || e.path().filename() == "index.doc")
            std::filesystem::remove(e.path());
    for (const auto& [name, text] : PascalInsightFiles(ProgramEngine(), names.str())) {
        std::ofstream out(folder / name, std::ios::binary);
        out << text;
    }
    return 0;
}
