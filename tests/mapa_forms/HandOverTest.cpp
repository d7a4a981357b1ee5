// Handing the map to Korvane: the file, the record, and what Zuva does with
// each answer.
#include "ZuvaTestSupport.h"

#include "mapa/forms/MapHandOver.h"
#include "platform/os/CommandChannel.h"

#include <sys/stat.h>
#include <thread>

namespace {

// A receiver on its own thread that serves one record.
class Receiver {
public:
    explicit Receiver(std::function<void(const std::string& command)> handle)
        : server_(CommandWindowTitle) {
        server_.Listen();
        server_.OnCommand = [this, handle](const TCommandMessage& m) {
            command = CommandText(m);
            handle(command);
        };
        thread_ = std::thread([this] { served = server_.ServePending(10000); });
    }
    ~Receiver() { join(); }
    void join() {
        if (thread_.joinable()) thread_.join();
    }
    std::string command;
    int served = 0;

private:
    TCommandServer server_;
    std::thread thread_;
};

class HandOver : public ZuvaTest {
protected:
    void SetUp() override {
        ZuvaTest::SetUp();
        open({"/strony/dok.html"});
        setPicture(pattern(50, 50), "/strony/img/p.gif");
        form->Editor.Map.Add(area("r,1,2,30,40", "a.html", w("Zażółć"), ""));
    }
    std::string runtime() const { return tmp / "run"; }
    size_t filesLeft() const {
        size_t n = 0;
        for (auto& e : std::filesystem::directory_iterator(runtime()))
            if (e.path().filename().string().rfind("zuva-map-", 0) == 0) ++n;
        return n;
    }
};

TEST_F(HandOver, KorvaneTakesTheFileAndZuvaCloses) {
    std::string text;
    mode_t mode = 0;
    Receiver r([&](const std::string& command) {
        const std::string path = command.substr(2);
        struct stat st;
        if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 0777;
        text = TempFolder::read(path);
        std::filesystem::remove(path);
    });
    form->ToKorvane();
    r.join();
    EXPECT_EQ(form->LastHandOver.Status, mapa::THandOverStatus::Taken);
    EXPECT_EQ(r.command.substr(0, 2), "/f");
    EXPECT_EQ(r.command.substr(2), form->LastHandOver.Path);
    EXPECT_EQ(r.command.substr(2, runtime().size()), runtime());
    EXPECT_EQ(mode, 0600u);
    EXPECT_EQ(text, form->Editor.BuildMapHtml(true, 1));
    EXPECT_NE(text.find("<img src=\"img/p.gif\" usemap=\"#mapa1\" border=\"0\">"), std::string::npos);
    EXPECT_NE(text.find(w("alt=\"Zażółć\"")), std::string::npos);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(filesLeft(), 0u);
}

TEST_F(HandOver, NoDocumentOpenLeavesZuvaOpenWithMessage41AndNoFile) {
    Receiver r([](const std::string&) {});
    form->ToKorvane();
    r.join();
    EXPECT_EQ(form->LastHandOver.Status, mapa::THandOverStatus::NotTaken);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], w("Korvane nie przyjął mapy (brak otwartego dokumentu)"));
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(filesLeft(), 0u);
}

TEST_F(HandOver, AStoppedKorvaneIsReportedAndNoFileIsLeft) {
    form->ToKorvane();
    EXPECT_EQ(form->LastHandOver.Status, mapa::THandOverStatus::NoReceiver);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Korvane nie jest uruchomiony");
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(filesLeft(), 0u);
}

TEST_F(HandOver, APathTooLongForTheRecordIsRefused) {
    const std::string deep = tmp / std::string(240, 'd');
    std::filesystem::create_directories(deep);
    const auto r = mapa::HandOverMap("x", 1000, programPath(deep));
    EXPECT_EQ(r.Status, mapa::THandOverStatus::PathTooLong);
    EXPECT_TRUE(std::filesystem::is_empty(deep));
}

TEST_F(HandOver, CharactersOutsideTheCodePageBecomeReferences) {
    EXPECT_EQ(mapa::ProgramTextWithReferences(QString::fromUtf8("a€ł😀")),
              w("a€ł") + "&#128512;");
}

TEST_F(HandOver, TheButtonShowsOnlyWhenKorvaneRuns) {
    EXPECT_FALSE(form->btnDoKorvane->Visible());
    TCommandServer server(CommandWindowTitle);
    server.Listen();
    delete form;
    open();
    EXPECT_TRUE(form->btnDoKorvane->Visible());
}

} // namespace

namespace {

TEST_F(HandOver, AKorvaneThatDoesNotAnswerLeavesTheFileAndZuvaOpen) {
    TCommandServer silent(CommandWindowTitle);
    silent.Listen();
    const auto r = mapa::HandOverMap(form->Editor.BuildMapHtml(true, 1), 300);
    EXPECT_EQ(r.Status, mapa::THandOverStatus::TimedOut);
    EXPECT_TRUE(FileExists(r.Path));
    EXPECT_EQ(TempFolder::read(osPath(r.Path)), form->Editor.BuildMapHtml(true, 1));
    EXPECT_EQ(filesLeft(), 1u);
}

} // namespace
