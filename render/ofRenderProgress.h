// How far a render has got: a counter of drawn frames per piece, in memory
// shared with the jobs, and the progress line on a terminal (frame k/N, rate,
// time left). Touches one shared mapping, stderr and one thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The counters; made once, before any job is forked.
bool ofRenderProgressCreate(int pieces);
// Frame drawn by `piece` (lock-free, from the drawing thread).
void ofRenderProgressAdd(int piece);
// Frames drawn by every piece so far.
long long ofRenderProgressDone();

class ofRenderProgressLine {
public:
    ~ofRenderProgressLine() { stop(); }
    // Shows the line every quarter second when stderr is a terminal.
    void start(long long total);
    // The last figures and a newline.
    void stop();

private:
    void loop();
    void print();

    long long total = 0;
    std::chrono::steady_clock::time_point began;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool running = false;
};
