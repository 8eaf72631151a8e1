// A shader source as WebGL2 takes it: the desktop's "#version 330" (or any
// version line, or none) becomes "#version 300 es" with default precisions,
// and a #line keeps the driver's line numbers those of the source as
// written. Plain text work, for the browser build's shaders; touches nothing.
#pragma once

#include <string>

std::string ofGLSLESSource(const char* source);
