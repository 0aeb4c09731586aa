// Renderer: draws a display tree through an SDL_Renderer. The window backend
// uses the window's renderer; the headless backend a software renderer on a
// surface, so both draw with the same code.
//
// Strokes of rectangles and circles are centred on the edge (half inside, half
// outside); lines are lineWidth wide with bevel joins and ignore the anchor.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

// How the 320 x 480 content area sits on the device's pixels: scaled by one
// factor until it fills the screen, centred, the overflow cut off.
//
// In a window the device's screen is a rectangle of the device's shape inside
// the window (the rest is a dark frame): pixelW x pixelH at (screenX, screenY)
// of an output of outputW x outputH pixels. Without a frame the screen is the
// whole output.
struct ContentArea {
    int contentW = 320, contentH = 480;
    int pixelW = 640, pixelH = 960;
    float scale = 2;              // device pixels per content point
    float originX = 0, originY = 0;  // content coordinates of the visible left and top edges
    int screenX = 0, screenY = 0;    // where the device's screen starts in the output
    int outputW = 640, outputH = 960;
    static ContentArea fit(int contentW, int contentH, int pixelW, int pixelH);
    // The device's screen (deviceW x deviceH, any scale) at the largest size that
    // fits an output of outputW x outputH, centred; the content area fills it.
    static ContentArea framed(int contentW, int contentH, int deviceW, int deviceH, int outputW, int outputH);
    bool hasFrame() const { return screenX > 0 || screenY > 0 || pixelW < outputW || pixelH < outputH; }
    // Pixels of the device's screen to content points.
    Vec2 pixelToContent(float px, float py) const { return {originX + px / scale, originY + py / scale}; }
    // Pixels of the whole output (the window) to content points.
    Vec2 outputToContent(float px, float py) const { return pixelToContent(px - screenX, py - screenY); }
    // Whether an output pixel lies on the device's screen rather than on the frame.
    bool onScreen(float px, float py) const {
        return px >= screenX && py >= screenY && px < screenX + pixelW && py < screenY + pixelH;
    }
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* r);
    // Drawing in bands of rows at once, one thread a band: software renderers
    // over the same pixels (each on a surface of its own that shares them, of
    // the whole picture's size). The tree is walked once; every band replays
    // the same triangles clipped to its rows, so the picture is the one a
    // single pass on the first renderer would give, pixel for pixel. Each
    // renderer keeps its own copy of every texture.
    explicit Renderer(std::vector<SDL_Renderer*> bands);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to `clear` and draws the tree; does not present. Around a framed
    // screen the output is painted in the frame's colour.
    void draw(Group& root, const ContentArea& area, Color clear = {0, 0, 0, 1});
    static constexpr Color kFrameColour{0.07f, 0.07f, 0.08f, 1};
    // Number of objects the last draw() gave triangles to: hidden and fully
    // transparent ones are not counted, nor, on a software renderer, those
    // wholly off the screen.
    int lastDrawCount() const { return drawn_; }
    // Frees the textures that no draw has used for about 120 draws (images that
    // are gone, texts that changed).
    void trimTextures();
    // Destroys every texture (the renderer lost them); they are made again,
    // from images decoded anew where their pixels were released, when next drawn.
    void forgetTextures();
    // When on, an image's decoded pixels are freed once its texture is made
    // (the window: the texture is the copy that counts). Off by default.
    void setReleaseImagePixels(bool on) { releasePixels_ = on; }
    // Objects the last draw() drew without blending (opaque images at full alpha).
    int lastUnblendedCount() const { return unblended_; }
    // Renderers drawing at once (1: a single pass).
    int bandCount() const { return static_cast<int>(bands_.size()); }
    // Strips of rows a banded draw cuts the picture into (several a band, taken
    // in turn by whichever band is free), top to bottom; 1 for a single pass.
    static constexpr int kStripsPerBand = 4;
    int stripCount() const { return bands_.size() > 1 ? bandCount() * kStripsPerBand : 1; }
    // Called on a band's thread once strip `strip`, rows [y0, y1), is drawn (bands only).
    void setBandDone(std::function<void(size_t strip, int y0, int y1)> fn) { bandDone_ = std::move(fn); }

    // Which parts of a texture hold any visible pixel, in a grid of
    // kCoverageGrid x kCoverageGrid blocks, and whether every pixel is opaque.
    static constexpr int kCoverageGrid = 16;
    struct Coverage {
        bool known = false;   // analysed (RGBA pixels)
        bool opaque = false;  // every pixel has full alpha
        bool anyEmpty = false;
        int w = 0, h = 0;
        uint64_t blocks[kCoverageGrid * kCoverageGrid / 64] = {};
        bool block(int bx, int by) const {
            const int i = by * kCoverageGrid + bx;
            return (blocks[i / 64] >> (i % 64)) & 1;
        }
        // Whether the texture rectangle [u0, u1] x [v0, v1] (a texel of margin
        // for filtering) may show anything.
        bool anyVisible(float u0, float v0, float u1, float v1) const;
        static Coverage of(SDL_Surface* s);
    };

