// What the render command tells the user: one-line messages on stderr, the
// paths it wrote on the real stdout, and a job's failure handed to its
// parent so that a split run says one line however many jobs fail.
// Touches file descriptors 1 and 2 and one shared memory page.
#pragma once

#include <string>

// The program's name that prefixes every line.
void ofRenderSetProgram(const std::string& program);
const std::string& ofRenderProgram();

// Keeps the real stdout for paths alone and sends the sketch's own prints
// (stdout) to stderr.
void ofRenderKeepStdoutForPaths();

// "PROGRAM: line" on stderr.
void ofRenderSay(const std::string& line);
// One path and a newline on the real stdout.
void ofRenderPrintPath(const std::string& path);

// The line of --null: "drew N frames in T s: R fps".
std::string ofRenderRateLine(long long frames, double seconds);

// Shares the failure lines of a split run's `jobs` jobs with their parent, a
// line for each. Call before forking; false when the memory cannot be had.
bool ofRenderShareFailures(int jobs);
// In job `job`: failures go to the parent from now on, prefixed with `prefix`.
void ofRenderBecomeJob(int job, const std::string& prefix);
// A failure: said at once in a single process; in a job, its first one is
// kept for the parent.
void ofRenderFail(const std::string& line);
// The line job `job` left, or an empty string.
std::string ofRenderJobFailure(int job);
// The job that left a line first, or -1.
int ofRenderJobFailureOwner();
