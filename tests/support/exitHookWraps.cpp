// Link-time wraps of the exit sequence's three shutdown hooks: each records
// its call in the call log and forwards to the real hook. Linked only into
// binaries that wrap those symbols (RINGS_EXIT_HOOK_WRAPS in tests/CMakeLists.txt).
#include "tests/support/callLog.h"

extern "C" {
void __real__ZN13ofSoundPlayer9closeFmodEv();
void __real__Z14closeQuicktimev();
void __real__Z16ofCloseFreeImagev();

void __wrap__ZN13ofSoundPlayer9closeFmodEv() {
    callLog::add("hook.fmod");
    __real__ZN13ofSoundPlayer9closeFmodEv();
}
void __wrap__Z14closeQuicktimev() {
    callLog::add("hook.quicktime");
    __real__Z14closeQuicktimev();
}
void __wrap__Z16ofCloseFreeImagev() {
    callLog::add("hook.freeimage");
    __real__Z16ofCloseFreeImagev();
}
}
