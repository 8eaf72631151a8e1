#version 330
out vec4 fragColor;
void main() { fragColor = vec4(200.0, 40.0, 40.0, 255.0) / 255.0; }
