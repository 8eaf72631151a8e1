// The sketch that draws the documentation's pictures: each frame is the
// snippet named by $RINGS_SNIPPET (scripts/docs_snippets.py generates them
// all into one file), on a dark grey background, with a font and a small
// image ready for the snippets that need them.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rings.h"

namespace docs {
struct DrawnSnippet {
    const char* name;
    void (*draw)();
};
extern const DrawnSnippet kDrawn[];

ofTrueTypeFont font;
ofImage photo;
}  // namespace docs

namespace {

class snippetApp : public ofBaseApp {
public:
    void setup() override {
        ofBackground(32);
        docs::font.loadFont("fonts/DejaVuSans.ttf", 20);  // the font the runtime ships
        // Noise in warm colours: an image whose placement and tint show.
        static unsigned char pixels[64 * 48 * 4];
        for (int y = 0; y < 48; y++) {
            for (int x = 0; x < 64; x++) {
                const float n = ofNoise(x * 0.08f, y * 0.08f);
                unsigned char* p = pixels + 4 * static_cast<std::size_t>(y * 64 + x);
                p[0] = static_cast<unsigned char>(255.0f * n);
                p[1] = static_cast<unsigned char>(160.0f * n * n);
                p[2] = static_cast<unsigned char>(255.0f * (1.0f - n));
                p[3] = 255;
            }
        }
        docs::photo.setFromPixels(pixels, 64, 48);
        const char* name = std::getenv("RINGS_SNIPPET");
        for (const docs::DrawnSnippet* s = docs::kDrawn; name != nullptr && s->name != nullptr; s++) {
            if (std::strcmp(s->name, name) == 0) snippet = s->draw;
        }
        if (snippet == nullptr) {
            std::fprintf(stderr, "no drawn snippet named '%s'\n", name != nullptr ? name : "");
            std::exit(2);
        }
    }
    void draw() override { snippet(); }

private:
    void (*snippet)() = nullptr;
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 200, 120, OF_WINDOW);
    ofRunApp(new snippetApp());
    return 0;
}
