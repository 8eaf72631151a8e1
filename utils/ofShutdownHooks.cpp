// The shutdown-hook list: a fixed array, so registering allocates nothing.
// Touches its own storage and, when full, the log.
#include "utils/ofShutdownHooks.h"

#include "utils/ofUtils.h"

namespace {
constexpr int kMaxHooks = 16;
void (*hooks[kMaxHooks])() = {};
int hookCount = 0;
}  // namespace

void ofAddShutdownHook(void (*hook)()) {
    if (hook == nullptr) return;
    for (int i = 0; i < hookCount; i++) {
        if (hooks[i] == hook) return;
    }
    if (hookCount == kMaxHooks) {
        ofLog(OF_LOG_ERROR, "ofAddShutdownHook: no room for another shutdown hook");
        return;
    }
    hooks[hookCount++] = hook;
}

void ofRunShutdownHooks() {
    for (int i = 0; i < hookCount; i++) hooks[i]();
}
