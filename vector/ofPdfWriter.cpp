// The PDF writer: a Cairo PDF surface streamed into memory, then one atomic
// write. Touches Cairo (opened on first use) and the path given.
#include "vector/ofPdfWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "utils/ofAtomicFile.h"
#include "vector/ofVectorLayers.h"

namespace {

// Cairo is opened when the first PDF is written, not linked: a program that
// never writes one (the window program among them) loads none of Cairo's
// libraries (fontconfig, freetype, pixman, X rendering) at start.
struct CairoCalls {
    // Each pointer takes its type from Cairo's own header through decltype, so a call through it
    // is checked like a direct one. The leading :: is needed because the member has the same name
    // as the function. A new call needs both a member here and a matching load line in open, or it
    // stays null.
    decltype(&::cairo_arc) cairo_arc = nullptr;
    decltype(&::cairo_clip) cairo_clip = nullptr;
    decltype(&::cairo_close_path) cairo_close_path = nullptr;
    decltype(&::cairo_create) cairo_create = nullptr;
    decltype(&::cairo_destroy) cairo_destroy = nullptr;
    decltype(&::cairo_fill) cairo_fill = nullptr;
    decltype(&::cairo_get_source) cairo_get_source = nullptr;
    decltype(&::cairo_image_surface_create) cairo_image_surface_create = nullptr;
    decltype(&::cairo_image_surface_get_data) cairo_image_surface_get_data = nullptr;
    decltype(&::cairo_image_surface_get_stride) cairo_image_surface_get_stride = nullptr;
    decltype(&::cairo_line_to) cairo_line_to = nullptr;
    decltype(&::cairo_matrix_init) cairo_matrix_init = nullptr;
    decltype(&::cairo_move_to) cairo_move_to = nullptr;
    decltype(&::cairo_new_path) cairo_new_path = nullptr;
    decltype(&::cairo_paint) cairo_paint = nullptr;
    decltype(&::cairo_pattern_set_extend) cairo_pattern_set_extend = nullptr;
    decltype(&::cairo_pattern_set_filter) cairo_pattern_set_filter = nullptr;
    decltype(&::cairo_pdf_surface_create_for_stream) cairo_pdf_surface_create_for_stream = nullptr;
    decltype(&::cairo_pdf_surface_set_size) cairo_pdf_surface_set_size = nullptr;
    decltype(&::cairo_rectangle) cairo_rectangle = nullptr;
    decltype(&::cairo_restore) cairo_restore = nullptr;
    decltype(&::cairo_rotate) cairo_rotate = nullptr;
    decltype(&::cairo_save) cairo_save = nullptr;
    decltype(&::cairo_scale) cairo_scale = nullptr;
    decltype(&::cairo_set_fill_rule) cairo_set_fill_rule = nullptr;
    decltype(&::cairo_set_line_cap) cairo_set_line_cap = nullptr;
    decltype(&::cairo_set_line_join) cairo_set_line_join = nullptr;
    decltype(&::cairo_set_line_width) cairo_set_line_width = nullptr;
    decltype(&::cairo_set_source_rgba) cairo_set_source_rgba = nullptr;
    decltype(&::cairo_set_source_surface) cairo_set_source_surface = nullptr;
    decltype(&::cairo_show_page) cairo_show_page = nullptr;
    decltype(&::cairo_status_to_string) cairo_status_to_string = nullptr;
    decltype(&::cairo_stroke) cairo_stroke = nullptr;
    decltype(&::cairo_surface_destroy) cairo_surface_destroy = nullptr;
    decltype(&::cairo_surface_finish) cairo_surface_finish = nullptr;
    decltype(&::cairo_surface_flush) cairo_surface_flush = nullptr;
    decltype(&::cairo_surface_mark_dirty) cairo_surface_mark_dirty = nullptr;
    decltype(&::cairo_surface_status) cairo_surface_status = nullptr;
    decltype(&::cairo_transform) cairo_transform = nullptr;
    decltype(&::cairo_translate) cairo_translate = nullptr;

