// The mesh benchmark's bare side: GLUT and GL only, no runtime. The scene of
// bench/meshScene.h in one vertex buffer of positions and one of colours
// (--kept) or in client arrays (--sent), one glDrawArrays a frame, under the
// sketch's pixel projection. Prints what bench/meshSketch.cpp prints.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/batchScene.h"
#include "bench/meshScene.h"

namespace {

// Main generates the triangles, uploads them in kept mode and hands control to GLUT, whose display
// callback draws, swaps and reports to the meter until that ends the process. The callback takes
// no arguments, so options, vertex data, buffer names and the meter are shared through these
// variables, which main must fill before the main loop starts.
meshbench::Options opts;
batch::FrameMeter* meter = nullptr;
std::vector<float> xyz, rgba;
GLuint buffers[2] = {0, 0};

// The eye stands where a 60 degree view spans kH units at z = 0, so one unit there is one pixel.
// For a height of 768, dist is 384 / tan(30 degrees), about 665.
void setupScreen() {
    const float halfH = 0.5f * static_cast<float>(meshbench::kH);
    const float dist = halfH / tanf(0.5235988f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, static_cast<float>(meshbench::kW) / static_cast<float>(meshbench::kH), dist / 10.0f,
                   dist * 10.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float halfW = 0.5f * static_cast<float>(meshbench::kW);
    gluLookAt(halfW, halfH, dist, halfW, halfH, 0.0, 0.0, 1.0, 0.0);
    // Vertices meet the translation first and then this flip, so y becomes kH - y and y = 0 lies
    // at the top.
    glScalef(1.0f, -1.0f, 1.0f);
    glTranslatef(0.0f, static_cast<float>(-meshbench::kH), 0.0f);
}

void frame() {
    glViewport(0, 0, meshbench::kW, meshbench::kH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setupScreen();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (opts.kept) {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        // With a buffer bound, the pointer is an offset into it. The call also records that
        // buffer, so binding the next one leaves the positions in place.
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
        glColorPointer(4, GL_FLOAT, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    } else {
        glVertexPointer(3, GL_FLOAT, 0, xyz.data());
        glColorPointer(4, GL_FLOAT, 0, rgba.data());
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(xyz.size() / 3));
    glDisableClientState(GL_COLOR_ARRAY);
    glutSwapBuffers();
    if (meter->frameDone()) std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    // The heap kept as the runtime keeps it.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // Free memory at the top of the heap goes back to the system only beyond this size, which
    // spares page faults when it is used again.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    opts = meshbench::parse(argc, argv);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
    glutInitWindowSize(meshbench::kW, meshbench::kH);
    glutCreateWindow("");
    meshbench::scene(opts.vertices, xyz, rgba);
    if (opts.kept) {
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(xyz.size() * sizeof(float)), xyz.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rgba.size() * sizeof(float)), rgba.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    // The seconds field stays 0, so the run ends on the frame count alone.
    batch::Options b;
    b.frames = opts.frames;
    b.warmup = opts.warmup;
    static batch::FrameMeter m(b);
    meter = &m;
    m.start();
    glutDisplayFunc(frame);
    glutIdleFunc(glutPostRedisplay);
    glutMainLoop();
    return 0;
}
