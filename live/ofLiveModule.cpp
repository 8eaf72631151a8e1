// Loading a build of the sketch: dlopen with RTLD_NOW | RTLD_LOCAL (each build
// is a file of its own, so two builds can be loaded at once), the extent of its
// PT_LOAD segments, and its main called with the run-app handler set.
#include "live/ofLiveModule.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "app/ofAppRunner.h"

namespace {

ofBaseApp* handedApp = nullptr;
int handedCount = 0;

void takeApp(ofBaseApp* app) {
    handedApp = app;
    handedCount++;
}

struct RangeSearch {
    const char* name;
    uintptr_t begin;
    uintptr_t end;
};

int findRange(dl_phdr_info* info, size_t /*size*/, void* data) {
    auto* search = static_cast<RangeSearch*>(data);
    if (info->dlpi_name == nullptr || std::strcmp(info->dlpi_name, search->name) != 0) return 0;
    for (int i = 0; i < info->dlpi_phnum; i++) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        const uintptr_t b = info->dlpi_addr + ph.p_vaddr;
        const uintptr_t e = b + ph.p_memsz;
        if (search->begin == 0 || b < search->begin) search->begin = b;
        if (e > search->end) search->end = e;
    }
    return 1;
}

}  // namespace

ofLiveModule::~ofLiveModule() {
    if (handle != nullptr && !leaked) dlclose(handle);
}

ofLiveModule* ofLiveModule::load(const std::string& path, int number, std::string& error) {
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : "dlopen failed";
        return nullptr;
    }
    auto* m = new ofLiveModule();
    m->handle = h;
    m->file = path;
    m->buildNumber = number;
    RangeSearch search{path.c_str(), 0, 0};
    dl_iterate_phdr(findRange, &search);
    m->begin = search.begin;
    m->end = search.end;
    return m;
}

ofBaseApp* ofLiveModule::makeApp(std::string& error) {
    // dlsym on the module's own handle finds its main before the host's.
    void* sym = dlsym(handle, "main");
    if (sym == nullptr) {
        error = "the sketch's code has no main";
        return nullptr;
    }
    // Called as main(argc, argv) with the program's name alone: right for
    // both forms a sketch's main may take.
    auto* sketchMain = reinterpret_cast<int (*)(int, char**)>(sym);
    static char programName[] = "rings";
    static char* argv[] = {programName, nullptr};
    handedApp = nullptr;
    handedCount = 0;
    ofSetRunAppHandler(takeApp);
    const int status = sketchMain(1, argv);
    ofSetRunAppHandler(nullptr);
    if (handedCount != 1 || handedApp == nullptr) {
        error = "the sketch's main returned " + std::to_string(status) + " after handing " +
                std::to_string(handedCount) + " applications to ofRunApp (one expected)";
        return nullptr;
    }
    return handedApp;
}

bool ofLiveModule::contains(const void* p) const {
    const auto a = reinterpret_cast<uintptr_t>(p);
    return a >= begin && a < end;
}