    // F is deduced from the slot, so the untyped address from dlsym is cast to exactly the type
    // the member declares. A symbol that is not found leaves the slot null and returns false.
    template <typename F>
    static bool load(void* library, const char* name, F* slot) {
        *slot = reinterpret_cast<F>(dlsym(library, name));
        return *slot != nullptr;
    }

    // True once every call is found; a missing library is said once.
    bool open(std::string* why) {
        // The outcome of the first attempt is final for the process: later calls repeat its result
        // and its reason without searching again, so installing Cairo meanwhile changes nothing
        // until a restart.
        if (tried) {
            if (!ready && why != nullptr) *why = reason;
            return ready;
        }
        tried = true;
        // RTLD_NOW resolves the library's undefined functions here, so a broken installation fails
        // at this line and not in the middle of a page. RTLD_LOCAL keeps its symbols from
        // libraries loaded later. The handle is not closed after success, because the pointers
        // must stay valid.
        void* library = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            reason = "Cairo is not installed (Debian package libcairo2)";
            if (why != nullptr) *why = reason;
            return false;
        }
        // The && chain stops at the first missing symbol and leaves the later pointers null. That
        // does no harm because ready is then false and ofWritePdf returns before it draws.
        bool ok = true;
        ok = ok && load(library, "cairo_arc", &cairo_arc);
        ok = ok && load(library, "cairo_clip", &cairo_clip);
        ok = ok && load(library, "cairo_close_path", &cairo_close_path);
        ok = ok && load(library, "cairo_create", &cairo_create);
        ok = ok && load(library, "cairo_destroy", &cairo_destroy);
        ok = ok && load(library, "cairo_fill", &cairo_fill);
        ok = ok && load(library, "cairo_get_source", &cairo_get_source);
        ok = ok && load(library, "cairo_image_surface_create", &cairo_image_surface_create);
        ok = ok && load(library, "cairo_image_surface_get_data", &cairo_image_surface_get_data);
        ok = ok && load(library, "cairo_image_surface_get_stride", &cairo_image_surface_get_stride);
        ok = ok && load(library, "cairo_line_to", &cairo_line_to);
        ok = ok && load(library, "cairo_matrix_init", &cairo_matrix_init);
        ok = ok && load(library, "cairo_move_to", &cairo_move_to);
        ok = ok && load(library, "cairo_new_path", &cairo_new_path);
        ok = ok && load(library, "cairo_paint", &cairo_paint);
        ok = ok && load(library, "cairo_pattern_set_extend", &cairo_pattern_set_extend);
        ok = ok && load(library, "cairo_pattern_set_filter", &cairo_pattern_set_filter);
        ok = ok && load(library, "cairo_pdf_surface_create_for_stream", &cairo_pdf_surface_create_for_stream);
        ok = ok && load(library, "cairo_pdf_surface_set_size", &cairo_pdf_surface_set_size);
        ok = ok && load(library, "cairo_rectangle", &cairo_rectangle);
        ok = ok && load(library, "cairo_restore", &cairo_restore);
        ok = ok && load(library, "cairo_rotate", &cairo_rotate);
        ok = ok && load(library, "cairo_save", &cairo_save);
        ok = ok && load(library, "cairo_scale", &cairo_scale);
        ok = ok && load(library, "cairo_set_fill_rule", &cairo_set_fill_rule);
        ok = ok && load(library, "cairo_set_line_cap", &cairo_set_line_cap);
        ok = ok && load(library, "cairo_set_line_join", &cairo_set_line_join);
        ok = ok && load(library, "cairo_set_line_width", &cairo_set_line_width);
        ok = ok && load(library, "cairo_set_source_rgba", &cairo_set_source_rgba);
        ok = ok && load(library, "cairo_set_source_surface", &cairo_set_source_surface);
        ok = ok && load(library, "cairo_show_page", &cairo_show_page);
        ok = ok && load(library, "cairo_status_to_string", &cairo_status_to_string);
        ok = ok && load(library, "cairo_stroke", &cairo_stroke);
        ok = ok && load(library, "cairo_surface_destroy", &cairo_surface_destroy);
        ok = ok && load(library, "cairo_surface_finish", &cairo_surface_finish);
        ok = ok && load(library, "cairo_surface_flush", &cairo_surface_flush);
        ok = ok && load(library, "cairo_surface_mark_dirty", &cairo_surface_mark_dirty);
        ok = ok && load(library, "cairo_surface_status", &cairo_surface_status);
        ok = ok && load(library, "cairo_transform", &cairo_transform);
        ok = ok && load(library, "cairo_translate", &cairo_translate);
        ready = ok;
        if (!ok) reason = "the installed Cairo lacks PDF output";
        if (!ready && why != nullptr) *why = reason;
        return ready;
    }

