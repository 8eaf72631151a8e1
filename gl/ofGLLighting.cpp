// The GL renderer's lighting: GL's own per-vertex lighting model, its lights
// set with the model-view matrix in force (as glLightfv takes positions), and
// the material either from the current colour (colour material) or given.
// Touches the current GL context's lighting state.
#include <GL/gl.h>

#include "gl/ofGLRenderer.h"

void ofGLRenderer::setLighting(bool on) {
    flush();
    lighting = on;
    if (on) {
        glEnable(GL_LIGHTING);
        // Shapes scaled by the model-view keep unit normals.
        glEnable(GL_NORMALIZE);
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    } else {
        glDisable(GL_LIGHTING);
        glDisable(GL_NORMALIZE);
    }
}

void ofGLRenderer::setLight(int index, const ofLightParams* light) {
    if (index < 0 || index > 7) return;
    flush();
    const GLenum id = static_cast<GLenum>(GL_LIGHT0 + index);
    if (light == nullptr) {
        glDisable(id);
        return;
    }
    glLightfv(id, GL_AMBIENT, light->ambient);
    glLightfv(id, GL_DIFFUSE, light->diffuse);
    glLightfv(id, GL_SPECULAR, light->specular);
    if (light->type == OF_LIGHT_DIRECTIONAL) {
        // Toward the light: GL's w = 0 position is the direction it comes from.
        const float towards[4] = {-light->direction[0], -light->direction[1], -light->direction[2], 0.0f};
        glLightfv(id, GL_POSITION, towards);
        glLightf(id, GL_SPOT_CUTOFF, 180.0f);
    } else {
        const float at[4] = {light->position[0], light->position[1], light->position[2], 1.0f};
        glLightfv(id, GL_POSITION, at);
        if (light->type == OF_LIGHT_SPOT) {
            glLightfv(id, GL_SPOT_DIRECTION, light->direction);
            glLightf(id, GL_SPOT_CUTOFF, light->cutoff);
            glLightf(id, GL_SPOT_EXPONENT, light->exponent);
        } else {
            glLightf(id, GL_SPOT_CUTOFF, 180.0f);
        }
    }
    glEnable(id);
}

void ofGLRenderer::setMaterial(const ofMaterialParams& m) {
    flush();
    if (m.colorAsMaterial) {
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    } else {
        glDisable(GL_COLOR_MATERIAL);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emissive);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}
