// The frame benchmarks' bare baseline: GLUT and GL only, no runtime, issuing
// rings' GL work per frame (clear, pixel projection, 190 filled 100-corner
// fans in their colours, swap) from one flat loop. Escape ends it.

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <sys/time.h>

#include <cmath>
#include <cstdlib>

namespace {

int width = 1024;
int height = 768;
float unitCircle[100][2];
// Holds one circle at a time: glDrawArrays has read client memory by the time it returns, so the
// next circle may overwrite it.
float corners[100][2];
long startMillis = 0;

long nowMillis() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    return tv.tv_sec * 1000L + tv.tv_usec / 1000;
}

void frame() {
    const int w = width;
    const int h = height;
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // 0.5235988 radians is 30 degrees, half the 60-degree view, so from this distance the plane z
    // = 0 shows exactly h units from top to bottom, one per pixel. For h = 768 that is 384 /
    // 0.577, about 665.
    const float dist = 0.5f * h / tanf(0.5235988f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, static_cast<float>(w) / h, dist / 10.0f, dist * 10.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.5f * w, 0.5f * h, dist, 0.5f * w, 0.5f * h, 0.0, 0.0, 1.0, 0.0);
    // The translation, given last, acts first: y becomes y - h, then h - y, so y = 0 lands at the
    // top edge. With the two calls swapped, the drawing would fall below the view.
    glScalef(1, -1, 1);
    glTranslatef(0, static_cast<float>(-h), 0);

    const double seconds = (nowMillis() - startMillis) / 1000.0;
    for (int ring = 1; ring < 20; ring++) {
        const double radius = 15.0 * ring + 5.0 * std::sin(0.37 * ring);
        const double phase = seconds * ring / 7.0;
        const float red = static_cast<float>(0.5 + 0.318 * std::sin(phase / 2));
        const float blue = static_cast<float>(0.5 - 0.318 * std::cos(phase / 2));
        // k enters the angles below as whole radians, so neighbours differ by one radian however
        // many circles the ring has.
        for (int k = 1; k <= ring; k++) {
            // NOLINTBEGIN(bugprone-integer-division): the centre is halved as integers, as the sketch does
            const float cx =
                static_cast<float>(w / 2 + radius * std::cos(M_PI / ring + phase * 0.73 + k) * std::sin(phase));
            const float cy =
                static_cast<float>(h / 2 - radius * std::sin(M_PI / ring + phase * 0.42 + k) * std::cos(phase));
            // NOLINTEND(bugprone-integer-division): end of the integer halving
            glColor4f(red, 0.0f, blue, 1.0f);
            for (int i = 0; i < 100; i++) {
                corners[i][0] = 10.0f * unitCircle[i][0] + cx;
                corners[i][1] = 10.0f * unitCircle[i][1] + cy;
            }
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(2, GL_FLOAT, 0, corners);
            // The first rim corner is the fan's hub, which gives 98 triangles without a centre
            // vertex; the convex outline allows it.
            glDrawArrays(GL_TRIANGLE_FAN, 0, 100);
        }
    }
    glutSwapBuffers();
}

void reshape(int w, int h) {
    width = w;
    height = h;
}

void key(unsigned char k, int, int) {
    if (k == 27) std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
    glutInitWindowSize(1024, 768);
    glutCreateWindow("");
    // Stops one step short of the full turn, so the first corner is not repeated; i = 25 gives (0,
    // 1).
    for (int i = 0; i < 100; i++) {
        unitCircle[i][0] = std::cos(2 * M_PI * i / 100);
        unitCircle[i][1] = std::sin(2 * M_PI * i / 100);
    }
    startMillis = nowMillis();
    glutDisplayFunc(frame);
    // Asks for another frame whenever GLUT is idle; without it the picture would not animate.
    glutIdleFunc(glutPostRedisplay);
    glutKeyboardFunc(key);
    glutReshapeFunc(reshape);
    glutMainLoop();
    return 0;
}