    bool tried = false;
    bool ready = false;
    // Kept so that attempts after a failed one can report the same cause.
    std::string reason;
};
// The one table the drawing functions below share. They call through it with no null check, so
// open must have returned true first; ofWritePdf sees to that.
CairoCalls api;

// Cairo calls this with successive pieces of the PDF; closure is the vector that ofWritePdf passed
// when it made the surface. The bytes are copied at once, and the vector has to outlive the
// surface, since finishing it still sends data.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Maps bytes 0..255 to Cairo's 0..1, so 128 becomes about 0.502; the double divisor avoids integer
// division. Alpha is passed separately and the colour is not premultiplied, unlike the pixels in
// imageShape.
void setColour(cairo_t* cr, const unsigned char* rgba) {
    api.cairo_set_source_rgba(cr, rgba[0] / 255.0, rgba[1] / 255.0, rgba[2] / 255.0, rgba[3] / 255.0);
}

// Filled with no stroke, or stroked with no fill; the path is in pixels.
void finishShape(cairo_t* cr, const ofVectorShape& s) {
    // Fill and stroke both consume the current path, so the next shape starts with an empty one.
    if (s.filled) {
        api.cairo_set_fill_rule(cr, s.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        api.cairo_fill(cr);
    } else {
        // The width is measured under the matrix in force at the stroke, here the page scale: 2
        // pixels at 144 dpi come out as 1 point.
        api.cairo_set_line_width(cr, s.lineWidth);
        api.cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        api.cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        api.cairo_stroke(cr);
    }
}

// xy holds x, y pairs and starts holds the first vertex of each subpath, which runs up to the next
// start or the last vertex. With 7 vertices and starts {0, 4}, the subpaths are vertices 0..3 and
// 4..6. All of them go into one path before finishShape, so the fill rule can cut holes.
void pathShape(cairo_t* cr, const ofVectorShape& s) {
    const int vertices = static_cast<int>(s.xy.size() / 2);
    for (std::size_t k = 0; k < s.starts.size(); k++) {
        const int end = k + 1 < s.starts.size() ? s.starts[k + 1] : vertices;
        for (int i = s.starts[k]; i < end; i++) {
            if (i == s.starts[k]) {
                api.cairo_move_to(cr, s.xy[2 * static_cast<std::size_t>(i)], s.xy[2 * static_cast<std::size_t>(i) + 1]);
            } else {
                api.cairo_line_to(cr, s.xy[2 * static_cast<std::size_t>(i)], s.xy[2 * static_cast<std::size_t>(i) + 1]);
            }
        }
        // Closing joins the last vertex to the first with a line join; an open subpath ends in
        // butt caps when stroked.
        if (s.closed) api.cairo_close_path(cr);
    }
    finishShape(cr, s);
}

void ellipseShape(cairo_t* cr, const ofVectorShape& s) {
    // An arc is joined by a line to any current point, so the path must be empty first.
    api.cairo_new_path(cr);
    // A circle looks the same at any angle, so it needs no transform.
    if (s.rx == s.ry) {
        api.cairo_arc(cr, s.cx, s.cy, s.rx, 0.0, 2.0 * M_PI);
    } else if (s.rx > 0.0f && s.ry > 0.0f) {
        // The path is made under the ellipse's own axes; the stroke's width
        // is taken back in pixels.
        api.cairo_save(cr);
        // Cairo applies the latest transform to the points first: the unit circle is scaled, then
        // turned, then moved. With rx 30, ry 10 and angle 90, the point (1, 0) goes to (30, 0),
        // then (0, 30), then that far from the centre. Both radii must be above zero here, since a
        // zero scale cannot be inverted and puts the context in error.
        api.cairo_translate(cr, s.cx, s.cy);
        api.cairo_rotate(cr, s.angle * M_PI / 180.0);
        api.cairo_scale(cr, s.rx, s.ry);
        api.cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
        // Restoring undoes the matrix but keeps the path, which Cairo does not count as saved
        // state.
        api.cairo_restore(cr);
    } else {
        api.cairo_move_to(cr, s.cx, s.cy);  // flat: nothing to fill, a line to stroke
    }
    api.cairo_close_path(cr);
    finishShape(cr, s);
}

void imageShape(cairo_t* cr, const ofVectorShape& s) {
    cairo_surface_t* image = api.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height);
    // Cairo reports a failed creation through the status of the surface it returns, not through
    // null. The image is then left out and the rest of the page is still drawn.
    if (api.cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        api.cairo_surface_destroy(image);
        return;
    }
    // Direct pixel access has to sit between this flush and the mark_dirty below, so that Cairo's
    // view of the surface and the memory agree.
    api.cairo_surface_flush(image);
    unsigned char* data = api.cairo_image_surface_get_data(image);
    // Bytes from one row to the next as Cairo laid them out, so rows are found by it and not by
    // width * 4.
    const int stride = api.cairo_image_surface_get_stride(image);
    // Cairo keeps native-endian 32-bit ARGB with premultiplied colour.
    for (int y = 0; y < s.height; y++) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride));
        for (int x = 0; x < s.width; x++) {
            const unsigned char* p = &s.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + x) * 4];
            const unsigned a = p[3];
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
            // Full colour 255 gives exactly alpha, and alpha 0 gives 0, so no channel exceeds its
            // alpha, as premultiplied pixels require.
            const unsigned r = (p[0] * a + 127) / 255;
            const unsigned g = (p[1] * a + 127) / 255;
            const unsigned b = (p[2] * a + 127) / 255;
            // Composed as a whole 32-bit value, so the byte order follows the machine; opaque red
            // is 0xFFFF0000.
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    api.cairo_surface_mark_dirty(image);
    // Confines the matrix, the clip and the image source to this shape; a clip left behind would
    // cut off the shapes that follow.
    api.cairo_save(cr);
    cairo_matrix_t m;
    // Maps image pixels to page pixels: x' = m[0] * x + m[2] * y + m[4] and y' = m[1] * x + m[3] *
    // y + m[5].
    api.cairo_matrix_init(&m, s.matrix[0], s.matrix[1], s.matrix[2], s.matrix[3], s.matrix[4], s.matrix[5]);
    api.cairo_transform(cr, &m);
    // The rectangle is in image pixels, so it follows any turn or skew in the matrix. Paint covers
    // the whole clip, and without it the held edge colours would spread over the page.
    api.cairo_rectangle(cr, 0, 0, s.width, s.height);
    api.cairo_clip(cr);
    // Set after the transform, because a source is fixed to the matrix in force when it is set. It
    // also replaces the layer colour, and it must precede the filter and extend calls, which
    // change the current source's pattern.
    api.cairo_set_source_surface(cr, image, 0, 0);
    // Sampled between pixels and held at the edges, as the GL texture is.
    api.cairo_pattern_set_filter(api.cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    api.cairo_pattern_set_extend(api.cairo_get_source(cr), CAIRO_EXTEND_PAD);
    api.cairo_paint(cr);
    api.cairo_restore(cr);
    // Gives up only this function's reference; Cairo keeps its own for as long as it needs the
    // image.
    api.cairo_surface_destroy(image);
}

