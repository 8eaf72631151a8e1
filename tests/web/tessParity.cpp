// Prints the triangles the runtime's tessellator makes of a table of concave,
// crossing and holed outlines under each winding rule, as the bits of each
// float, so that the desktop build (the system's libGLU) and the browser
// build (the wasm libtess, run under node) can be compared byte for byte.
// Touches stdout only.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/ofStyle.h"
#include "graphics/ofTessellator.h"

namespace {

struct Outline {
    const char* name;
    std::vector<double> xy;
};

// Coordinates are sums and quotients of small integers, exact or correctly
// rounded on every platform: no libm call decides what the two builds get.
std::vector<Outline> outlines() {
    std::vector<Outline> table = {
        {"concave notch", {0, 0, 40, 0, 40, 40, 20, 15, 0, 40}},
        {"pentagram", {50, 0, 79.5, 90.5, 2.5, 34.5, 97.5, 34.5, 20.5, 90.5}},
        {"bowtie", {0, 0, 30, 30, 30, 0, 0, 30}},
        // The inner square against the outer's direction, joined by a bridge:
        // a hole under every rule but ABS_GEQ_TWO's.
        {"holed square", {0, 0, 60, 0, 60, 60, 0, 60, 0, 0, 20, 20, 20, 40, 40, 40, 40, 20, 20, 20}},
        // The inner square in the outer's direction: wound twice.
        {"doubly wound", {0, 0, 60, 0, 60, 60, 0, 60, 0, 0, 20, 20, 40, 20, 40, 40, 20, 40, 20, 20}},
        {"clockwise L", {0, 0, 0, 30, 10, 30, 10, 10, 30, 10, 30, 0}},
        {"collinear and repeated", {0, 0, 10, 0, 20, 0, 20, 0, 20, 20, 0, 20}},
        {"two vertices", {0, 0, 10, 10}},
    };
    // A comb of thin teeth at uneven positions: many crossings of sweep lines
    // and combined vertices where the teeth's slanted tips cross.
    Outline comb{"comb", {}};
    for (int i = 0; i < 9; i++) {
        const double x = i * 10.0 / 3.0;
        comb.xy.insert(comb.xy.end(), {x * 3.0, 0.0, x * 3.0 + 7.0 / 3.0, 50.0 + i / 7.0, x * 3.0 + 1.25, 0.0});
    }
    comb.xy.insert(comb.xy.end(), {100.0, -10.0, 0.0, -10.0});
    table.push_back(comb);
    // A spiral that crosses itself turn after turn.
    Outline spiral{"crossing spiral", {}};
    for (int i = 0; i < 24; i++) {
        const double r = 5.0 + i * 1.5;
        static const double cx[8] = {1, 0.7, 0, -0.7, -1, -0.7, 0, 0.7};
        static const double cy[8] = {0, 0.7, 1, 0.7, 0, -0.7, -1, -0.7};
        spiral.xy.push_back(50.0 + r * cx[(i * 3) % 8]);
        spiral.xy.push_back(50.0 + r * cy[(i * 3) % 8] / 3.0);
    }
    table.push_back(spiral);
    return table;
}

std::uint32_t bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

int main() {
    static const struct {
        const char* name;
        int rule;
    } rules[] = {{"odd", OF_POLY_WINDING_ODD},
                 {"nonzero", OF_POLY_WINDING_NONZERO},
                 {"positive", OF_POLY_WINDING_POSITIVE},
                 {"negative", OF_POLY_WINDING_NEGATIVE},
                 {"abs_geq_two", OF_POLY_WINDING_ABS_GEQ_TWO}};
    std::vector<float> triangles;
    for (const Outline& o : outlines()) {
        std::vector<double> xyz;
        for (std::size_t i = 0; i + 1 < o.xy.size(); i += 2) xyz.insert(xyz.end(), {o.xy[i], o.xy[i + 1], 0.0});
        const int count = static_cast<int>(xyz.size() / 3);
        for (const auto& r : rules) {
            ofGLUTessellate(xyz.data(), count, r.rule, triangles);
            std::printf("%s / %s: %zu triangles\n", o.name, r.name, triangles.size() / 6);
            for (std::size_t i = 0; i < triangles.size(); i += 6) {
                for (std::size_t k = 0; k < 6; k++) std::printf(" %08x", static_cast<unsigned>(bits(triangles[i + k])));
                std::printf("\n");
            }
        }
    }
    return 0;
}
