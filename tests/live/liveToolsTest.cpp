// The live host's pieces that work without a window: the first error picked
// from build logs, the class layout read from pahole's listings, which saved
// files mean a rebuild, the watcher on a real folder, and child processes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "live/ofLiveCompilerError.h"
#include "live/ofLiveLayout.h"
#include "live/ofLiveProcess.h"
#include "live/ofLiveWatcher.h"

namespace {

// The result keeps file, line and message, and drops the folder, the column and the word "error":
// "/tmp/p/src/app.cpp:16:5: error: ..." becomes "app.cpp:16: ...". Context lines, warnings and the
// linker's "undefined reference" line are passed over. A log without an error line, such as
// make's, yields its message without the leading blank line.
TEST(LiveFirstError, PicksTheFirstCompilerErrorWithoutItsFolders) {
    struct Case {
        const char* log;
        const char* first;
    } cases[] = {
        {"[ 50%] Building CXX object x.o\n"
         "/tmp/p/src/app.cpp: In member function 'void app::draw()':\n"
         "/tmp/p/src/app.cpp:16:5: error: expected ';' before 'ofRect'\n"
         "/tmp/p/src/app.cpp:20:1: error: second one\n",
         "app.cpp:16: expected ';' before 'ofRect'"},
        {"app.h:3:10: fatal error: missing.h: No such file or directory\n",
         "app.h:3: missing.h: No such file or directory"},
        {"clang: a.cpp:7: error: no column\n", "clang: a.cpp:7: no column"},
        {"a.cpp:7:2: warning: unused\r\nld: undefined reference to 'x'\ncollect2: error: ld returned 1 exit status\n",
         "collect2: error: ld returned 1 exit status"},
        {"\nmake: *** No rule to make target 'x'.  Stop.\n", "make: *** No rule to make target 'x'.  Stop."},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ofLiveFirstError(c.log), c.first) << c.log;
}

// A listing as pahole -E prints it, with one line to vary.
std::string listing(const std::string& member, const std::string& method, int size) {
    // The base class part, with its virtual table pointer, is the same in every listing. The
    // member text must bring its own tab and newline, while the method text gets both here. The
    // size goes into the closing comment, the line that makes a layout known.
    return "class app : public ofBaseApp {\n"
           "public:\n"
           "\t/* class ofBaseApp {\n"
           "\t\tint ()(void) * *   _vptr.ofBaseApp;      /*     0     8 */\n"
           "\t\tvirtual void setup(class ofBaseApp *);\n"
           "\t\tint                mouseX;               /*     8     4 */\n"
           "\t\tint                mouseY;               /*    12     4 */\n"
           "\t}<ancestor>; */ /*     0    16 */\n" +
           member + "\t" + method +
           "\n"
           "\t/* vtable has 1 entries: {\n"
           "\t   [4] = draw((null)), \n"
           "\t} */\n"
           "\t/* size: " +
           std::to_string(size) + ", cachelines: 1, members: 2 */\n};\n";
}

// Two builds count as having the same layout when their parsed text is equal. That must hold when
// only methods change and fail when an object made by the old code would not fit the new class.
TEST(LiveLayout, MembersMatterMethodsAndVirtualTablesDoNot) {
    const std::string kInt = "\tint                kept;                 /*    16     4 */\n";
    const std::string kFloat = "\tfloat              kept;                 /*    16     4 */\n";
    const std::string kRenamed = "\tint                other;                /*    16     4 */\n";
    const std::string kMoved = "\tint                kept;                 /*    20     4 */\n";
    const std::string kBits = "\tunsigned int       flag:1;               /*    16: 0  4 */\n";
    const ofLiveLayout base = ofLiveParseLayout(listing(kInt, "virtual void draw(class app *);", 24));
    ASSERT_TRUE(base.known());
    EXPECT_EQ(base.size, 24u);
    // The one pointer is the _vptr member in the base class part; the class itself adds none.
    EXPECT_EQ(base.vtablePointers, 1);

    // A virtual method is replaced by a plain one while member and size stay, so the text must not
    // change.
    EXPECT_EQ(ofLiveParseLayout(listing(kInt, "void helper(class app *);", 24)).text, base.text);
    struct Case {
        const char* what;
        std::string member;
        int size;
    } changed[] = {
        {"a member's type", kFloat, 24},
        {"a member's name", kRenamed, 24},
        {"a member's offset", kMoved, 24},
        {"a bit field", kBits, 24},
        {"the size", kInt, 32},
    };
    for (const Case& c : changed) {
        // The method is left out here. Since methods do not affect the text, each difference has
        // to come from the member or the size.
        EXPECT_NE(ofLiveParseLayout(listing(c.member, "", c.size)).text, base.text) << c.what;
    }
}

// Empty output and a message from the tool itself both lack the size line, so they give an unknown
// layout instead of an empty one that could compare as equal.
TEST(LiveLayout, UnknownWithoutASizeLine) {
    EXPECT_FALSE(ofLiveParseLayout("").known());
    EXPECT_FALSE(ofLiveParseLayout("die__process_class: tag not supported\n").known());
}

// The ending decides, but a leading dot rules a name out, so neither a swap file nor a bare ".cpp"
// counts. Endings must match to the last character, which excludes "app.cpp~".
TEST(LiveWatcher, SourcesButNotEditorsFiles) {
    for (const char* yes : {"app.cpp", "app.h", "a.cc", "a.cxx", "a.c", "a.hpp", "a.hh", "a.inl", "x.y.ipp"}) {
        EXPECT_TRUE(ofLiveWatcher::isSourceName(yes)) << yes;
    }
    for (const char* no : {"", ".app.cpp.swp", ".#app.cpp", "app.cpp~", "4913", "app.o", "CMakeLists.txt", ".cpp"}) {
        EXPECT_FALSE(ofLiveWatcher::isSourceName(no)) << no;
    }
}

TEST(LiveWatcher, SeesWritesAndRenamesOfSourcesOnly) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char dirTemplate[] = "/tmp/live-watch-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    ofLiveWatcher watcher;
    std::string error;
    ASSERT_TRUE(watcher.watch({dir}, error)) << error;
    // Nothing has happened yet, so the wait runs out after its 20 ms and reports no change.
    EXPECT_FALSE(watcher.waitForChange(20));

    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the wait begins.
    std::ofstream(dir + "/notes.txt") << "x";
    EXPECT_FALSE(watcher.waitForChange(100));
    std::ofstream(dir + "/app.cpp") << "int x;";
    EXPECT_TRUE(watcher.waitForChange(1000));
    EXPECT_FALSE(watcher.waitForChange(20)) << "every event is read at once";
    // Saved the way many editors do: a new file renamed over the old one.
    std::ofstream(dir + "/.app.h.tmp") << "int y;";
    EXPECT_FALSE(watcher.waitForChange(100));
    // The write went to a hidden name, which is ignored; only the rename brings up a source name,
    // so the watcher must notice files moved into place as well as written ones.
    ASSERT_EQ(std::rename((dir + "/.app.h.tmp").c_str(), (dir + "/app.h").c_str()), 0);
    EXPECT_TRUE(watcher.waitForChange(1000));

