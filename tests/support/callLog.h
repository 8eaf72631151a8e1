// An ordered log of calls, shared by wrappers and recording apps.

#pragma once

#include <string>
#include <vector>

// An ordered record of calls seen by wrapped functions and test apps.
namespace callLog {

void add(const std::string& entry);
const std::vector<std::string>& entries();
std::string joined();  // entries separated by single spaces
void clear();

}  // namespace callLog
