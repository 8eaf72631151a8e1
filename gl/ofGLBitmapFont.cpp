// The GL renderer's bitmap text: the 8x13 font's glyphs as textured quads from
// the font atlas, in window pixels, through the batch (gl/ofGLBitmapText.h),
// with the pixels glBitmap gives for the same text; texels with no glyph are
// discarded. Touches the current GL context's texture objects (the atlas,
// made once, an alpha texture) and the batch.
#include <GL/gl.h>

#include "gl/ofGLBitmapText.h"
#include "gl/ofGLCoverageTexture.h"
#include "gl/ofGLRenderer.h"

namespace {

GLuint atlasTexture = 0;

}  // namespace

void ofGLRenderer::drawBitmapString(const char* text, float x, float y) {
    if (text == nullptr || *text == '\0') return;
    if (atlasTexture == 0) {
        batch.flush();
        const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
        glGenTextures(1, &atlasTexture);
        ofGLUploadCoverage(atlasTexture, atlas.alpha(), atlas.width(), atlas.height(), GL_NEAREST, GL_ALPHA8, GL_ALPHA);
    }
    int startX = 0;
    int startY = 0;
    if (!ofGLBitmapTextStart(matrices, frameWidth, frameHeight, x, y, &startX, &startY)) return;
    ofGLBatchState state;
    state.texture = atlasTexture;
    state.windowSpace = true;
    ofGLPutBitmapText(batch, state, text, startX, startY, color);
}
