// Preloaded into a GLUT program to count the input events GLUT delivers to
// its callbacks, from outside; touches only the callback registrations:
//
//   LD_PRELOAD=libinput_counter.so INPUT_COUNTER_OUT=file program
//
// Each input registration is passed on with a counting callback in front of
// the program's own. At exit one line of "key=value" pairs goes to the file.

#include <GL/freeglut.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

using KeyCb = void (*)(unsigned char, int, int);
using SpecialCb = void (*)(int, int, int);
using MouseCb = void (*)(int, int, int, int);
using PointCb = void (*)(int, int);

std::atomic<long> keyboard{0}, keyboardUp{0}, special{0}, specialUp{0}, mouseDown{0}, mouseUp{0}, motion{0},
    passiveMotion{0}, reshape{0};
KeyCb appKeyboard, appKeyboardUp;
SpecialCb appSpecial, appSpecialUp;
MouseCb appMouse;
PointCb appMotion, appPassiveMotion, appReshape;

template <class Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

void onKeyboard(unsigned char k, int x, int y) {
    keyboard++;
    appKeyboard(k, x, y);
}
void onKeyboardUp(unsigned char k, int x, int y) {
    keyboardUp++;
    appKeyboardUp(k, x, y);
}
void onSpecial(int k, int x, int y) {
    special++;
    appSpecial(k, x, y);
}
void onSpecialUp(int k, int x, int y) {
    specialUp++;
    appSpecialUp(k, x, y);
}
void onMouse(int button, int state, int x, int y) {
    (state == GLUT_DOWN ? mouseDown : mouseUp)++;
    appMouse(button, state, x, y);
}
void onMotion(int x, int y) {
    motion++;
    appMotion(x, y);
}
void onPassiveMotion(int x, int y) {
    passiveMotion++;
    appPassiveMotion(x, y);
}
void onReshape(int w, int h) {
    reshape++;
    appReshape(w, h);
}

void report() {
    const char* path = std::getenv("INPUT_COUNTER_OUT");
    if (path == nullptr) return;
    FILE* f = std::fopen(path, "w");
    if (f == nullptr) return;
    std::fprintf(f,
                 "keyboard=%ld keyboard_up=%ld special=%ld special_up=%ld mouse_down=%ld mouse_up=%ld motion=%ld "
                 "passive_motion=%ld reshape=%ld\n",
                 keyboard.load(), keyboardUp.load(), special.load(), specialUp.load(), mouseDown.load(), mouseUp.load(),
                 motion.load(), passiveMotion.load(), reshape.load());
    std::fclose(f);
}

__attribute__((constructor)) void init() {
    std::atexit(report);
}

// Each registration keeps the program's callback and registers the counting
// one in its place (or none, when the program clears it).
template <class Cb>
void forwardRegistration(const char* name, Cb& app, Cb counting, Cb cb) {
    app = cb;
    real<void (*)(Cb)>(name)(cb != nullptr ? counting : nullptr);
}

}  // namespace

extern "C" {
void glutKeyboardFunc(KeyCb cb) {
    forwardRegistration("glutKeyboardFunc", appKeyboard, onKeyboard, cb);
}
void glutKeyboardUpFunc(KeyCb cb) {
    forwardRegistration("glutKeyboardUpFunc", appKeyboardUp, onKeyboardUp, cb);
}
void glutSpecialFunc(SpecialCb cb) {
    forwardRegistration("glutSpecialFunc", appSpecial, onSpecial, cb);
}
void glutSpecialUpFunc(SpecialCb cb) {
    forwardRegistration("glutSpecialUpFunc", appSpecialUp, onSpecialUp, cb);
}
void glutMouseFunc(MouseCb cb) {
    forwardRegistration("glutMouseFunc", appMouse, onMouse, cb);
}
void glutMotionFunc(PointCb cb) {
    forwardRegistration("glutMotionFunc", appMotion, onMotion, cb);
}
void glutPassiveMotionFunc(PointCb cb) {
    forwardRegistration("glutPassiveMotionFunc", appPassiveMotion, onPassiveMotion, cb);
}
void glutReshapeFunc(PointCb cb) {
    forwardRegistration("glutReshapeFunc", appReshape, onReshape, cb);
}
}  // extern "C"
