// The circle table of a resolution as glibc's sinf and cosf make it, in any
// C library: each corner is the double-precision sine or cosine rounded to
// float, then moved by one float step where glibc's float functions round
// the other way (a shipped list, graphics/ofCircleTableFixes.cpp). The
// browser build draws circles from it; the desktop's own sinf and cosf give
// the same table, which the tests check. Pure arithmetic.
#pragma once

// The n corners (2 <= n <= 1024) of the unit circle at the accumulated float
// angles of ofSetCircleResolution: pts[i][0] the cosine, pts[i][1] the sine.
void ofFillCircleTable(int n, float (*pts)[2]);

// The shipped corrections, sorted: (n << 12) | (i << 2) | (sine ? 2 : 0) |
// (one float step up ? 1 : 0).
extern const unsigned int ofCircleTableFixes[];
extern const int ofCircleTableFixCount;
