// The live host's pieces that work without a window: the first error picked
// from build logs, the class layout read from pahole's listings, which saved
// files mean a rebuild, the watcher on a real folder, and child processes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "live/ofLiveCompilerError.h"
#include "live/ofLiveLayout.h"
#include "live/ofLiveProcess.h"
#include "live/ofLiveWatcher.h"

namespace {

// The log rows fix these rules: the first error wins over a later one, a folder path shrinks to
// the file name, and the column and the word error drop out, so /tmp/p/src/app.cpp:16:5 becomes
// app.cpp:16. A warning is passed over. Where no error has a file and line, a whole line is
// returned instead, as with collect2 or make, and an empty log gives an empty string.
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
    // The member text goes in straight before a tab, so it must bring its own newline, while the
    // method text gets its newline here. An empty method leaves a line holding only a tab. The
    // ancestor block and the vtable block stay the same whatever is passed in.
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

// Comparisons go through the parsed text, so two listings count as the same layout exactly when
// their texts are equal.
TEST(LiveLayout, MembersMatterMethodsAndVirtualTablesDoNot) {
    const std::string kInt = "\tint                kept;                 /*    16     4 */\n";
    const std::string kFloat = "\tfloat              kept;                 /*    16     4 */\n";
    const std::string kRenamed = "\tint                other;                /*    16     4 */\n";
    const std::string kMoved = "\tint                kept;                 /*    20     4 */\n";
    const std::string kBits = "\tunsigned int       flag:1;               /*    16: 0  4 */\n";
    const ofLiveLayout base = ofLiveParseLayout(listing(kInt, "virtual void draw(class app *);", 24));
    ASSERT_TRUE(base.known());
    // The ancestor takes bytes 0 to 15 and kept takes 16 to 19. The expected 24 is the figure on
    // the size line, not the 20 bytes those add up to.
    EXPECT_EQ(base.size, 24u);
    EXPECT_EQ(base.vtablePointers, 1);

    // Swapping the virtual draw for a plain helper leaves the text alone. This also backs the loop
    // below, whose rows pass an empty method: the differences found there come from the member or
    // the size.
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
        EXPECT_NE(ofLiveParseLayout(listing(c.member, "", c.size)).text, base.text) << c.what;
    }
}

// The layouts of versions of one class, compiled for real and read by
// pahole, as the host reads a sketch's.
class LiveLayoutChange : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/live-layout-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { (void)std::system(("rm -rf " + dir).c_str()); }

    // Compiles a class app with the given members into its own shared library and reads the layout
    // back from the debug information that -g puts there. The checks inside are EXPECT because
    // gtest's ASSERT macros can't be used in a function that returns a value.
    ofLiveLayout layoutOf(const std::string& members) {
        const std::string name = dir + "/v" + std::to_string(versions++);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the source before the compiler reads it.
        std::ofstream(name + ".cpp") << "struct base { virtual ~base() {} int mouseX = 0; };\n"
                                        "struct inner { int a; int b; };\n"
                                        "struct app : base { "
                                     << members << " };\napp theApp;\n";
        const std::string compile = "c++ -g -shared -fPIC -o " + name + ".so " + name + ".cpp";
        EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
        std::string error;
        ofLiveLayout layout = ofLiveReadLayout(name + ".so", "app", error);
        EXPECT_TRUE(layout.known()) << error;
        return layout;
    }

    std::string dir;
    // Numbers the files, so a later version doesn't overwrite an earlier one within a test.
    int versions = 0;
};

TEST_F(LiveLayoutChange, SaysWhatChangedEvenWhenTheSizeDidNot) {
    // The base's virtual table pointer and mouseX fill bytes 0 to 11, so kept sits at 12, speed at
    // 16 and in at 20 to 27. Alignment to 8 rounds the size up to 32, and those 4 spare bytes are
    // why several of the edits below keep the size.
    const std::string before = "int kept; float speed; inner in;";
    const ofLiveLayout was = layoutOf(before);
    struct Case {
        const char* after;
        const char* said;
    } cases[] = {
        {"int kept; float speed; inner in; double extra;", "added double extra; 32 -> 40 bytes"},
        {"int kept; inner in;", "removed float speed; 32 -> 24 bytes"},
        {"float speed; int kept; inner in;",
         "speed moved from offset 16 to 12, kept moved from offset 12 to 16; "
         "still 32 bytes"},
        {"int kept; unsigned speed; inner in;", "speed changed type from float to unsigned int; still 32 bytes"},
        {"int kept; float speed; struct { int a; float b; } in;", "the type of in changed; still 32 bytes"},
        {"int kept; float speed[2]; inner in;", "speed changed type from float to float[2]; still 32 bytes"},
        {"int kept; float rate; inner in;", "added float rate, removed float speed; still 32 bytes"},
    };
    for (const Case& c : cases) {
        const ofLiveLayout is = layoutOf(c.after);
        // Stops at a version whose text matches the old one, since there would be no change to
        // describe.
        ASSERT_NE(is.text, was.text) << c.after;
        EXPECT_EQ(ofLiveDescribeLayoutChange(was, is), c.said) << before << " -> " << c.after;
    }
}

TEST(LiveLayout, UnknownWithoutASizeLine) {
    EXPECT_FALSE(ofLiveParseLayout("").known());
    EXPECT_FALSE(ofLiveParseLayout("die__process_class: tag not supported\n").known());
}