    EXPECT_FALSE(watcher.watch({dir + "/missing"}, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // rmdir removes only empty folders, so the files go first. The temporary file is already gone
    // through the rename.
    std::remove((dir + "/notes.txt").c_str());
    std::remove((dir + "/app.cpp").c_str());
    std::remove((dir + "/app.h").c_str());
    rmdir(dir.c_str());
}

TEST(LiveProcess, StatusOutputAndLocale) {
    // Standard output and standard error end up in one string in the order written, and the child
    // runs with LC_ALL set to C, which keeps tools' messages untranslated for parsing.
    ofLiveProcessResult r = ofLiveRunProcess({"sh", "-c", "echo out; echo err >&2; echo $LC_ALL; exit 3"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, "out\nerr\nC\n");
    // The shell kills itself with SIGTERM, signal 15, and the status follows the shell convention
    // of 128 plus the signal: 143.
    EXPECT_EQ(ofLiveRunProcess({"sh", "-c", "kill -TERM $$"}).status, 128 + 15);
    r = ofLiveRunProcess({"/nonexistent/tool"});
    // A program that cannot be started gives -1, which no exit code or signal can produce, and its
    // path appears in the output.
    EXPECT_EQ(r.status, -1);
    EXPECT_NE(r.output.find("/nonexistent/tool"), std::string::npos) << r.output;
}

}  // namespace
