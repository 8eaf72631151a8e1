// Wall clock, elapsed time since the run's origin, and levelled logging.
// Reads gettimeofday, writes standard output; nothing else.
#pragma once

enum ofLogLevel {
    OF_LOG_VERBOSE = 0,
    OF_LOG_NOTICE = 1,
    OF_LOG_WARNING = 2,
    OF_LOG_ERROR = 3,
    OF_LOG_FATAL_ERROR = 4
};

// Milliseconds of the wall clock, wrapping in 32 bits: only differences mean
// anything.
int ofGetSystemTime();

void ofResetElapsedTimeCounter();
int ofGetElapsedTimeMillis();
float ofGetElapsedTimef();

// printf-style message to standard output, shown only at or above the
// threshold (warnings and worse unless ofSetLogLevel says otherwise).
void ofLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Messages below level are not shown; the threshold starts at OF_LOG_WARNING.
void ofSetLogLevel(int level);
