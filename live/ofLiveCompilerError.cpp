// Finding the compiler's first error in a build log: GCC's and Clang's
// "file:line:col: error: message" lines, then anything that says error.
#include "live/ofLiveCompilerError.h"

#include <regex>
#include <sstream>

std::string ofLiveFirstError(const std::string& output) {
    static const std::regex compilerError(R"(^(.+?):(\d+):(?:\d+:)? (?:fatal )?error: (.*)$)");
    std::istringstream lines(output);
    std::string line;
    std::string firstErrorLine;
    std::string firstLine;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::smatch m;
        if (std::regex_match(line, m, compilerError)) {
            std::string file = m[1].str();
            const size_t slash = file.rfind('/');
            if (slash != std::string::npos) file.erase(0, slash + 1);
            return file + ":" + m[2].str() + ": " + m[3].str();
        }
        if (firstErrorLine.empty() && line.find("error") != std::string::npos) firstErrorLine = line;
        if (firstLine.empty() && !line.empty()) firstLine = line;
    }
    return firstErrorLine.empty() ? firstLine : firstErrorLine;
}
