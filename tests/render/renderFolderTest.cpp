// The output folder: made when missing, refused when it is a file or its
// parent is missing, and taken as it is when another render makes it at the
// same moment. mkdir is wrapped at link time so that the other render can be
// made to win the race between the stat and the mkdir. Touches a temporary
// folder of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "render/ofRenderFolder.h"

namespace {

// While set, the wrapped mkdir makes the folder first, as a render started
// at the same moment would, and then does what was asked.
bool anotherRenderWins = false;

}  // namespace

extern "C" int __real_mkdir(const char* path, mode_t mode);
extern "C" int __wrap_mkdir(const char* path, mode_t mode) {
    if (anotherRenderWins) __real_mkdir(path, mode);
    return __real_mkdir(path, mode);
}

namespace {

std::string scratch() {
    char folder[] = "/tmp/render-folder-XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    return folder;
}

TEST(RenderFolder, MadeWhenMissingOnceItsParentExists) {
    const std::string root = scratch();
    std::string error;
    EXPECT_TRUE(ofRenderPrepareFolder(root + "/out", &error)) << error;
    struct stat st;
    EXPECT_EQ(stat((root + "/out").c_str(), &st), 0);
    EXPECT_TRUE(ofRenderPrepareFolder(root + "/out", &error)) << "an existing folder is fine";

    EXPECT_FALSE(ofRenderPrepareFolder(root + "/missing/deeper", &error));
    EXPECT_EQ(error, "cannot create folder " + root + "/missing/deeper: No such file or directory");

    close(open((root + "/plain").c_str(), O_CREAT | O_WRONLY, 0644));
    EXPECT_FALSE(ofRenderPrepareFolder(root + "/plain", &error));
    EXPECT_EQ(error, root + "/plain is not a folder");
    unlink((root + "/plain").c_str());
    rmdir((root + "/out").c_str());
    rmdir(root.c_str());
}

TEST(RenderFolder, AFolderAnotherRenderMakesAtTheSameMomentIsFine) {
    const std::string root = scratch();
    std::string error;
    anotherRenderWins = true;
    const bool ok = ofRenderPrepareFolder(root + "/race", &error);
    anotherRenderWins = false;
    EXPECT_TRUE(ok) << error;
    rmdir((root + "/race").c_str());
    rmdir(root.c_str());
}

}  // namespace
