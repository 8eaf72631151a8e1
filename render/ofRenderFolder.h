// The folder a render writes into, made ready before anything is drawn:
// created when missing (its parent must exist), and writable. Touches only
// that folder.
#pragma once

#include <string>

// False with one line in *error. A folder that another process creates at
// the same moment is as good as one made here.
bool ofRenderPrepareFolder(const std::string& dir, std::string* error);
