#include "shell/CommandReceiver.h"

#include "platform/os/CommandChannel.h"
#include "platform/rtl/Exception.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The main window as the commands see it, writing down what it was asked.
class RecordingHost : public TCommandHost {
public:
    bool HasDocument = true;
    bool ScriptFails = false;
    Log Calls;

    void RestoreAndFront() override { Calls.push_back("front"); }
    void InsertText(const std::string& text) override {
        if (!HasDocument) throw EAbort();
        Calls.push_back("insert:" + text);
    }
    void OpenDocument(const std::string& fileName, bool asNew) override {
        Calls.push_back(std::string(asNew ? "new:" : "open:") + fileName);
    }
    std::string RunScript(const std::string& script) override {
        Calls.push_back("script:" + script);
        if (ScriptFails) throw Exception("Nieznany identyfikator");
        return "42";
    }
    void SetStatusText(const std::string& text) override { Calls.push_back("status:" + text); }
};

class CommandReceiverTest : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& bytes) {
        TempFolder::write(tmp_ / name, bytes);
        return tmp_ / name;
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    TempFolder tmp_;
    RecordingHost host_;
};

TEST_F(CommandReceiverTest, TextAndOpenCommands) {
    const std::string page = file("a.html", "<p>");
    std::filesystem::create_directories(tmp_ / "folder");
    struct Row {
        std::string command;
        Log calls;
    } rows[] = {
        {"", {"front"}},
        {"x", {"front", "front"}},
        {"/hABC", {"front", "insert:ABC", "front"}},
        {"/h ABC", {"front", "insert: ABC", "front"}},
        {"/h", {"front", "insert:", "front"}},
        // A capital after the slash is no command: the whole text names a file.
        {"/Hx", {"front", "front"}},
        // What a second start sends for a file: "/" + its absolute path.
        {"/" + page, {"front", "open:/" + page, "front"}},
        {"/" + (tmp_ / "folder"), {"front", "front"}}, // a folder is no file
        // A bare absolute path would be read as a command; hence the "/" above.
        {"/home/u/a.html", {"front", "insert:ome/u/a.html", "front"}},
        {"/srv/www/a.html", {"front"}}, // "/s": no file "rv/www/a.html" to run
    };
    for (const auto& r : rows) {
        host_.Calls.clear();
        try {
            ExecuteCommand(host_, r.command);
        } catch (const EFOpenError&) {
        }
        EXPECT_EQ(host_.Calls, r.calls) << "command " << r.command;
    }
    EXPECT_TRUE(exists(page));
}

TEST_F(CommandReceiverTest, NewFromFileOpensUntitledAndDeletes) {
    const std::string f = file("~hand.html", "x");
    ExecuteCommand(host_, "/t" + f);
    EXPECT_EQ(host_.Calls, (Log{"front", "new:" + f, "front"}));
    EXPECT_FALSE(exists(f));

    host_.Calls.clear();
    const std::string missing = tmp_ / "missing.html";
    ExecuteCommand(host_, "/t" + missing);
    EXPECT_EQ(host_.Calls, (Log{"front", "new:" + missing, "front"}));

    // "/tmp/..." sent bare is this command on "mp/...".
    host_.Calls.clear();
    ExecuteCommand(host_, "/tmp/nothing-here.html");
    EXPECT_EQ(host_.Calls, (Log{"front", "new:mp/nothing-here.html", "front"}));
}

TEST_F(CommandReceiverTest, InsertFileJoinsLinesWithCrLfAndDeletes) {
    const std::string f = file("~temp.html", "a\nb\r\n\xB9");
    ExecuteCommand(host_, "/f" + f);
    EXPECT_EQ(host_.Calls, (Log{"front", "insert:a\r\nb\r\n\xB9\r\n", "front"}));
    EXPECT_FALSE(exists(f));
}

TEST_F(CommandReceiverTest, InsertFileWithoutDocumentKeepsTheFile) {
    const std::string f = file("~temp.html", "a");
    host_.HasDocument = false;
    EXPECT_THROW(ExecuteCommand(host_, "/f" + f), EAbort);
    EXPECT_EQ(host_.Calls, (Log{"front"}));
    EXPECT_TRUE(exists(f));

    host_.Calls.clear();
    EXPECT_THROW(ExecuteCommand(host_, "/hX"), EAbort);
    EXPECT_EQ(host_.Calls, (Log{"front"}));
}

TEST_F(CommandReceiverTest, UnreadableFileEndsTheCommand) {
    const std::string missing = tmp_ / "missing.kvs";
    for (const char* prefix : {"/f", "/s"}) {
        host_.Calls.clear();
        EXPECT_THROW(ExecuteCommand(host_, prefix + missing), EFOpenError) << prefix;
        EXPECT_EQ(host_.Calls, (Log{"front"})) << prefix;
    }
}

TEST_F(CommandReceiverTest, ScriptResultOrErrorInTheStatusLine) {
    const std::string ok = file("ok.kvs", "begin\nend;");
    ExecuteCommand(host_, "/s" + ok);
    EXPECT_EQ(host_.Calls, (Log{"front", "script:begin\r\nend;\r\n", "status:42", "front"}));
    EXPECT_FALSE(exists(ok));

    host_.Calls.clear();
    host_.ScriptFails = true;
    const std::string bad = file("bad.kvs", "x");
    ExecuteCommand(host_, "/s" + bad);
    EXPECT_EQ(host_.Calls,
              (Log{"front", "script:x\r\n", "status:Nieznany identyfikator", "front"}));
    EXPECT_FALSE(exists(bad));
}

// Only files in the folders senders write to are deleted after the run.
TEST_F(CommandReceiverTest, ScriptFileIsDeletedOnlyWhenHandedOver) {
    const char* saved = std::getenv("TMPDIR");
    const std::string savedTmp = saved ? saved : "";
    std::filesystem::create_directories(tmp_ / "systmp");
    ::setenv("TMPDIR", (tmp_ / "systmp").c_str(), 1);
    const std::string elsewhere = file("elsewhere/keep.kvs", "x");
    const std::string target = file("elsewhere/target.kvs", "x");
    std::filesystem::create_symlink(target, tmp_ / "systmp/link.kvs");
    struct Case {
        std::string file;
        bool deleted;
    } cases[] = {
        {file("systmp/a.kvs", "x"), true},    {file("systmp/sub/b.kvs", "x"), true},
        {file("home/Temp/c.kvs", "x"), true}, {elsewhere, false},
        {tmp_ / "systmp/link.kvs", false},    {file("systmp/../elsewhere/d.kvs", "x"), false},
    };
    for (const Case& c : cases) {
        ExecuteCommand(host_, "/s" + c.file);
        EXPECT_EQ(exists(c.file), !c.deleted) << c.file;
    }
    EXPECT_TRUE(exists(target));
    if (saved)
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST_F(CommandReceiverTest, RecordIsReadByItsLength) {
    TCommandMessage m = MakeCommandMessage("/hAB");
    m.Command[4] = 'Z';
    ExecuteCommandMessage(host_, m);
    EXPECT_EQ(host_.Calls, (Log{"front", "insert:AB", "front"}));
}

} // namespace
