// Temporary names of files written whole: hidden, beside the file, and
// different for every file written, also the same path twice at once.
// Touches a temporary folder of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "utils/ofAtomicFile.h"

namespace {

TEST(TempName, HiddenBesideTheFileAndNewAtEveryCall) {
    const std::string a = ofTempPathFor("out/rings-1s.png");
    const std::string b = ofTempPathFor("out/rings-1s.png");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind("out/.rings-1s.png.", 0), 0u) << a;
    EXPECT_EQ(ofTempPathFor("plain.mp4").rfind(".plain.mp4.", 0), 0u);
}

TEST(TempName, OnePathWrittenByManyThreadsAtOnceAlwaysSucceeds) {
    char folder[] = "/tmp/temp-name-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/same.bin";
    const std::vector<char> data(1 << 16, 'x');
    std::vector<std::thread> writers;
    std::vector<std::string> errors(8);
    std::vector<int> ok(8, 0);
    writers.reserve(8);
    for (int t = 0; t < 8; t++) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < 20; i++) {
                std::string error;
                if (ofWriteFileAtomically(path, data.data(), data.size(), &error)) {
                    ok[static_cast<std::size_t>(t)]++;
                } else {
                    errors[static_cast<std::size_t>(t)] = error;
                }
            }
        });
    }
    for (std::thread& w : writers) w.join();
    for (int t = 0; t < 8; t++) EXPECT_EQ(ok[static_cast<std::size_t>(t)], 20) << errors[static_cast<std::size_t>(t)];
    // Nothing but the file itself is left.
    EXPECT_EQ(unlink(path.c_str()), 0);
    EXPECT_EQ(rmdir(folder), 0);
}

}  // namespace
