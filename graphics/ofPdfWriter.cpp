// The PDF writer: a Cairo PDF surface streamed into memory, then one atomic
// write. Touches Cairo and the path given.
#include "graphics/ofPdfWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "graphics/ofVectorLayers.h"
#include "utils/ofAtomicFile.h"

namespace {

// Turns recorded vector frames into a PDF, one page for each frame. ofWritePdf() opens a Cairo
// surface whose output appendBytes() gathers in a vector, and drawPage() paints the background and
// then the shapes layer by layer, in pixel units scaled to points. Paths and ellipses end in
// finishShape(), which fills or strokes with the colour set just before; images bring their own
// source. The file is written only once the surface has finished without an error.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void setColour(cairo_t* cr, const unsigned char* rgba) {
    cairo_set_source_rgba(cr, rgba[0] / 255.0, rgba[1] / 255.0, rgba[2] / 255.0, rgba[3] / 255.0);
}

// Filled with no stroke, or stroked with no fill; the path is in pixels.
void finishShape(cairo_t* cr, const ofVectorShape& s) {
    if (s.filled) {
        cairo_set_fill_rule(cr, s.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    } else {
        // The width is in pixels too, because drawPage()'s scale is in force when the stroke is
        // made.
        cairo_set_line_width(cr, s.lineWidth);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_stroke(cr);
    }
}

// Each entry of starts is the number of a subpath's first vertex, and the subpath runs to the next
// entry or to the last vertex. With starts 0 and 4 and 7 vertices, it draws vertices 0 to 3, then
// 4 to 6. All subpaths are finished together, so the fill rule can cut holes.
void pathShape(cairo_t* cr, const ofVectorShape& s) {
    const int vertices = static_cast<int>(s.xy.size() / 2);
    for (std::size_t k = 0; k < s.starts.size(); k++) {
        const int end = k + 1 < s.starts.size() ? s.starts[k + 1] : vertices;
        for (int i = s.starts[k]; i < end; i++) {
            if (i == s.starts[k]) {
                cairo_move_to(cr, s.xy[2 * i], s.xy[2 * i + 1]);
            } else {
                cairo_line_to(cr, s.xy[2 * i], s.xy[2 * i + 1]);
            }
        }
        if (s.closed) cairo_close_path(cr);
    }
    finishShape(cr, s);
}

void ellipseShape(cairo_t* cr, const ofVectorShape& s) {
    // cairo_arc() joins its start to any current point with a line, so the path must begin empty.
    cairo_new_path(cr);
    if (s.rx == s.ry) {
        cairo_arc(cr, s.cx, s.cy, s.rx, 0.0, 2.0 * M_PI);
    } else if (s.rx > 0.0f && s.ry > 0.0f) {
        // The path is made under the ellipse's own axes; the stroke's width
        // is taken back in pixels.
        cairo_save(cr);
        // Cairo applies the latest transform to the points first: the unit circle is scaled to the
        // radii, then turned, then moved to the centre.
        cairo_translate(cr, s.cx, s.cy);
        cairo_rotate(cr, s.angle * M_PI / 180.0);
        cairo_scale(cr, s.rx, s.ry);
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
        // Restoring brings back the pixel matrix but keeps the path, which is not part of Cairo's
        // saved state. Stroked under the scale above, the line would be thicker along the longer
        // axis.
        cairo_restore(cr);
    } else {
        cairo_move_to(cr, s.cx, s.cy);  // flat: nothing to fill, a line to stroke
    }
    cairo_close_path(cr);
    finishShape(cr, s);
}

void imageShape(cairo_t* cr, const ofVectorShape& s) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height);
    // On failure Cairo returns a surface in an error state, not null, and that one is destroyed as
    // well.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return;
    }
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Cairo keeps native-endian 32-bit ARGB with premultiplied colour.
    for (int y = 0; y < s.height; y++) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride));
        for (int x = 0; x < s.width; x++) {
            const unsigned char* p = &s.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + x) * 4];
            const unsigned a = p[3];
            // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101,
            // where plain division would give 100.
            const unsigned r = (p[0] * a + 127) / 255;
            const unsigned g = (p[1] * a + 127) / 255;
            const unsigned b = (p[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells Cairo that the pixels were changed behind its back; the flush above is its counterpart
    // before direct access.
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    cairo_matrix_t m;
    // Takes image pixels to frame pixels: x becomes matrix[0] * x + matrix[2] * y + matrix[4].
    cairo_matrix_init(&m, s.matrix[0], s.matrix[1], s.matrix[2], s.matrix[3], s.matrix[4], s.matrix[5]);
    cairo_transform(cr, &m);
    cairo_rectangle(cr, 0, 0, s.width, s.height);
    // Confines the paint to the image's rectangle, since the padded edges set below would
    // otherwise spread over the page. The restore lifts the clip again.
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, 0, 0);
    // Sampled between pixels and held at the edges, as the GL texture is.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

void drawPage(cairo_t* cr, const ofVectorFrame& frame, double unit) {
    cairo_save(cr);
    // Lets shapes keep their pixel coordinates. The restore at the end stops the scale from
    // building up from page to page.
    cairo_scale(cr, unit, unit);
    if (frame.hasBackground) {
        unsigned char bg[4];
        for (int c = 0; c < 4; c++) bg[c] = ofVectorByte(frame.background[c]);
        setColour(cr, bg);
        cairo_rectangle(cr, 0, 0, frame.width, frame.height);
        cairo_fill(cr);
    }
    for (const ofVectorLayer& layer : ofVectorLayersOf(frame)) {
        // Cairo's own grouping in PDF is a transparency group, which would
        // change how translucent shapes mix: the layers are just in order.
        for (const int index : layer.shapes) {
            const ofVectorShape& s = frame.shapes[static_cast<std::size_t>(index)];
            setColour(cr, layer.rgba);
            switch (s.kind) {
                case OF_VECTOR_PATH: pathShape(cr, s); break;
                case OF_VECTOR_ELLIPSE: ellipseShape(cr, s); break;
                case OF_VECTOR_IMAGE: imageShape(cr, s); break;
            }
        }
    }
    cairo_restore(cr);
    // Emits the page and leaves a blank one for the next frame.
    cairo_show_page(cr);
}

}  // namespace

bool ofWritePdf(const std::string& path, const std::vector<const ofVectorFrame*>& frames, double dpi,
                std::string* error) {
    if (frames.empty()) {
        if (error != nullptr) *error = "cannot write " + path + ": no frame to write";
        return false;
    }
    // At 144 dpi a pixel is 0.5 points, so a 1000 pixel wide frame gives a 500 point page. A dpi
    // of 0 or less counts as 72, one point per pixel.
    const double unit = 72.0 / (dpi > 0.0 ? dpi : 72.0);  // points per pixel
    std::vector<unsigned char> bytes;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendBytes, &bytes, frames[0]->width * unit, frames[0]->height * unit);
    cairo_t* cr = cairo_create(surface);
    for (const ofVectorFrame* frame : frames) {
        // Frames may differ in size, and Cairo wants the page size set before anything is drawn on
        // that page.
        cairo_pdf_surface_set_size(surface, frame->width * unit, frame->height * unit);
        drawPage(cr, *frame, unit);
    }
    cairo_destroy(cr);
    // Finishing sends the rest of the document through appendBytes(), so bytes is complete only
    // after this, and the status read next covers that output too.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error != nullptr) *error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return ofWriteFileAtomically(path, bytes.data(), bytes.size(), error);
}