void drawPage(cairo_t* cr, const ofVectorFrame& frame, double unit) {
    // One context serves all pages, so without this pair the scale would multiply from page to
    // page.
    api.cairo_save(cr);
    api.cairo_scale(cr, unit, unit);
    if (frame.hasBackground) {
        unsigned char bg[4];
        for (int c = 0; c < 4; c++) bg[c] = ofVectorByte(frame.background[c]);
        setColour(cr, bg);
        api.cairo_rectangle(cr, 0, 0, frame.width, frame.height);
        api.cairo_fill(cr);
    }
    // Later layers and shapes paint over earlier ones, so the order of both loops is the stacking
    // order.
    for (const ofVectorLayer& layer : ofVectorLayersOf(frame)) {
        // Cairo's own grouping in PDF is a transparency group, which would
        // change how translucent shapes mix: the layers are just in order.
        for (const int index : layer.shapes) {
            const ofVectorShape& s = frame.shapes[static_cast<std::size_t>(index)];
            // The colour comes from the layer and the geometry from the shape its index selects in
            // the frame.
            setColour(cr, layer.rgba);
            switch (s.kind) {
                case OF_VECTOR_PATH: pathShape(cr, s); break;
                case OF_VECTOR_ELLIPSE: ellipseShape(cr, s); break;
                case OF_VECTOR_IMAGE: imageShape(cr, s); break;
            }
        }
    }
    api.cairo_restore(cr);
    // Emits the page and starts a blank one, so whatever belongs to this frame must be drawn
    // before it.
    api.cairo_show_page(cr);
}

}  // namespace

