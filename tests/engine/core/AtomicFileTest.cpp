// Writing into the data folder: whatever is planted there (a link where a file or a folder
// should be, a folder or a pipe in a file's place, a link at any temporary name) never sends a
// write elsewhere, a refused target keeps its old content, a failed or abandoned write leaves
// no trace, and kept-aside copies never replace each other.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/KeptAside.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh root holding two siblings: data, which DataPaths is pointed at, and
// outside, which stands for files no write may reach. Tests plant obstacles, call AtomicFile or
// KeptAside, then check contents with read() and listings with names(). The static hook
// AtomicFile::beforeReplace is shared by the whole process; it shows a test the temporary file
// and, by returning false, stops the replacement, so it is cleared before and after each test.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "canopy-atomic-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs a mutable string, and
        // root_ is taken from it only afterwards. A failure here keeps the test body from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        data_ = root_ / "data";
        outside_ = root_ / "outside";
        fs::create_directories(data_);
        fs::create_directories(outside_);
        DataPaths::setDataDir(data_);
        AtomicFile::beforeReplace = nullptr;
    }
    void TearDown() override {
        // A hook may capture a test's locals by reference, and an ASSERT can return before the
        // test clears it.
        AtomicFile::beforeReplace = nullptr;
        // remove_all deletes symbolic links themselves and does not follow them.
        fs::remove_all(root_);
    }
    // A missing file reads as an empty string, so a match with non-empty text also proves that the
    // file exists.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void put(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on file when
        // put() returns.
        std::ofstream(p, std::ios::binary) << text;
    }
    // Every name in `folder`, for "nothing was left behind".
    static std::vector<std::string> names(const fs::path& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting lets callers compare with a fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path root_, data_, outside_;
};

