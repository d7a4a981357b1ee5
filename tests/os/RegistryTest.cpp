#include "platform/os/Registry.h"

#include "platform/rtl/Classes.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

namespace {

std::vector<std::string> lines(const TStrings& s) {
    std::vector<std::string> r;
    for (int i = 0; i < s.Count(); ++i) r.push_back(s[i]);
    return r;
}

using V = std::vector<std::string>;

} // namespace

TEST(Registry, TypedValuesRoundTrip) {
    TempFolder t;
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Korvane\\Interface", true));
        reg.WriteString("Font_name", "Courier New");
        reg.WriteString("Folder", "C:\\Strony \"moje\"\r\nza\xBF\xF3\xB3\xE6");
        reg.WriteInteger("Font_size", -9);
        reg.WriteBool("Status", true);
        const unsigned char bin[] = {0, 1, 0xFF, '\n'};
        reg.WriteBinaryData("Blob", bin, 4);
        reg.WriteString("", "default value");
        reg.WriteString("Name=with]odd\"chars", "v");
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\korvane\\INTERFACE\\", false));
    EXPECT_EQ(reg.CurrentPath(), "Software\\Korvane\\Interface");
    EXPECT_EQ(reg.ReadString("font_NAME"), "Courier New");
    EXPECT_EQ(reg.ReadString("Folder"), "C:\\Strony \"moje\"\r\nza\xBF\xF3\xB3\xE6");
    EXPECT_EQ(reg.ReadInteger("FONT_SIZE"), -9);
    EXPECT_TRUE(reg.ReadBool("status"));
    unsigned char buf[8] = {};
    EXPECT_EQ(reg.ReadBinaryData("blob", buf, sizeof buf), 4);
    EXPECT_EQ(buf[2], 0xFF);
    EXPECT_EQ(reg.ReadString(""), "default value");
    EXPECT_EQ(reg.ReadString("name=WITH]odd\"chars"), "v");
    EXPECT_EQ(reg.GetDataType("Font_size"), rdInteger);
    EXPECT_EQ(reg.GetDataSize("Font_name"), 12);
    TStringList names;
    reg.GetValueNames(names);
    EXPECT_EQ(lines(names), (V{"Font_name", "Folder", "Font_size", "Status", "Blob", "",
                               "Name=with]odd\"chars"}));
}

TEST(Registry, MissingAndMistypedValuesActAsTheOriginal) {
    TempFolder t;
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Korvane\\Test", true));
    reg.WriteInteger("Number", 5);
    reg.WriteString("Text", "abc");
    reg.WriteInteger("Two", 2);
    EXPECT_EQ(reg.ReadString("Missing"), "");
    unsigned char buf[4];
    EXPECT_EQ(reg.ReadBinaryData("Missing", buf, 4), 0);
    EXPECT_EQ(reg.GetDataSize("Missing"), -1);
    EXPECT_FALSE(reg.ValueExists("Missing"));
    EXPECT_TRUE(reg.ReadBool("Two"));
    struct Case {
        std::function<void()> read;
        const char* message;
    };
    Case cases[] = {
        {[&] { reg.ReadInteger("Missing"); }, "Failed to get data for 'Missing'"},
        {[&] { reg.ReadBool("Missing"); }, "Failed to get data for 'Missing'"},
        {[&] { reg.ReadString("Number"); }, "Invalid data type for 'Number'"},
        {[&] { reg.ReadInteger("Text"); }, "Invalid data type for 'Text'"},
        {[&] { reg.ReadBinaryData("Text", buf, 4); }, "Invalid data type for 'Text'"},
    };
    for (auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.message;
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    reg.CloseKey();
    EXPECT_THROW(reg.WriteString("x", "y"), ERegistryException);
    EXPECT_EQ(reg.ReadString("Text"), "");
}

TEST(Registry, KeysOpenRelativeToTheOpenKey) {
    TempFolder t;
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey("Software\\Korvane", false));
    EXPECT_TRUE(reg.OpenKey("Software\\Korvane", true));
    EXPECT_TRUE(reg.OpenKey("FTPServers\\M\xF3j serwer", true)); // relative
    EXPECT_EQ(reg.CurrentPath(), "Software\\Korvane\\FTPServers\\M\xF3j serwer");
    EXPECT_TRUE(reg.OpenKey("\\Software\\Korvane\\FTPServers", false)); // from the root
    EXPECT_TRUE(reg.CreateKey("beta"));
    EXPECT_TRUE(reg.CreateKey("Alpha\\Deep"));
    EXPECT_TRUE(reg.KeyExists("ALPHA\\deep"));
    EXPECT_TRUE(reg.KeyExists("\\software\\KORVANE"));
    EXPECT_FALSE(reg.KeyExists("Gamma"));
    EXPECT_TRUE(reg.HasSubKeys());
    TStringList keys;
    reg.GetKeyNames(keys);
    EXPECT_EQ(lines(keys), (V{"Alpha", "beta", "M\xF3j serwer"}));
}

