// Grouping a vector frame's shapes by colour.
#include "vector/ofVectorLayers.h"

#include <cmath>
#include <cstdio>
#include <cstring>

unsigned char ofVectorByte(float component) {
    const float v = component < 0.0f ? 0.0f : (component > 1.0f ? 1.0f : component);
    return static_cast<unsigned char>(std::lround(static_cast<double>(v) * 255.0));
}

std::vector<ofVectorLayer> ofVectorLayersOf(const ofVectorFrame& frame) {
    std::vector<ofVectorLayer> layers;
    for (std::size_t i = 0; i < frame.shapes.size(); i++) {
        unsigned char key[4];
        for (int c = 0; c < 4; c++) key[c] = ofVectorByte(frame.shapes[i].color[c]);
        ofVectorLayer* layer = nullptr;
        for (ofVectorLayer& l : layers) {
            if (std::memcmp(l.rgba, key, 4) == 0) {
                layer = &l;
                break;
            }
        }
        if (layer == nullptr) {
            layers.emplace_back();
            layer = &layers.back();
            std::memcpy(layer->rgba, key, 4);
            char id[32];
            if (key[3] == 255) {
                std::snprintf(id, sizeof(id), "colour-%02x%02x%02x", key[0], key[1], key[2]);
            } else {
                std::snprintf(id, sizeof(id), "colour-%02x%02x%02x-a%02x", key[0], key[1], key[2], key[3]);
            }
            layer->id = id;
        }
        layer->shapes.push_back(static_cast<int>(i));
    }
    return layers;
}
