// Files that appear whole or not at all: written under a temporary name in
// the destination's folder and renamed when complete. Touches only the paths
// it is given and their temporaries.
#pragma once

#include <cstddef>
#include <string>

// A temporary name for `path`: hidden, in the same folder (so the rename
// stays on one file system), different at every call, in every process.
std::string ofTempPathFor(const std::string& path);

// Writes `size` bytes to `path` through its temporary name; on any failure
// the temporary is removed, `path` is untouched and *error holds one line.
bool ofWriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error);