private:
    struct Batch;  // vertex and index buffers, reused from frame to frame
    struct Cached {
        SDL_Texture* texture = nullptr;  // on the first renderer
        int lastUse = 0;
        Coverage coverage;
        std::vector<SDL_Texture*> others;  // the same on the other bands' renderers
    };
    void drawObject(DisplayObject& o, const Affine& parent, float parentAlpha);
    // `analyse`: find the texture's coverage (images; texts change too often to bother).
    const Cached& textureFor(uint64_t id, SDL_Surface* s, bool analyse = false);
    const Cached& imageTexture(ImageData& d);
    static void destroy(Cached& c);
    static void paintFrame(SDL_Renderer* r, const ContentArea& area);
    // Replays the recorded triangles on band `i`'s renderer, clipped to rows [y0, y1).
    void replay(size_t i, int y0, int y1, const ContentArea& area, Color clear);
    bool releasePixels_ = false;
    int unblended_ = 0;
    SDL_Renderer* r_;
    std::vector<SDL_Renderer*> bands_;  // r_ first; one entry when drawing in one pass
    std::function<void(size_t, int, int)> bandDone_;
    ContentArea area_;
    Affine toPixels_;
    int drawn_ = 0;
    std::unique_ptr<Batch> batch_;
    std::unordered_map<uint64_t, Cached> textures_;
    int frameNo_ = 0;
};

// A picture drawn by the software renderer: RGBA pixels, drawn in `bands`
// bands of rows at once (1: a single pass), with the textures kept from one
// draw to the next.
class SoftwareCanvas {
public:
    SoftwareCanvas(int w, int h, int bands);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
    // False when SDL could not make the surface or a renderer (error() says why).
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    // Draws the tree; each band's rows are made ready for save() on its own thread.
    void draw(Group& root, const ContentArea& area, Color clear = {0, 0, 0, 1});
    // Writes the last drawing as PNG (its rows stored, unfiltered and
    // uncompressed); false (with a reason) on failure.
    bool save(const std::string& path, std::string* error) const;
    SDL_Surface* surface() const { return surface_; }
    Renderer& renderer() { return *renderer_; }
    int width() const;
    int height() const;

private:
    SDL_Surface* surface_ = nullptr;
    std::vector<SDL_Surface*> views_;  // one a band after the first, sharing surface_'s pixels
    std::vector<SDL_Renderer*> sdl_;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
    // A band's rows as PNG data: a whole IDAT chunk of stored deflate blocks,
    // and the Adler-32 of the rows it holds. Kept from draw to draw.
    struct Part {
        std::vector<unsigned char> bytes;
        unsigned long adler = 1;
        size_t rawLength = 0;
    };
    std::vector<Part> parts_;
    void encode(Part& part, int y0, int y1) const;
};

// Bands a software drawing of the screen uses: the cores this process may
// run on, at most 4.
int drawingBands();

// Writes an SDL surface as PNG; false (with a reason) on failure.
bool savePng(SDL_Surface* s, const std::string& path, std::string* error);

}  // namespace eng
