// Vector and banded stills for the render command.
#include "render/ofRenderStills.h"

#include "graphics/ofCurrentRenderer.h"
#include "render/ofRenderReport.h"
#include "vector/ofPdfWriter.h"
#include "vector/ofSvgWriter.h"

// Sends stills one of two ways. For SVG and PDF, start puts a recorder in front of the current
// renderer and must run before frameDrawn, which takes its frame from that recorder: an SVG is
// written at once, PDF pages wait for finish. PNG rows go through bandDrawn, and a whole picture
// counts as one band.
bool ofRenderStills::wanted(const ofRenderOptions& o) {
    if (o.mode != OF_RENDER_STILLS) return false;
    return o.format != OF_RENDER_FORMAT_PNG || o.scale > 1 || o.tile > 0 || o.dpi > 0.0 || !o.paper.empty();
}

ofRenderStills::ofRenderStills(const ofRenderPlan& renderPlan, ofRenderPiece part, bool print)
    : plan(renderPlan), piece(part), printPaths(print) {}

// The renderer goes back before the recorder member is destroyed, so the current renderer does not
// point at a dead object.
ofRenderStills::~ofRenderStills() {
    abort();
    if (recorder) ofSetCurrentRenderer(previous);
}

void ofRenderStills::start() {
    if (plan.options().format == OF_RENDER_FORMAT_PNG || recorder) return;
    previous = &ofGetCurrentRenderer();
    recorder.reset(new ofVectorRenderer(previous));
    // The GL frame is read back but never written: drawing it too would
    // take as long again as the files (160,000 circles: about a second).
    recorder->setDrawThrough(false);
    ofSetCurrentRenderer(recorder.get());
}

bool ofRenderStills::drawAgainWithPixels() {
    if (!recorder || !recorder->missedPixels()) return false;
    // A shader's output, a buffer blended in, lit meshes or a read-back: for
    // the rest of the run the GL draws too, and this frame again.
    recorder->setDrawThrough(true);
    return true;
}

double ofRenderStills::vectorDpi() const {
    const ofRenderOptions& o = plan.options();
    // On a paper the drawing is enlarged to fill it: fewer sketch pixels an inch.
    const int k = ofRenderPaperScale(o, o.width, o.height);
    // At 300 dpi and a paper scale of 2 this gives 150; a scale of 0 or less counts as 1.
    return o.dpi / (k > 0 ? k : 1);
}

bool ofRenderStills::frameDrawn(int index, const unsigned char* rgba, int width, int height, std::string* error) {
    const std::string path = plan.pngPath(piece.first + index);
    switch (plan.options().format) {
        case OF_RENDER_FORMAT_SVG:
            if (!ofWriteSvg(path, recorder->frame(), vectorDpi(), error)) return false;
            break;
        case OF_RENDER_FORMAT_PDF:
            // In the order of the times given, whatever order they are drawn in.
            if (pages.size() <= static_cast<std::size_t>(index)) pages.resize(static_cast<std::size_t>(index) + 1);
            pages[static_cast<std::size_t>(index)] = recorder->frame();
            return true;
        case OF_RENDER_FORMAT_PNG:
            // A print resolution at the sketch's own size: one band.
            return bandDrawn(index, rgba, 0, height, width, height, error);
    }
    if (printPaths) ofRenderPrintPath(path);
    return true;
}

// Bands must come top to bottom: y 0 opens the file, and the band that reaches height completes
// it. With height 1000 and bands of 400, the calls at 0 and 400 return early and the one at 800
// finishes.
bool ofRenderStills::bandDrawn(int index, const unsigned char* rgba, int y, int rows, int width, int height,
                               std::string* error) {
    const std::string path = plan.pngPath(piece.first + index);
    if (y == 0 && !png.open(path, width, height, plan.options().dpi, error)) return false;
    if (!png.writeRows(rgba, rows, error)) return false;
    if (y + rows < height) return true;
    if (!png.finish(error)) return false;
    if (printPaths) ofRenderPrintPath(path);
    return true;
}

bool ofRenderStills::finish(std::string* error) {
    if (plan.options().format != OF_RENDER_FORMAT_PDF || pages.empty()) return true;
    std::vector<const ofVectorFrame*> frames;
    // These pointers lead into pages, which must not change until the PDF is written.
    for (const ofVectorFrame& f : pages) frames.push_back(&f);
    const std::string path = plan.pngPath(piece.first);
    if (!ofWritePdf(path, frames, vectorDpi(), error)) return false;
    pages.clear();
    if (printPaths) ofRenderPrintPath(path);
    return true;
}

void ofRenderStills::abort() {
    png.abort();
    pages.clear();
}
