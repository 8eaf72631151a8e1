// The page's URL parameters (?t=SECONDS&fps=N&pause=1&uncapped=1) and the
// clock they give each frame. Plain parsing and arithmetic, so that it is
// the same on the desktop, where it is tested; the browser window reads the
// query and reports the lines. Touches nothing.
#pragma once

#include <string>
#include <vector>

struct ofWebPageParams {
    // ?t=: the clock of frame 0, in whole milliseconds (up to 3 decimals).
    long long startMillis = 0;
    bool startSet = false;
    // ?fps=: frame k is drawn at startMillis + k / fps exactly; fps is the
    // decimal fpsNum / fpsDen (up to 9 decimals). Without it the clock
    // follows the wall clock from startMillis.
    bool stepped = false;
    long long fpsNum = 0;
    long long fpsDen = 1;
    // ?pause=1: draw the one frame at t, then stop drawing.
    bool pause = false;
    // ?uncapped=1: run the loop as fast as it goes, not at the display's rate.
    bool uncapped = false;
};

// Reads a query string ("?t=7&pause=1", with or without the '?'). A bad
// value leaves that parameter at its default and adds one line to *problems
// naming it; parameters it does not know are left alone (pages get others).
ofWebPageParams ofParseWebPageParams(const std::string& query, std::vector<std::string>* problems);

// The clock of stepped frame k in milliseconds (floor of t + k / fps), as the
// render command steps it; LLONG_MIN when out of range.
long long ofWebFrameMillis(const ofWebPageParams& params, long long k);

// The same time as an exact fraction of seconds, reduced; whole
// milliseconds (over 1000) where the fraction does not fit 64 bits.
void ofWebFrameTime(const ofWebPageParams& params, long long k, long long* num, long long* den);
