// The SVG writer: XML text built with snprintf, numbers to a thousandth of a
// pixel with no trailing zeros, images as base64 PNG data.
#include "vector/ofSvgWriter.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "graphics/ofPngEncode.h"
#include "utils/ofAtomicFile.h"
#include "vector/ofVectorLayers.h"

namespace {

// The document grows in one string, in the order it is read: header, background, then a group per
// layer from ofVectorLayersOf(). Each shape goes by its kind to pathShape(), ellipseShape() or
// imageShape(); the first two finish with paint(), which takes the layer's 8-bit colour rather
// than the shape's own floats. Attributes must be appended before the element's closing mark.
// ofWriteSvg() touches the file only once the text is complete.
void number(std::string& out, double v) {
    if (std::fabs(v) < 0.0005) v = 0.0;  // no "-0"
    // Any finite float fits: 39 digits, a sign, the point and three decimals make 44 characters.
    char buf[48];
    std::snprintf(buf, sizeof(buf), "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the loop above from eating zeros of the whole part: 100 goes from "100.000"
    // to "100." to "100".
    if (!s.empty() && s.back() == '.') s.pop_back();
    out += s;
}

void attr(std::string& out, const char* name, double v) {
    out += ' ';
    out += name;
    out += "=\"";
    number(out, v);
    out += '"';
}

void hexColour(std::string& out, const unsigned char* rgba) {
    // Room for the hash, six digits and the terminator; alpha is left to paint().
    char buf[8];
    std::snprintf(buf, sizeof(buf), "#%02x%02x%02x", rgba[0], rgba[1], rgba[2]);
    out += buf;
}

// fill="#..." stroke="none", or the reverse with the line's width; the
// opacity only where the colour is translucent.
void paint(std::string& out, const ofVectorShape& shape, const unsigned char* rgba) {
    const char* opacity = shape.filled ? " fill-opacity=\"" : " stroke-opacity=\"";
    if (shape.filled) {
        out += " fill=\"";
        hexColour(out, rgba);
        out += "\" stroke=\"none\"";
    } else {
        out += " fill=\"none\" stroke=\"";
        hexColour(out, rgba);
        out += '"';
        attr(out, "stroke-width", shape.lineWidth);
        out += " stroke-linecap=\"butt\" stroke-linejoin=\"miter\"";
    }
    if (rgba[3] != 255) {
        out += opacity;
        // Alpha 128 is written as 0.502.
        number(out, rgba[3] / 255.0);
        out += '"';
    }
}

void base64(std::string& out, const std::vector<unsigned char>& data) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Three bytes make 24 bits, cut into four 6-bit digits: 77, 97, 110 give 19, 22, 5, 46,
        // which is "TWFu".
        const unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    // Zero, one or two bytes remain. Missing bits count as zero and '=' pads the group to four
    // characters: 77 alone gives "TQ==", 77 and 97 give "TWE=".
    const std::size_t left = data.size() - i;
    if (left == 1) {
        const unsigned v = data[i] << 16;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += "==";
    } else if (left == 2) {
        const unsigned v = (data[i] << 16) | (data[i + 1] << 8);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += '=';
    }
}

// A closed contour of four corners along the axes.
bool isAxisRect(const ofVectorShape& s) {
    if (!s.closed || s.starts.size() != 1 || s.xy.size() != 8) return false;
    const float* p = s.xy.data();
    // The first case has a horizontal first edge, as in (0,0) (4,0) (4,3) (0,3), the second a
    // vertical one. The comparison is exact, so a slightly tilted outline stays a polygon.
    const bool a = p[1] == p[3] && p[2] == p[4] && p[5] == p[7] && p[6] == p[0];
    const bool b = p[0] == p[2] && p[3] == p[5] && p[4] == p[6] && p[7] == p[1];
    return a || b;
}

void pathShape(std::string& out, const ofVectorShape& s, const unsigned char* rgba) {
    const int vertices = static_cast<int>(s.xy.size() / 2);
    if (isAxisRect(s)) {
        // Vertices 0 and 2 are opposite corners whichever way the outline runs: (40,60) and
        // (10,20) give x 10, y 20, width 30, height 40.
        const float x0 = std::fmin(s.xy[0], s.xy[4]);
        const float y0 = std::fmin(s.xy[1], s.xy[5]);
        out += "<rect";
        attr(out, "x", x0);
        attr(out, "y", y0);
        attr(out, "width", std::fabs(s.xy[4] - s.xy[0]));
        attr(out, "height", std::fabs(s.xy[5] - s.xy[1]));
    } else if (!s.closed && s.starts.size() == 1 && vertices == 2) {
        out += "<line";
        attr(out, "x1", s.xy[0]);
        attr(out, "y1", s.xy[1]);
        attr(out, "x2", s.xy[2]);
        attr(out, "y2", s.xy[3]);
    } else if (s.starts.size() == 1) {
        out += s.closed ? "<polygon points=\"" : "<polyline points=\"";
        for (int i = 0; i < vertices; i++) {
            if (i > 0) out += ' ';
            number(out, s.xy[2 * static_cast<std::size_t>(i)]);
            out += ',';
            number(out, s.xy[2 * static_cast<std::size_t>(i) + 1]);
        }
        out += '"';
    } else {
        // Several contours share one element so that the fill rule sees them together; as separate
        // elements, holes would be painted over.
        out += "<path d=\"";
        for (std::size_t k = 0; k < s.starts.size(); k++) {
            // The last contour has no next start and runs to the vertex count: starts 0 and 4 with
            // 7 vertices give 0 to 3 and 4 to 6.
            const int end = k + 1 < s.starts.size() ? s.starts[k + 1] : vertices;
            for (int i = s.starts[k]; i < end; i++) {
                out += i == s.starts[k] ? "M" : " L";
                number(out, s.xy[2 * static_cast<std::size_t>(i)]);
                out += ' ';
                number(out, s.xy[2 * static_cast<std::size_t>(i) + 1]);
            }
            if (s.closed) out += "Z";
            if (k + 1 < s.starts.size()) out += ' ';
        }
        out += '"';
    }
    // Non-zero is SVG's default rule, so it needs no attribute.
    if (s.filled && s.evenOdd) out += " fill-rule=\"evenodd\"";
    paint(out, s, rgba);
    out += "/>\n";
}

void ellipseShape(std::string& out, const ofVectorShape& s, const unsigned char* rgba) {
    // A circle looks the same at any angle, so its rotation is dropped.
    if (s.rx == s.ry) {
        out += "<circle";
        attr(out, "cx", s.cx);
        attr(out, "cy", s.cy);
        attr(out, "r", s.rx);
    } else {
        out += "<ellipse";
        attr(out, "cx", s.cx);
        attr(out, "cy", s.cy);
        attr(out, "rx", s.rx);
        attr(out, "ry", s.ry);
        if (s.angle != 0.0f) {
            // Naming the centre keeps the ellipse in place; rotate() with an angle alone would
            // swing it about the origin.
            out += " transform=\"rotate(";
            number(out, s.angle);
            out += ' ';
            number(out, s.cx);
            out += ' ';
            number(out, s.cy);
            out += ")\"";
        }
    }
    paint(out, s, rgba);
    out += "/>\n";
}

void imageShape(std::string& out, const ofVectorShape& s) {
    std::vector<unsigned char> png;
    // Encoding comes before any output, so an image that fails leaves no half-written element.
    if (!ofEncodePng(s.rgba.data(), s.width, s.height, png)) return;
    out += "<image";
    // The element has the image's own pixel size; the matrix, in SVG's order a b c d e f, then
    // carries those pixels to the window.
    attr(out, "width", s.width);
    attr(out, "height", s.height);
    out += " preserveAspectRatio=\"none\" transform=\"matrix(";
    for (int i = 0; i < 6; i++) {
        if (i > 0) out += ' ';
        // Six decimals: the scale of a large image is a small number.
        char buf[48];
        // number() would flatten small scales: 4000 pixels drawn one pixel wide need 0.00025,
        // which it writes as 0.
        std::snprintf(buf, sizeof(buf), "%.6g", static_cast<double>(s.matrix[i]));
        out += buf;
    }
    out += ")\" xlink:href=\"data:image/png;base64,";
    base64(out, png);
    out += "\"/>\n";
}

}  // namespace

