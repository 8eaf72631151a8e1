// The sketch under measurement, shared by the benchmark programs: one testApp,
// set up once in the benchmark's GL context and never deleted.
#pragma once

#include "src/testApp.h"

inline testApp* benchSketch() {
    static testApp* app = [] {
        auto* a = new testApp;
        a->setup();
        return a;
    }();
    return app;
}
