// Wall clock, elapsed time since the run's origin, the local time of day,
// and levelled logging. Reads gettimeofday and the local time zone, writes
// standard output; nothing else.
#pragma once

#include <string>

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

// The local wall clock's hours (0-23), minutes (0-59) and seconds (0-59, 60
// on a leap second), in the time zone the C library reads from TZ. Each call
// reads the clock anew, so a clock face that reads all three at once may see
// them straddle a change of second; the fixed-step clock of offscreen runs
// does not move them.
int ofGetHours();
int ofGetMinutes();
int ofGetSeconds();

// The local date and time as "YYYY-MM-DD-HH-MM-SS-mmm" (the format
// "%Y-%m-%d-%H-%M-%S-%i"), e.g. "2026-12-22-09-16-42-123": it sorts in time
// order and is safe in a file name. Allocates: not for the frame path.
std::string ofGetTimestampString();
// With a strftime format in which %i also stands for the milliseconds, three
// digits (%%i is a literal "%i"). An empty format gives an empty string.
std::string ofGetTimestampString(const std::string& format);

// printf-style message to standard output, shown only at or above the
// threshold (warnings and worse unless ofSetLogLevel says otherwise).
void ofLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Messages below level are not shown; the threshold starts at OF_LOG_WARNING.
void ofSetLogLevel(int level);