std::string ofSvgDocument(const ofVectorFrame& frame, double dpi) {
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\"";
    if (dpi > 0.0) {
        out += " width=\"";
        // An inch is 25.4 mm, so 960 pixels at 96 dpi come out as 254 mm; the viewBox below still
        // counts pixels.
        number(out, frame.width * 25.4 / dpi);
        out += "mm\" height=\"";
        number(out, frame.height * 25.4 / dpi);
        out += "mm\"";
    } else {
        attr(out, "width", frame.width);
        attr(out, "height", frame.height);
    }
    out += " viewBox=\"0 0 ";
    number(out, frame.width);
    out += ' ';
    number(out, frame.height);
    out += "\">\n";
    if (frame.hasBackground) {
        unsigned char bg[4];
        for (int c = 0; c < 4; c++) bg[c] = ofVectorByte(frame.background[c]);
        // Later elements paint over earlier ones, so the background has to precede the groups.
        out += "<rect id=\"background\" x=\"0\" y=\"0\"";
        attr(out, "width", frame.width);
        attr(out, "height", frame.height);
        out += " fill=\"";
        hexColour(out, bg);
        out += "\" stroke=\"none\"/>\n";
    }
    // Grouping can change the painting order between colours: red, blue, red is written as both
    // reds, then blue.
    for (const ofVectorLayer& layer : ofVectorLayersOf(frame)) {
        out += "<g id=\"" + layer.id + "\">\n";
        for (const int index : layer.shapes) {
            // Layer indices refer to this same frame's shapes.
            const ofVectorShape& s = frame.shapes[static_cast<std::size_t>(index)];
            switch (s.kind) {
                case OF_VECTOR_PATH: pathShape(out, s, layer.rgba); break;
                case OF_VECTOR_ELLIPSE: ellipseShape(out, s, layer.rgba); break;
                case OF_VECTOR_IMAGE: imageShape(out, s); break;
            }
        }
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

bool ofWriteSvg(const std::string& path, const ofVectorFrame& frame, double dpi, std::string* error) {
    const std::string text = ofSvgDocument(frame, dpi);
    return ofWriteFileAtomically(path, text.data(), text.size(), error);
}