TEST(Registry, DeleteKeyTakesSubkeysAndValues) {
    TempFolder t;
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Korvane\\MRU\\RecentFiles", true));
    reg.WriteString("Item0", "a.html");
    reg.WriteString("Item1", "b.html");
    EXPECT_TRUE(reg.DeleteValue("ITEM0"));
    EXPECT_FALSE(reg.DeleteValue("Item0"));
    TStringList names;
    reg.GetValueNames(names);
    EXPECT_EQ(lines(names), (V{"Item1"}));
    reg.CloseKey();
    EXPECT_TRUE(reg.DeleteKey("\\software\\korvane\\mru"));
    EXPECT_FALSE(reg.KeyExists("Software\\Korvane\\MRU\\RecentFiles"));
    EXPECT_FALSE(reg.KeyExists("Software\\Korvane\\MRU"));
    EXPECT_TRUE(reg.KeyExists("Software\\Korvane"));
    EXPECT_FALSE(reg.DeleteKey("Software\\Korvane\\MRU"));
    EXPECT_FALSE(reg.DeleteKey("\\"));
}

TEST(Registry, EachRootHasItsOwnFileWrittenPrivately) {
    TempFolder t;
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Korvane", true));
    reg.WriteString("Pass", "secret");
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    EXPECT_FALSE(reg.KeyExists("Software\\Korvane"));
    ASSERT_TRUE(reg.OpenKey("htmlfile\\shell\\Korvane", true));
    reg.WriteString("", "Otw\xF3rz w &Korvane PRO");
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.KeyExists("htmlfile"));
    EXPECT_EQ(RegistryFile(HKEY_CURRENT_USER), t / "config/registry.ini");
    EXPECT_EQ(RegistryFile(HKEY_CLASSES_ROOT), t / "config/registry-classes.ini");
    EXPECT_EQ(RegistryFile(HKEY_LOCAL_MACHINE), t / "config/registry-machine.ini");
    struct stat st;
    ASSERT_EQ(::stat(RegistryFile(HKEY_CURRENT_USER).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(TempFolder::read(RegistryFile(HKEY_CLASSES_ROOT)).find("Korvane PRO"),
              std::string::npos);
}

TEST(Registry, TwoWritersKeepEachOthersValues) {
    TempFolder t;
    TRegistry korvane, zuva;
    ASSERT_TRUE(korvane.OpenKey("Software\\Korvane\\Interface", true));
    ASSERT_TRUE(zuva.OpenKey("Software\\Zuva", true));
    EXPECT_EQ(korvane.ReadString("Font_name"), ""); // both have read the file
    zuva.WriteString("Language", "polski");
    korvane.WriteString("Font_name", "Courier New");
    zuva.WriteInteger("Zoom", 2);
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKey("Software\\Zuva", false));
    EXPECT_EQ(reader.ReadString("Language"), "polski");
    EXPECT_EQ(reader.ReadInteger("Zoom"), 2);
    ASSERT_TRUE(reader.OpenKey("\\Software\\Korvane\\Interface", false));
    EXPECT_EQ(reader.ReadString("Font_name"), "Courier New");
}

