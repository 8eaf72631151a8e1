// The data folder: which folder ofToDataPath picks and which file it finds,
// in a tree of real folders (the program's own folder included: this binary
// is built in a folder of its own for it), and the loaders that use it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/ofImage.h"
#include "graphics/ofTrueTypeFont.h"
#include "utils/ofDataPath.h"

namespace fs = std::filesystem;

namespace {

void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

// sketch/ (the sketch's data in its source tree), runtime/ (the shipped
// data), root/ (a folder set by the sketch) and work/ (the working folder)
// in a fresh temporary folder; data/ beside this program only when a test
// makes it.
class DataPath : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/rings-data-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        top = tmpl;
        beside = fs::read_symlink("/proc/self/exe").parent_path() / "data";
        fs::remove_all(beside);
        touch(top / "sketch/a.txt");
        touch(top / "sketch/both.txt");
        touch(top / "runtime/fonts/f.ttf");
        touch(top / "runtime/both.txt");
        touch(top / "root/u.txt");
        touch(top / "work/w.txt");
        oldCwd = fs::current_path();
        fs::current_path(top / "work");
        ofSetBuildDataFolders((top / "sketch").c_str(), (top / "runtime").c_str());
    }
    void TearDown() override {
        ofSetDataPathRoot("");
        fs::current_path(oldCwd);
        fs::remove_all(beside);
        fs::remove_all(top);
    }
    std::string in(const char* folder, const char* file) const { return (top / folder / file).string(); }

    fs::path top, beside, oldCwd;
};

}  // namespace

// Before any test changes them: the folders this binary's own code
// registered from the runtime's definitions, the repository's data/.
TEST(DataPathBuild, TheRuntimeTellsItsCodeWhereItsDataIs) {
    const std::string font = ofToDataPath("fonts/DejaVuSans.ttf");
    EXPECT_TRUE(fs::exists(font)) << font;
    EXPECT_EQ(fs::path(font).parent_path().parent_path().filename(), "data") << font;
}

TEST_F(DataPath, ResolvesAgainstTheFirstFolderThatApplies) {
    struct Case {
        const char* path;
        std::string want;
    };
    const Case cases[] = {
        {"/etc/hostname", "/etc/hostname"},             // absolute: unchanged
        {"a.txt", in("sketch", "a.txt")},               // the sketch's source data
        {"both.txt", in("sketch", "both.txt")},         // the sketch's before the runtime's
        {"fonts/f.ttf", in("runtime", "fonts/f.ttf")},  // only shipped
        {"w.txt", "w.txt"},                             // only in the working folder
        {"new.png", in("sketch", "new.png")},           // nowhere yet: the sketch's
        {"", (top / "sketch").string() + "/"},          // the folder itself
    };
    for (const Case& c : cases) EXPECT_EQ(ofToDataPath(c.path), c.want) << c.path;
}

TEST_F(DataPath, DataBesideTheProgramComesFirst) {
    touch(beside / "b.txt");
    EXPECT_EQ(ofToDataPath("b.txt"), (beside / "b.txt").string());
    EXPECT_EQ(ofToDataPath("a.txt"), (beside / "a.txt").string());  // the source tree's is not looked in
    EXPECT_EQ(ofToDataPath("fonts/f.ttf"), in("runtime", "fonts/f.ttf"));
    EXPECT_EQ(ofGetDataPathRoot(), beside.string() + "/");
}

TEST_F(DataPath, NoDataFolderAnywhereMeansBesideTheProgram) {
    ofSetBuildDataFolders((top / "missing").c_str(), nullptr);
    EXPECT_EQ(ofToDataPath("new.png"), (beside / "new.png").string());
}

TEST_F(DataPath, ASetRootOverridesTheChoiceUntilCleared) {
    ofSetDataPathRoot((top / "root").string());
    EXPECT_EQ(ofToDataPath("u.txt"), in("root", "u.txt"));
    EXPECT_EQ(ofToDataPath("a.txt"), in("root", "a.txt"));
    EXPECT_EQ(ofToDataPath("fonts/f.ttf"), in("runtime", "fonts/f.ttf"));
    ofSetDataPathRoot("../root/");  // relative: from the working folder
    EXPECT_EQ(ofToDataPath("u.txt"), "../root/u.txt");
    ofSetDataPathRoot("");
    EXPECT_EQ(ofToDataPath("u.txt"), in("sketch", "u.txt"));
}

TEST_F(DataPath, LoadersLookInTheDataFolderAndNameThePathTried) {
    ofSetDataPathRoot((top / "root").string());
    fs::copy_file(RINGS_TEST_FONT, top / "root/font.ttf");
    ofTrueTypeFont font;
    EXPECT_TRUE(font.loadFont("font.ttf", 12));

    testing::internal::CaptureStdout();
    EXPECT_FALSE(font.loadFont("nope.ttf", 12));
    ofImage image;
    EXPECT_FALSE(image.loadImage("nope.png"));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(in("root", "nope.ttf")), std::string::npos) << log;
    EXPECT_NE(log.find(in("root", "nope.png")), std::string::npos) << log;
}
