#include "shell/CommandReceiver.h"

#include "platform/os/CommandChannel.h"
#include "platform/rtl/Exception.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The main window as the commands see it, writing down what it was asked.
class RecordingHost : public TCommandHost {
public:
    bool HasDocument = true;
    bool ScriptFails = false;
    bool Modal = false;
    Log Calls;
    std::function<void(const std::string&)> OnInsert;

    bool ModalDialogOpen() const override { return Modal; }

    void RestoreAndFront() override { Calls.push_back("front"); }
    void InsertText(const std::string& text) override {
        if (!HasDocument) throw EAbort();
        Calls.push_back("insert:" + text);
        if (OnInsert) OnInsert(text);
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

// Hand-over files are written to the system's temporary folder, here tmp_/systmp;
// the program folder and the runtime folder are the test's own too.
class CommandReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* d : {"systmp", "home/Temp", "run", "docs"})
            std::filesystem::create_directories(tmp_ / d);
        ::chmod((tmp_ / "run").c_str(), 0700);
        ::setenv("TMPDIR", (tmp_ / "systmp").c_str(), 1);
        ::setenv("KORVANE_HOME", (tmp_ / "home").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (tmp_ / "run").c_str(), 1);
    }
    void TearDown() override {
        for (const char* v : {"TMPDIR", "KORVANE_HOME", "XDG_RUNTIME_DIR"}) ::unsetenv(v);
    }
    std::string file(const std::string& name, const std::string& bytes) {
        TempFolder::write(tmp_ / ("systmp/" + name), bytes);
        return tmp_ / ("systmp/" + name);
    }
    // A user's own file, outside every hand-over folder.
    std::string userFile(const std::string& name, const std::string& bytes) {
        TempFolder::write(tmp_ / ("docs/" + name), bytes);
        return tmp_ / ("docs/" + name);
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    TempFolder tmp_;
    RecordingHost host_;
};

TEST_F(CommandReceiverTest, TextAndOpenCommands) {
    const std::string page = userFile("a.html", "<p>");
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
    const std::string missing = tmp_ / "systmp/missing.html";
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
    const std::string missing = tmp_ / "systmp/missing.kvs";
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

TEST_F(CommandReceiverTest, OnlyFilesInTheHandOverFoldersAreDeleted) {
    const std::string own = userFile("own.html", "x");
    ::symlink(own.c_str(), (tmp_ / "systmp/link.html").c_str());
    std::filesystem::create_directories(tmp_ / "systmp/dir");
    TempFolder::write(tmp_ / "home/Temp/t.html", "x");
    TempFolder::write(tmp_ / "run/zuva.html", "x");
    TempFolder::write(tmp_ / "systmp/sub/s.html", "x");
    struct Row {
        std::string path;
        bool handOver;
    } rows[] = {
        {tmp_ / "home/Temp/t.html", true},     {tmp_ / "run/zuva.html", true},
        {tmp_ / "systmp/sub/s.html", true},    {own, false},
        {tmp_ / "systmp/link.html", false},    {tmp_ / "systmp/dir", false},
        {tmp_ / "systmp/missing.html", false}, {tmp_ / "docs/../systmp/sub/s.html", true},
    };
    for (const auto& r : rows) EXPECT_EQ(IsHandOverFile(r.path), r.handOver) << r.path;

    // A user's file named by a command is used and left in place.
    for (const char* prefix : {"/t", "/f", "/s"}) {
        host_.Calls.clear();
        ExecuteCommand(host_, prefix + own);
        EXPECT_EQ(host_.Calls.size(), prefix == std::string("/s") ? 4u : 3u) << prefix;
        EXPECT_TRUE(exists(own)) << prefix;
    }
    ExecuteCommand(host_, "/t" + (tmp_ / "systmp/link.html"));
    EXPECT_TRUE(exists(tmp_ / "systmp/link.html"));
    EXPECT_TRUE(exists(own));
}

TEST_F(CommandReceiverTest, CommandsWaitForModalDialogsAndForEachOther) {
    TCommandQueue queue(host_);
    std::vector<std::string> errors;
    auto onError = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            errors.push_back(x.what());
        }
    };
    host_.Modal = true;
    EXPECT_FALSE(queue.Receive("/hA", onError));
    EXPECT_FALSE(queue.Receive("/hB", onError));
    EXPECT_TRUE(host_.Calls.empty());
    EXPECT_FALSE(queue.RunQueued(onError));
    host_.Modal = false;
    EXPECT_TRUE(queue.RunQueued(onError));
    EXPECT_EQ(host_.Calls, (Log{"front", "insert:A", "front", "front", "insert:B", "front"}));

    // A command that arrives while another runs (a script dispatching messages)
    // runs after it, not inside it.
    host_.Calls.clear();
    host_.OnInsert = [&](const std::string& text) {
        if (text == "outer") {
            EXPECT_FALSE(queue.Receive("/hinner", onError));
        }
    };
    EXPECT_TRUE(queue.Receive("/houter", onError));
    EXPECT_EQ(host_.Calls,
              (Log{"front", "insert:outer", "front", "front", "insert:inner", "front"}));

    // An error of one command does not keep the next from running.
    host_.OnInsert = nullptr;
    host_.Calls.clear();
    host_.Modal = true;
    queue.Receive("/f" + (tmp_ / "systmp/missing.txt"), onError);
    queue.Receive("/hC", onError);
    host_.Modal = false;
    EXPECT_TRUE(queue.RunQueued(onError));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(host_.Calls.back(), "front");
    EXPECT_EQ(host_.Calls[host_.Calls.size() - 2], "insert:C");
}

// Only files in the folders senders write to are deleted after the run.
TEST_F(CommandReceiverTest, ScriptFileIsDeletedOnlyWhenHandedOver) {
    auto at = [this](const std::string& name, const std::string& bytes) {
        TempFolder::write(tmp_ / name, bytes);
        return tmp_ / name;
    };
    const std::string elsewhere = at("elsewhere/keep.kvs", "x");
    const std::string target = at("elsewhere/target.kvs", "x");
    std::filesystem::create_symlink(target, tmp_ / "systmp/link.kvs");
    struct Case {
        std::string file;
        bool deleted;
    } cases[] = {
        {at("systmp/a.kvs", "x"), true},    {at("systmp/sub/b.kvs", "x"), true},
        {at("home/Temp/c.kvs", "x"), true}, {elsewhere, false},
        {tmp_ / "systmp/link.kvs", false},    {at("systmp/../elsewhere/d.kvs", "x"), false},
    };
    for (const Case& c : cases) {
        ExecuteCommand(host_, "/s" + c.file);
        EXPECT_EQ(exists(c.file), !c.deleted) << c.file;
    }
    EXPECT_TRUE(exists(target));
}

TEST_F(CommandReceiverTest, RecordIsReadByItsLength) {
    TCommandMessage m = MakeCommandMessage("/hAB");
    m.Command[4] = 'Z';
    ExecuteCommandMessage(host_, m);
    EXPECT_EQ(host_.Calls, (Log{"front", "insert:AB", "front"}));
}

} // namespace
