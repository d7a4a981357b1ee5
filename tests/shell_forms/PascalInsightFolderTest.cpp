// The shipped Pascal insight folder is what the tool writes from the registry:
// an issue that adds script keys runs tools/pascalinsight and commits its output.
#include "ShellFormsTestSupport.h"

#include "script/bindings/HalComp.h"
#include "shell/forms/ScriptInterface.h"
#include "tools/pascalinsight/InsightFolder.h"

namespace {

const std::string kFolder = KORVANE_SOURCE_DIR "/data/tree/Settings/PascalInsight";

std::map<std::string, std::string> generated() {
    RegisterEditorScriptInterface();
    return PascalInsightFiles(
        ProgramEngine(), TempFolder::read(KORVANE_SOURCE_DIR "/tools/pascalinsight/names.txt"));
}

TEST(PascalInsightFolderTest, CommittedFolderFollowsTheRegistry) {
    const auto files = generated();
    std::set<std::string> committed;
    for (const auto& e : std::filesystem::directory_iterator(kFolder))
        committed.insert(e.path().filename().string());
    for (const auto& [name, text] : files) {
        EXPECT_TRUE(committed.count(name)) << "missing: " << name;
        EXPECT_EQ(TempFolder::read(kFolder + "/" + name), text) << name;
        committed.erase(name);
    }
    EXPECT_TRUE(committed.empty()) << "no longer in the registry: " << *committed.begin();
}

TEST(PascalInsightFolderTest, EntriesCarryTheirParameterNames) {
    const auto files = generated();
    const std::string& index = files.at("index.doc");
    for (const char* entry :
         {"ReplaceInFiles(FindText, ReplaceText, Dir, Mask, SubDirs)=", "IntToStr(Value)=",
          "MessageBox(Text, Caption, Flags)=", "RunForm(FileName)="})
        EXPECT_NE(index.find(std::string(entry) + "\n"), std::string::npos) << entry;
    EXPECT_NE(files.at("Document.tag").find("REPLACE(Text, Replacement)=\n"), std::string::npos);
    EXPECT_NE(files.at("Speller.tag").find("IsKnownWord(Word)=\n"), std::string::npos);
    EXPECT_TRUE(files.count("SQL.tag"));
    EXPECT_NE(files.at("SQL.tag").find("SetQuery(DatabaseName, SQL)=\n"), std::string::npos);
    // Members named under an ancestor keep their names in every descendant.
    for (const char* tag : {"TDataSet.tag", "TTable.tag", "TQuery.tag"})
        EXPECT_NE(files.at(tag).find("LOCATE(KeyFields, KeyValues, Options)=\n"), std::string::npos) << tag;
    EXPECT_NE(files.at("TTable.tag").find("SETRANGE(StartValues, EndValues)=\n"), std::string::npos);
    // A class lists its ancestors' members too.
    const std::string& button = files.at("TQVKvTBB97.tag");
    EXPECT_NE(button.find("\nCAPTION=\n"), std::string::npos) << button;
}

// A name for a key that no longer exists would be dropped without a word.
TEST(PascalInsightFolderTest, EveryNamedKeyIsRegistered) {
    RegisterEditorScriptInterface();
    std::istringstream in(TempFolder::read(KORVANE_SOURCE_DIR "/tools/pascalinsight/names.txt"));
    std::string line;
    int named = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == '+') continue;
        const std::string key = line.substr(0, line.find('='));
        EXPECT_NE(ProgramEngine().Routines().FindRoutine(key), nullptr) << key;
        ++named;
    }
    EXPECT_GT(named, 100);
}

} // namespace
