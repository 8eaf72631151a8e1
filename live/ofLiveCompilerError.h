// ofLiveFirstError: picks the first error out of a build's output, as the live
// host draws it over the frame. Pure text work; touches nothing else.
#pragma once

#include <string>

// "file:line: message" of the first compiler error ("file:line:col: error:
// ..." or "fatal error:"; the file without its folders, to fit on the
// screen), else the first line that mentions an error (the
// linker's, make's), else the output's first line.
std::string ofLiveFirstError(const std::string& output);