// The last extension decides, so x.y.ipp counts. A leading dot rules a name out even when it ends
// in .cpp, and so does a trailing tilde.
TEST(LiveWatcher, SourcesButNotEditorsFiles) {
    for (const char* yes : {"app.cpp", "app.h", "a.cc", "a.cxx", "a.c", "a.hpp", "a.hh", "a.inl", "x.y.ipp"}) {
        EXPECT_TRUE(ofLiveWatcher::isSourceName(yes)) << yes;
    }
    for (const char* no : {"", ".app.cpp.swp", ".#app.cpp", "app.cpp~", "4913", "app.o", "CMakeLists.txt", ".cpp"}) {
        EXPECT_FALSE(ofLiveWatcher::isSourceName(no)) << no;
    }
}

TEST(LiveWatcher, SeesWritesAndRenamesOfSourcesOnly) {
    char dirTemplate[] = "/tmp/live-watch-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    ofLiveWatcher watcher;
    std::string error;
    ASSERT_TRUE(watcher.watch({dir}, error)) << error;
    EXPECT_FALSE(watcher.waitForChange(20));

    std::ofstream(dir + "/notes.txt") << "x";
    EXPECT_FALSE(watcher.waitForChange(100));
    std::ofstream(dir + "/app.cpp") << "int x;";
    EXPECT_TRUE(watcher.waitForChange(1000));
    EXPECT_FALSE(watcher.waitForChange(20)) << "every event is read at once";
    // Saved the way many editors do: a new file renamed over the old one.
    std::ofstream(dir + "/.app.h.tmp") << "int y;";
    // The temporary name starts with a dot, so writing it goes unreported; the rename that follows
    // must be noticed through its new name, app.h.
    EXPECT_FALSE(watcher.waitForChange(100));
    ASSERT_EQ(std::rename((dir + "/.app.h.tmp").c_str(), (dir + "/app.h").c_str()), 0);
    EXPECT_TRUE(watcher.waitForChange(1000));

    EXPECT_FALSE(watcher.watch({dir + "/missing"}, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // rmdir removes only an empty folder, so the files go first. The temporary one is already
    // gone, having been renamed to app.h.
    std::remove((dir + "/notes.txt").c_str());
    std::remove((dir + "/app.cpp").c_str());
    std::remove((dir + "/app.h").c_str());
    rmdir(dir.c_str());
}

TEST(LiveProcess, StatusOutputAndLocale) {
    // Both output streams land in one string in the order written, and the child sees LC_ALL as C,
    // which keeps tools' messages untranslated.
    ofLiveProcessResult r = ofLiveRunProcess({"sh", "-c", "echo out; echo err >&2; echo $LC_ALL; exit 3"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, "out\nerr\nC\n");
    // The shell kills itself here. Death by a signal is reported as 128 plus its number, so 143
    // for TERM, while a command that can't be started gives -1 and is named in the output.
    EXPECT_EQ(ofLiveRunProcess({"sh", "-c", "kill -TERM $$"}).status, 128 + 15);
    r = ofLiveRunProcess({"/nonexistent/tool"});
    EXPECT_EQ(r.status, -1);
    EXPECT_NE(r.output.find("/nonexistent/tool"), std::string::npos) << r.output;
}

}  // namespace

namespace {

// A cancel ends the command and what it started (a grandchild holding the
// output open too), from another thread, or before the command starts.
TEST(LiveProcess, ACancelEndsTheWholeGroupAtOnce) {
    char tmpl[] = "/tmp/live-cancel-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string pidFile = std::string(tmpl) + "/pid";
    ofLiveCancel cancel;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel.cancel();
    });
    const auto began = std::chrono::steady_clock::now();
    // The shell saves the background sleep's process id and then waits on it, so it is still
    // running when the cancel comes after 300 ms.
    const ofLiveProcessResult r =
        ofLiveRunProcess({"sh", "-c", "sleep 600 & echo $! > " + pidFile + "; echo started; wait"}, &cancel);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    stopper.join();
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.status, 128 + SIGKILL);
    // Loose for a loaded machine; the fault is a wait of 600 s.
    EXPECT_LT(took, 5.0);
    pid_t grandchild = 0;
    std::ifstream(pidFile) >> grandchild;
    // A process id of 0 must not get past here: kill would take it as the test's own process
    // group, and the SIGKILL below would end the test run.
    ASSERT_GT(grandchild, 0);
    bool gone = false;
    // Signal 0 only asks whether the process exists, and a killed process still exists until it is
    // reaped. Hence the polling, up to 100 tries 20 ms apart, about 2 seconds.
    for (int i = 0; i < 100 && !gone; i++) {
        // Killed and, once its parent is reaped, reaped by init.
        gone = kill(grandchild, 0) != 0;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(gone) << "the command's own child still runs";
    // Keeps a failed run from leaving the sleep behind for ten minutes.
    if (!gone) kill(grandchild, SIGKILL);

    const auto again = std::chrono::steady_clock::now();
    // The same cancel object is still set from before, so this command must come back as cancelled
    // without its 600 seconds being waited out.
    const ofLiveProcessResult late = ofLiveRunProcess({"sleep", "600"}, &cancel);
    EXPECT_TRUE(late.cancelled);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count(), 5.0);
    (void)std::system(("rm -rf " + std::string(tmpl)).c_str());
}

}  // namespace