TEST(Registry, TwoProcessesWritingAtOnceLoseNothing) {
    TempFolder t;
    constexpr int kEach = 40;
    pid_t pids[2];
    for (int p = 0; p < 2; ++p) {
        pids[p] = ::fork();
        ASSERT_GE(pids[p], 0);
        if (pids[p] == 0) {
            try {
                TRegistry reg;
                if (!reg.OpenKey(p == 0 ? "Software\\Korvane" : "Software\\Zuva", true)) ::_exit(2);
                for (int i = 0; i < kEach; ++i) reg.WriteInteger("v" + std::to_string(i), i);
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    TRegistry reg;
    for (const char* key : {"\\Software\\Korvane", "\\Software\\Zuva"}) {
        ASSERT_TRUE(reg.OpenKey(key, false));
        TStringList names;
        reg.GetValueNames(names);
        EXPECT_EQ(names.Count(), kEach) << key;
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(reg.ReadInteger("v" + std::to_string(i)), i);
    }
}

TEST(Registry, KeepsValuesOfTypesItDoesNotKnow) {
    TempFolder t;
    TempFolder::write(t / "config/registry.ini",
                      "[Software\\Other]\n\"Big\"=qword:0000000100000000\n\"S\"=\"x\"\n");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Other", false));
    EXPECT_EQ(reg.GetDataType("Big"), rdUnknown);
    reg.WriteString("S", "y");
    EXPECT_NE(TempFolder::read(t / "config/registry.ini").find("\"Big\"=qword:0000000100000000"),
              std::string::npos);
    EXPECT_EQ(reg.ReadString("S"), "y");
}

namespace {

TRegKeyImage servers(const std::vector<std::string>& names) {
    TRegKeyImage image;
    for (const std::string& n : names) {
        image.WriteString(n, "Host", n + ".example");
        image.WriteString(n, "Port", "21");
    }
    return image;
}

V subkeys(TRegistry& reg, const std::string& key) {
    TStringList names;
    if (reg.OpenKey(key, false)) reg.GetKeyNames(names);
    reg.CloseKey();
    return lines(names);
}

} // namespace

TEST(Registry, ReplaceKeyDropsWhatTheImageLacksAndKeepsOtherKeys) {
    TempFolder t;
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zuva", true));
    reg.WriteString("Lang", "PL");
    reg.CloseKey();
    reg.ReplaceKey("\\Software\\Korvane\\FTPServers", servers({"a", "b", "c"}));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Korvane\\FTPServers\\b", false));
    reg.WriteString("Extra", "old");
    reg.CloseKey();

    reg.ReplaceKey("\\software\\KORVANE\\ftpservers", servers({"c", "a"}));
    EXPECT_EQ(subkeys(reg, "\\Software\\Korvane\\FTPServers"), (V{"a", "c"}));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Korvane\\FTPServers\\c", false));
    EXPECT_EQ(reg.ReadString("Host"), "c.example");
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zuva", false));
    EXPECT_EQ(reg.ReadString("Lang"), "PL");
    reg.CloseKey();

    // An empty image leaves the key, empty.
    reg.ReplaceKey("\\Software\\Korvane\\FTPServers", TRegKeyImage());
    EXPECT_TRUE(reg.KeyExists("\\Software\\Korvane\\FTPServers"));
    EXPECT_EQ(subkeys(reg, "\\Software\\Korvane\\FTPServers"), V{});

    // Values of the key itself and nested keys.
    TRegKeyImage mixed;
    mixed.WriteString("", "C:\\www", "http://localhost/");
    mixed.WriteInteger("x\\y", "n", 7);
    reg.ReplaceKey("\\Software\\Korvane\\Mapping", mixed);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Korvane\\Mapping", false));
    EXPECT_EQ(reg.ReadString("C:\\www"), "http://localhost/");
    ASSERT_TRUE(reg.OpenKey("x\\y", false));
    EXPECT_EQ(reg.ReadInteger("n"), 7);
}

TEST(Registry, ReplaceKeyRefusesBadNamesWithoutWriting) {
    TempFolder t;
    TRegistry reg;
    reg.ReplaceKey("\\Software\\Korvane\\FTPServers", servers({"a"}));
    const std::string before = TempFolder::read(RegistryFile(HKEY_CURRENT_USER));
    EXPECT_THROW(reg.ReplaceKey("\\Software\\Korvane\\FTPServers", servers({"bad\x01name"})),
                 ERegistryException);
    EXPECT_THROW(reg.ReplaceKey("\\", servers({"a"})), ERegistryException);
    EXPECT_EQ(TempFolder::read(RegistryFile(HKEY_CURRENT_USER)), before);
}

TEST(Registry, ReaderNeverSeesAReplacedKeyMissing) {
    TempFolder t;
    {
        TRegistry reg;
        reg.ReplaceKey("\\Software\\Korvane\\FTPServers", servers({"a", "b"}));
    }
    pid_t reader = ::fork();
    if (reader == 0) {
        TRegistry reg;
        int bad = 0;
        for (int i = 0; i < 400; ++i) {
            V names = subkeys(reg, "\\Software\\Korvane\\FTPServers");
            if (names != V{"a", "b"} && names != V{"b", "c"}) ++bad;
        }
        ::_exit(bad ? 1 : 0);
    }
    TRegistry reg;
    for (int i = 0; i < 200; ++i)
        reg.ReplaceKey("\\Software\\Korvane\\FTPServers",
                       servers(i % 2 ? V{"a", "b"} : V{"b", "c"}));
    int status = 0;
    ASSERT_EQ(::waitpid(reader, &status, 0), reader);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Registry, ABatchIsWrittenOnceUnderTheLockKeepingOtherWriters) {
    TempFolder t;
    {
        TRegistry seed;
        ASSERT_TRUE(seed.OpenKey("Software\\Korvane", true));
        seed.WriteString("Old", "1");
        seed.WriteString("Gone", "x");
    }
    const std::string file = t / "config/registry.ini";
    struct stat before;
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    TRegistry reg;
    reg.BeginUpdate();
    ASSERT_TRUE(reg.OpenKey("Software\\Korvane\\Batch", true));
    for (int i = 0; i < 500; ++i) reg.WriteInteger("V" + std::to_string(i), i);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Korvane", false));
    EXPECT_TRUE(reg.DeleteValue("Gone"));
    reg.WriteString("Old", "2");
    // This object sees its batch at once; the file is untouched until the end.
    EXPECT_EQ(reg.ReadString("Old"), "2");
    EXPECT_FALSE(reg.ValueExists("Gone"));
    struct stat during;
    ASSERT_EQ(::stat(file.c_str(), &during), 0);
    EXPECT_EQ(during.st_ino, before.st_ino);
    {
        // Another program writes meanwhile; the batch still sees its own values.
        TRegistry other;
        ASSERT_TRUE(other.OpenKey("Software\\Zuva", true));
        other.WriteString("Theirs", "z");
        EXPECT_FALSE(other.KeyExists("\\Software\\Korvane\\Batch"));
    }
    EXPECT_EQ(reg.ReadString("Old"), "2");
    EXPECT_TRUE(reg.KeyExists("\\Software\\Korvane\\Batch"));
    reg.EndUpdate();

    TRegistry check;
    ASSERT_TRUE(check.OpenKey("Software\\Zuva", false));
    EXPECT_EQ(check.ReadString("Theirs"), "z");
    ASSERT_TRUE(check.OpenKey("\\Software\\Korvane", false));
    EXPECT_EQ(check.ReadString("Old"), "2");
    EXPECT_FALSE(check.ValueExists("Gone"));
    ASSERT_TRUE(check.OpenKey("Batch", false));
    for (int i = 0; i < 500; ++i) EXPECT_EQ(check.ReadInteger("V" + std::to_string(i)), i);
}

TEST(Registry, ABatchEndsWithTheObject) {
    TempFolder t;
    {
        TRegistry reg;
        reg.BeginUpdate();
        reg.BeginUpdate();
        ASSERT_TRUE(reg.OpenKey("Software\\Korvane", true));
        reg.WriteString("A", "1");
        reg.EndUpdate(); // still inside the outer batch
        TRegistry other;
        EXPECT_FALSE(other.KeyExists("\\Software\\Korvane"));
    }
    TRegistry check;
    ASSERT_TRUE(check.OpenKey("Software\\Korvane", false));
    EXPECT_EQ(check.ReadString("A"), "1");
}

TEST(Registry, ReplaceKeyInABatchIsWrittenWithTheBatch) {
    TempFolder t;
    TRegistry reg;
    reg.ReplaceKey("\\Software\\Korvane\\FTPServers", servers({"old"}));
    reg.BeginUpdate();
    {
        // The image is gone before the batch ends.
        TRegKeyImage image = servers({"x", "y"});
        reg.ReplaceKey("\\Software\\Korvane\\FTPServers", image);
    }
    EXPECT_EQ(subkeys(reg, "\\Software\\Korvane\\FTPServers"), (V{"x", "y"}));
    TRegistry other;
    EXPECT_EQ(subkeys(other, "\\Software\\Korvane\\FTPServers"), (V{"old"}));
    reg.EndUpdate();
    EXPECT_EQ(subkeys(other, "\\Software\\Korvane\\FTPServers"), (V{"x", "y"}));
}