TEST_F(AtomicFileTest, WritesThroughNoPlantedLinkAndRefusesTargetsThatAreNotFiles) {
    const fs::path victim = outside_ / "victim.txt";
    const fs::path target = data_ / "Save" / "profile.json";
    const std::string refused = target.string() + ": ";
    struct Case {
        const char* what;
        // Runs once the target's parent folder exists, and sets up the obstacle.
        std::function<void(const fs::path& target)> plant;
        bool written;     // the write goes ahead
        std::string why;  // else the refusal begins so
    } cases[] = {
        {"a link at the old fixed temporary name",
         [&](const fs::path& t) { fs::create_symlink(victim, t.string() + ".tmp"); }, true, ""},
        {"links at the next temporary names",
         [&](const fs::path& t) {
             // A first write shows the count its temporary name carries; the next ones follow it.
             std::string seen;
             // Returning true lets the probe write finish; the hook only notes the temporary name.
             AtomicFile::beforeReplace = [&](const fs::path& temp, const fs::path&) {
                 seen = temp.filename().string();
                 return true;
             };
             ASSERT_TRUE(AtomicFile::write(t.parent_path() / "probe", "x"));
             // The hook refers to the local seen, so it must go before this lambda returns.
             AtomicFile::beforeReplace = nullptr;
             const std::string prefix = "probe.tmp-" + std::to_string(::getpid()) + "-";
             ASSERT_EQ(seen.rfind(prefix, 0), 0u) << seen;
             // If the probe's name ended in 7, next is 8 and the links take 8, 9 and 10. The write
             // under test must still succeed without following any of them.
             const long next = std::stol(seen.substr(prefix.size())) + 1;
             for (long n = next; n < next + 3; ++n)
                 fs::create_symlink(victim,
                                    t.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
         },
         true, ""},
        {"the target a link to a file outside", [&](const fs::path& t) { fs::create_symlink(victim, t); }, false,
         refused + "is a symbolic link"},
        {"the target a folder", [&](const fs::path& t) { fs::create_directories(t); }, false, refused + "is a folder"},
        {"the target a pipe", [&](const fs::path& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }, false,
         refused + "is not a regular file"},
        {"the target's folder a link to a folder outside",
         [&](const fs::path& t) {
             // A link cannot be created where the folder already stands. A write that followed
             // this link would leave profile.json in outside_, which the listing check catches.
             fs::remove_all(t.parent_path());
             fs::create_symlink(outside_, t.parent_path());
         },
         false, (data_ / "Save").string() + ": is a symbolic link, not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both trees are rebuilt for each case, so no obstacle from the one before remains.
        fs::remove_all(data_);
        fs::remove_all(outside_);
        fs::create_directories(outside_);
        put(victim, "the player's own file");
        fs::create_directories(target.parent_path());
        c.plant(target);

        std::string error;
        EXPECT_EQ(AtomicFile::write(target, "new", &error), c.written) << error;
        // The content check catches a write through a link to the file, and the listing below
        // catches a new file made through a linked folder.
        EXPECT_EQ(read(victim), "the player's own file");
        EXPECT_EQ(names(outside_), std::vector<std::string>{"victim.txt"});
        if (c.written) {
            // The target is read only after a successful write; opening the planted pipe would
            // block with no writer at the other end.
            EXPECT_EQ(read(target), "new");
        } else {
            // rfind from position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(error.rfind(c.why, 0), 0u) << error;
        }
    }
}

TEST_F(AtomicFileTest, AFailedOrAbandonedWriteKeepsTheOldContentAndLeavesNothingBehind) {
    const fs::path target = data_ / "Store" / "ledger.json";
    ASSERT_TRUE(AtomicFile::write(target, "old"));
    // When the hook runs, the temporary already holds the complete new text; returning false then
    // makes the write fail.
    AtomicFile::beforeReplace = [](const fs::path& temp, const fs::path&) {
        EXPECT_EQ(read(temp), "new");
        return false;
    };
    std::string error;
    EXPECT_FALSE(AtomicFile::write(target, "new", &error));
    EXPECT_NE(error.find(target.string() + ": cannot be replaced"), std::string::npos) << error;
    AtomicFile::beforeReplace = nullptr;
    {
        // The second way to leave a write unfinished: the writer is destroyed at the end of this
        // block with its text appended but never committed.
        auto writer = AtomicFile::Writer::open(target, AtomicFile::Writer::Durability::Cache);
        ASSERT_TRUE(writer);
        writer->append("half");
    }
    EXPECT_EQ(read(target), "old");
    // One listing covers both attempts, since either temporary would have been in this folder.
    EXPECT_EQ(names(target.parent_path()), std::vector<std::string>{"ledger.json"});
}

TEST_F(AtomicFileTest, LeftoverTemporariesGoAndNothingElseDoes) {
    // Three endings count as temporary: a bare .tmp, .tmp with a dash and two numbers, and .tmp
    // followed directly by digits.
    const std::vector<std::string> leftovers{"playerInfomation.json.tmp", "purchases.json.tmp-41-7",
                                             "Sprites_sky.0011.64x64.px.tmp123456"};
    // Near misses that must stay: letters after .tmp, a dash without numbers, and a name with
    // nothing before .tmp.
    const std::vector<std::string> kept{"playerInfomation.json", "notes.tmpl", "a.tmp-x", ".tmp"};
    for (const auto& n : leftovers) put(data_ / "Save" / n, "x");
    for (const auto& n : kept) put(data_ / "Save" / n, "x");
    // Lies two folders down, so the sweep has to descend into subfolders.
    put(data_ / "Cache" / "Pictures" / "deep.px.tmp9", "x");
    // Nothing through a link: neither a linked folder nor a link named like a temporary.
    put(outside_ / "theirs.tmp", "x");
    fs::create_symlink(outside_, data_ / "Linked");
    fs::create_symlink(outside_ / "theirs.tmp", data_ / "Save" / "link.tmp");

    // Three leftovers in Save plus the one in Pictures make 4; the linked file and the linked
    // folder's content are not counted.
    EXPECT_EQ(AtomicFile::removeLeftovers(data_), 4);
    std::vector<std::string> expect = kept;
    expect.push_back("link.tmp");
    std::sort(expect.begin(), expect.end());
    EXPECT_EQ(names(data_ / "Save"), expect);
    EXPECT_TRUE(fs::is_empty(data_ / "Cache" / "Pictures"));
    EXPECT_EQ(names(outside_), std::vector<std::string>{"theirs.tmp"});
}

TEST_F(AtomicFileTest, CopiesKeptAsideNeverReplaceEachOther) {
    const fs::path file = data_ / "Coupons" / "redeemed.json";
    std::vector<fs::path> kept;
    // Every round puts a different text at the same path and moves it away, so the copies compete
    // for names built from one file name.
    for (int i = 0; i < 3; ++i) {
        put(file, "copy " + std::to_string(i));
        std::string error;
        auto aside = KeptAside::move(file, error);
        ASSERT_TRUE(aside) << error;
        kept.push_back(*aside);
        EXPECT_FALSE(fs::exists(file));
    }
    // Checked only after all three moves: had a later copy replaced the first, kept[0] would no
    // longer read "copy 0".
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read(kept[static_cast<std::size_t>(i)]), "copy " + std::to_string(i));
    EXPECT_NE(kept[0].filename().string().find("redeemed.json.unreadable-"), std::string::npos);
}

}  // namespace
}  // namespace engine