// Writes one page per frame, in order, each with its own size; the pointers must not be null. The
// whole document is built in memory first, so a failure while drawing returns before path is
// touched. error may be null.
bool ofWritePdf(const std::string& path, const std::vector<const ofVectorFrame*>& frames, double dpi,
                std::string* error) {
    if (frames.empty()) {
        if (error != nullptr) *error = "cannot write " + path + ": no frame to write";
        return false;
    }
    std::string why;
    if (!api.open(&why)) {
        if (error != nullptr) *error = "cannot write " + path + ": " + why;
        return false;
    }
    // A PDF point is 1/72 inch. At 300 dpi the unit is 0.24, so 1500 pixels become 360 points. A
    // dpi of zero, below zero or NaN counts as 72, one point per pixel.
    const double unit = 72.0 / (dpi > 0.0 ? dpi : 72.0);  // points per pixel
    std::vector<unsigned char> bytes;
    cairo_surface_t* surface =
        api.cairo_pdf_surface_create_for_stream(appendBytes, &bytes, frames[0]->width * unit, frames[0]->height * unit);
    cairo_t* cr = api.cairo_create(surface);
    for (const ofVectorFrame* frame : frames) {
        // Applies to the current page and has to come before anything is drawn on it. For the
        // first frame it repeats the size given at creation.
        api.cairo_pdf_surface_set_size(surface, frame->width * unit, frame->height * unit);
        drawPage(cr, *frame, unit);
    }
    api.cairo_destroy(cr);
    // Finishing sends the remaining parts of the PDF through appendBytes, so bytes is complete
    // only after this, and an error raised here is seen by the status check below.
    api.cairo_surface_finish(surface);
    // A surface keeps its error once it has one, so a single check after the last page is enough
    // for it; it has to be read before the surface is destroyed.
    const cairo_status_t status = api.cairo_surface_status(surface);
    api.cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error != nullptr) *error = "cannot write " + path + ": " + api.cairo_status_to_string(status);
        return false;
    }
    return ofWriteFileAtomically(path, bytes.data(), bytes.size(), error);
}
