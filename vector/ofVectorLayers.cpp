// Grouping a vector frame's shapes by colour: each shape's layer found by a
// hash of its colour, so a frame of as many colours as shapes takes time in
// proportion to its shapes.
#include "vector/ofVectorLayers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

// Shapes are sorted into layers in one pass over the frame: those ofVectorShapeIsFinite() rejects
// are skipped, and the colour of the rest, reduced by ofVectorByte(), is the key that finds or
// creates a layer. Layers hold indices, not copies, so they are of use only with the frame they
// came from.
unsigned char ofVectorByte(float component) {
    const float v = component < 0.0f ? 0.0f : (component > 1.0f ? 1.0f : component);
    return static_cast<unsigned char>(std::lround(static_cast<double>(v) * 255.0));
}

bool ofVectorShapeIsFinite(const ofVectorShape& shape) {
    if (!std::isfinite(shape.lineWidth)) return false;
    switch (shape.kind) {
        case OF_VECTOR_PATH:
            for (const float v : shape.xy)
                if (!std::isfinite(v)) return false;
            return true;
        case OF_VECTOR_ELLIPSE:
            return std::isfinite(shape.cx) && std::isfinite(shape.cy) && std::isfinite(shape.rx) &&
                   std::isfinite(shape.ry) && std::isfinite(shape.angle);
        case OF_VECTOR_IMAGE:
            for (const float v : shape.matrix)
                if (!std::isfinite(v)) return false;
            return true;
    }
    // Reached only by a kind outside the enum, which is then left out as well.
    return false;
}

std::vector<ofVectorLayer> ofVectorLayersOf(const ofVectorFrame& frame) {
    std::vector<ofVectorLayer> layers;
    std::unordered_map<std::uint32_t, std::size_t> layerOf;  // packed RGBA to its layer's index
    for (std::size_t i = 0; i < frame.shapes.size(); i++) {
        const ofVectorShape& shape = frame.shapes[i];
        // Skipping before the lookup means a colour used only by such shapes makes no layer.
        if (!ofVectorShapeIsFinite(shape)) continue;
        unsigned char key[4];
        // Colours that differ by less than a step can share a layer: 0.5 and 0.501 both become
        // 128.
        for (int c = 0; c < 4; c++) key[c] = ofVectorByte(shape.color[c]);
        const std::uint32_t packed = (static_cast<std::uint32_t>(key[0]) << 24) |
                                     (static_cast<std::uint32_t>(key[1]) << 16) |
                                     (static_cast<std::uint32_t>(key[2]) << 8) | key[3];
        // emplace() inserts only a new colour, with the index its layer is about to take; a known
        // colour keeps its old index.
        const auto found = layerOf.emplace(packed, layers.size());
        if (found.second) {
            layers.emplace_back();
            ofVectorLayer& layer = layers.back();
            for (int c = 0; c < 4; c++) layer.rgba[c] = key[c];
            char id[32];
            if (key[3] == 255) {
                std::snprintf(id, sizeof(id), "colour-%02x%02x%02x", key[0], key[1], key[2]);
            } else {
                std::snprintf(id, sizeof(id), "colour-%02x%02x%02x-a%02x", key[0], key[1], key[2], key[3]);
            }
            layer.id = id;
        }
        // Ascending i keeps each layer in drawing order.
        layers[found.first->second].shapes.push_back(static_cast<int>(i));
    }
    return layers;
}
