// Renderer: turns the display tree into triangles for SDL_RenderGeometry.
//
// Every object is drawn with its full transform (nested rotations and unequal
// scales included), so the same code serves the window's renderer and the
// software renderer of the headless backend. Consecutive objects that share a
// texture and blend mode go to SDL in one call; the vertex and index buffers are
// kept from frame to frame, so drawing allocates nothing once warmed up.
//
// Shapes: a rectangle's or circle's stroke is centred on its edge (half of the
// stroke width inside, half outside), drawn over the fill. A line is one quad
// per segment, lineWidth wide in the line's own units, with bevel joins. Alpha
// multiplies down the tree; vertex colours carry tint (or fill colour) times the
// effective alpha, and textures are white-modulated by them.
#include "engine/render.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <numbers>
#include <vector>

#include <sched.h>

#include "engine/resources.hpp"

namespace eng {

namespace {

// An object with a vertex farther out than this (in pixels) is not drawn: it
// is broken, or so far off the screen that it cannot matter.
constexpr float kMaxCoord = 1.0e6f;
// SDL's software rasteriser works in 32-bit fixed point, which overflows for
// triangles some ten thousand pixels wide, so there triangles are first cut
// to the screen and this margin around it.
constexpr float kClipMargin = 4;
// A texture that has not been used by this many draws is freed by trimTextures().
constexpr int kUnusedDraws = 120;
constexpr double kCircleTolerance = 0.5;
// Flush a batch before it grows past this many vertices.
constexpr size_t kMaxBatchVertices = 1 << 16;

Uint8 channel(float v) {
    if (!(v > 0)) return 0;  // NaN too
    if (v >= 1) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color vertexColor(const Color& c, float alpha) {
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

// Untextured shapes that are fully opaque are simply written: the same result
// as blending, and SDL's software renderer blends a triangle through a
// temporary surface of its own, which costs far more than the drawing.
SDL_BlendMode sdlBlend(BlendMode m, bool opaqueShape = false) {
    if (m == BlendMode::Add) return SDL_BLENDMODE_ADD;
    return opaqueShape ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

float clamp01(float v) {
    if (!(v > 0)) return 0;
    return v > 1 ? 1 : v;
}

// Segments for a circle of this radius on screen, so that the polygon stays
// within kCircleTolerance pixels of the true edge (shapes are not smoothed,
// so a smaller error would not show).
int segmentsFor(float radiusPx) {
    if (!(radiusPx > 0.5f)) return 8;
    double c = 1.0 - kCircleTolerance / radiusPx;
    double n = std::ceil(std::numbers::pi / std::acos(c));
    if (!(n >= 8)) return 8;
    return n > 360 ? 360 : static_cast<int>(n);
}

}  // namespace

// Triangles waiting for one SDL_RenderGeometry call. Every triangle has three
// vertices of its own: SDL's software renderer turns two triangles that share
// an edge into a rectangle fill or blit when they happen to form an upright
// rectangle, and that shortcut rounds the edges to whole pixels and ignores
// additive blending.
struct Renderer::Batch {
    SDL_Renderer* r = nullptr;
    // Drawing in bands: the triangles of the whole frame are kept, batch by
    // batch, for every band to replay.
    struct Cmd {
        const Renderer::Cached* tex;  // null: untextured
        SDL_BlendMode mode;
        size_t first, count;
    };
    bool record = false;
    std::vector<Cmd> cmds;
    size_t start = 0;  // where the current batch begins in v
    const Renderer::Cached* cached = nullptr;
    std::vector<SDL_Vertex> v;
    std::vector<int> seq;    // 0, 1, 2, ...: the index list of any batch
    std::vector<Vec2> unit;  // unit circle of the circle being drawn
    std::vector<Vec2> rimA, rimB;
    SDL_Texture* tex = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    size_t mark = 0;
    // SDL's software renderer cuts vertex positions down to whole pixels; half a
    // pixel added first makes that a rounding, so edges land where they belong.
    float snap = 0;
    // Software rendering only: triangles reaching outside this box are cut to it.
    bool clip = false;
    float clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    bool bad = false;  // the current object has a vertex that is not a usable number

    // Starts an object drawn with this texture (or none) and blend mode.
    void begin(const Renderer::Cached* c, SDL_BlendMode m) {
        SDL_Texture* t = c ? c->texture : nullptr;
        if (t != tex || m != mode || v.size() - start > kMaxBatchVertices) {
            flush();
            tex = t;
            cached = c;
            mode = m;
        }
        mark = v.size();
        bad = false;
    }
    // Ends the object: true when it left triangles. An object with a vertex
    // that is not a usable number is dropped whole.
    bool end() {
        if (bad) v.resize(mark);
        return v.size() > mark;
    }
    void sequence(size_t n) {
        if (seq.size() < n) {
            size_t from = seq.size();
            seq.resize(std::max(n, seq.size() * 2));
            for (size_t i = from; i < seq.size(); ++i) seq[i] = static_cast<int>(i);
        }
    }
    void flush() {
        if (record) {
            if (v.size() > start) {
                if (snap != 0)
                    for (size_t i = start; i < v.size(); ++i) {
                        v[i].position.x += snap;
                        v[i].position.y += snap;
                    }
                cmds.push_back(Cmd{cached, mode, start, v.size() - start});
                start = v.size();
            }
            return;
        }
        if (!v.empty()) {
            sequence(v.size());
            if (snap != 0)
                for (auto& vx : v) {
                    vx.position.x += snap;
                    vx.position.y += snap;
                }
            if (tex) SDL_SetTextureBlendMode(tex, mode);
            else SDL_SetRenderDrawBlendMode(r, mode);
            const int n = static_cast<int>(v.size());
            SDL_RenderGeometry(r, tex, v.data(), n, seq.data(), n);
        }
        v.clear();
    }

    // Row edges of n bands of about equal work: SDL's rasteriser walks every
    // pixel of a triangle's bounding box, so each row of a box counts its width.
    std::vector<double> rowCost;
    std::vector<int> edges;
    const std::vector<int>& split(int w, int h, int n) {
        rowCost.assign(static_cast<size_t>(h) + 1, 0.0);
        for (size_t k = 0; k + 2 < v.size(); k += 3) {
            const SDL_FPoint &a = v[k].position, &p = v[k + 1].position, &c = v[k + 2].position;
            const float y0 = std::clamp(std::min({a.y, p.y, c.y}), 0.0f, static_cast<float>(h));
            const float y1 = std::clamp(std::max({a.y, p.y, c.y}) + 1, 0.0f, static_cast<float>(h));
            const float x0 = std::clamp(std::min({a.x, p.x, c.x}), 0.0f, static_cast<float>(w));
            const float x1 = std::clamp(std::max({a.x, p.x, c.x}) + 1, 0.0f, static_cast<float>(w));
            const double width = x1 - x0 + 8;  // and a little for the row's set-up
            rowCost[static_cast<size_t>(y0)] += width;
            rowCost[static_cast<size_t>(y1)] -= width;
        }
        double total = 0, run = 0;
        for (int y = 0; y < h; ++y) total += (run += rowCost[static_cast<size_t>(y)]) + 1;
        edges.assign(1, 0);
        double sum = 0;
        run = 0;
        for (int y = 0; y < h && static_cast<int>(edges.size()) < n; ++y) {
            sum += (run += rowCost[static_cast<size_t>(y)]) + 1;
            if (sum >= total * static_cast<double>(edges.size()) / n) edges.push_back(y + 1);
        }
        while (static_cast<int>(edges.size()) < n) edges.push_back(h);
        edges.push_back(h);
        return edges;
    }

    static bool sane(Vec2 p) { return std::fabs(p.x) < kMaxCoord && std::fabs(p.y) < kMaxCoord; }
    bool inClip(Vec2 p) const { return p.x >= clipX0 && p.x <= clipX1 && p.y >= clipY0 && p.y <= clipY1; }

    void tri(Vec2 a, Vec2 b, Vec2 c, SDL_Color col, Vec2 ta = {}, Vec2 tb = {}, Vec2 tc = {}) {
        if (bad) return;
        if (!sane(a) || !sane(b) || !sane(c)) {
            bad = true;
            return;
        }
        if (clip && !(inClip(a) && inClip(b) && inClip(c))) {
            clipped(a, b, c, col, ta, tb, tc);
            return;
        }
        v.push_back(SDL_Vertex{SDL_FPoint{a.x, a.y}, col, SDL_FPoint{ta.x, ta.y}});
        v.push_back(SDL_Vertex{SDL_FPoint{b.x, b.y}, col, SDL_FPoint{tb.x, tb.y}});
        v.push_back(SDL_Vertex{SDL_FPoint{c.x, c.y}, col, SDL_FPoint{tc.x, tc.y}});
    }
    // The part of a triangle inside the clip box, as a fan (texture coordinates
    // follow linearly; colours are uniform per triangle here).
    void clipped(Vec2 a, Vec2 b, Vec2 c, SDL_Color col, Vec2 ta, Vec2 tb, Vec2 tc) {
        struct P {
            float x, y, u, w;
        };
        P poly[8] = {{a.x, a.y, ta.x, ta.y}, {b.x, b.y, tb.x, tb.y}, {c.x, c.y, tc.x, tc.y}};
        P out[8];
        int n = 3;
        for (int plane = 0; plane < 4 && n >= 3; ++plane) {
            auto dist = [&](const P& p) {
                switch (plane) {
                    case 0: return p.x - clipX0;
                    case 1: return clipX1 - p.x;
                    case 2: return p.y - clipY0;
                    default: return clipY1 - p.y;
                }
            };
            int m = 0;
            for (int i = 0; i < n; ++i) {
                const P& p = poly[i];
                const P& q = poly[(i + 1) % n];
                const float dp = dist(p), dq = dist(q);
                if (dp >= 0) out[m++] = p;
                if ((dp >= 0) != (dq >= 0)) {
                    const float k = dp / (dp - dq);
                    out[m++] = {p.x + (q.x - p.x) * k, p.y + (q.y - p.y) * k, p.u + (q.u - p.u) * k,
                                p.w + (q.w - p.w) * k};
                }
            }
            n = m;
            std::copy(out, out + m, poly);
        }
        for (int i = 1; i + 1 < n; ++i)
            for (const P* p : {&poly[0], &poly[i], &poly[i + 1]})
                v.push_back(SDL_Vertex{SDL_FPoint{p->x, p->y}, col, SDL_FPoint{p->u, p->w}});
    }
    // Corners in order around the quad.
    void quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, SDL_Color col, Vec2 t0 = {}, Vec2 t1 = {}, Vec2 t2 = {},
              Vec2 t3 = {}) {
        tri(p0, p1, p2, col, t0, t1, t2);
        tri(p0, p2, p3, col, t0, t2, t3);
    }
    void rect(const Affine& t, float x0, float y0, float x1, float y1, SDL_Color col, float u0 = 0, float v0 = 0,
              float u1 = 1, float v1 = 1, const Renderer::Coverage* cov = nullptr) {
        Vec2 a = t.apply({x0, y0}), b = t.apply({x1, y0}), d = t.apply({x0, y1});
        // The software rasteriser loses texture precision on very large
        // triangles (a light scaled past the screen smears), so big quads are
        // cut into cells of at most kCellPx on screen.
        constexpr float kCellPx = 192;
        // Clamped as floats: a broken transform (NaN, huge) never reaches the int conversion.
        const auto cells = [](float n) { return n >= 1 && n <= 32 ? static_cast<int>(n) : n > 32 ? 32 : 1; };
        const float sideX = std::hypot(b.x - a.x, b.y - a.y), sideY = std::hypot(d.x - a.x, d.y - a.y);
        int nx = cells(std::ceil(sideX / kCellPx));
        int ny = cells(std::ceil(sideY / kCellPx));
        // A large image with empty parts is cut along its coverage grid too, and
        // the cells that would show nothing are left out: every pixel costs,
        // most of all on a software rasteriser.
        constexpr float kWorthCuttingPx = 64;
        const bool cull = cov && cov->known && cov->anyEmpty && (sideX > kWorthCuttingPx || sideY > kWorthCuttingPx);
        if (cull) {
            const float g = Renderer::kCoverageGrid;
            if (sideX > kWorthCuttingPx) nx = std::max(nx, cells(std::ceil(std::fabs(u1 - u0) * g)));
            if (sideY > kWorthCuttingPx) ny = std::max(ny, cells(std::ceil(std::fabs(v1 - v0) * g)));
        }
        if (nx == 1 && ny == 1) {
            if (cull && !cov->anyVisible(u0, v0, u1, v1)) return;
            quad(a, b, t.apply({x1, y1}), d, col, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
            return;
        }
        for (int j = 0; j < ny; ++j) {
            float ya = y0 + (y1 - y0) * j / ny, yb = y0 + (y1 - y0) * (j + 1) / ny;
            float va = v0 + (v1 - v0) * j / ny, vb = v0 + (v1 - v0) * (j + 1) / ny;
            for (int i = 0; i < nx; ++i) {
                float xa = x0 + (x1 - x0) * i / nx, xb = x0 + (x1 - x0) * (i + 1) / nx;
                float ua = u0 + (u1 - u0) * i / nx, ub = u0 + (u1 - u0) * (i + 1) / nx;
                if (cull && !cov->anyVisible(ua, va, ub, vb)) continue;
                quad(t.apply({xa, ya}), t.apply({xb, ya}), t.apply({xb, yb}), t.apply({xa, yb}), col, {ua, va},
                     {ub, va}, {ub, vb}, {ua, vb});
            }
        }
    }
    // The frame between an outer and an inner rectangle.
    void frame(const Affine& t, float ox0, float oy0, float ox1, float oy1, float ix0, float iy0, float ix1, float iy1,
               SDL_Color col) {
        const Vec2 o[4] = {t.apply({ox0, oy0}), t.apply({ox1, oy0}), t.apply({ox1, oy1}), t.apply({ox0, oy1})};
        const Vec2 in[4] = {t.apply({ix0, iy0}), t.apply({ix1, iy0}), t.apply({ix1, iy1}), t.apply({ix0, iy1})};
        for (int k = 0; k < 4; ++k) {
            int n = (k + 1) % 4;
            quad(o[k], o[n], in[n], in[k], col);
        }
    }
    void makeUnitCircle(int n) {
        unit.resize(static_cast<size_t>(n));
        const double step = 2 * std::numbers::pi / n, cs = std::cos(step), sn = std::sin(step);
        double x = 1, y = 0;
        for (int i = 0; i < n; ++i) {
            unit[static_cast<size_t>(i)] = {static_cast<float>(x), static_cast<float>(y)};
            double nx = x * cs - y * sn;
            y = x * sn + y * cs;
            x = nx;
        }
    }
    void rim(std::vector<Vec2>& out, const Affine& t, float cx, float cy, float rad) {
        out.resize(unit.size());
        for (size_t i = 0; i < unit.size(); ++i) out[i] = t.apply({cx + unit[i].x * rad, cy + unit[i].y * rad});
    }
    void disc(const Affine& t, float cx, float cy, float rad, SDL_Color col) {
        rim(rimA, t, cx, cy, rad);
        const size_t n = rimA.size();
        for (size_t i = 1; i + 1 < n; ++i) tri(rimA[0], rimA[i], rimA[i + 1], col);
    }
    void ring(const Affine& t, float cx, float cy, float rIn, float rOut, SDL_Color col) {
        rim(rimA, t, cx, cy, rOut);
        rim(rimB, t, cx, cy, rIn);
        const size_t n = rimA.size();
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            quad(rimA[i], rimA[j], rimB[j], rimB[i], col);
        }
    }
    // Quads along the polyline, with the gap at each bend filled by a triangle on both sides.
    void polyline(const Affine& t, const std::vector<Vec2>& pts, float halfWidth, SDL_Color col) {
        bool havePrev = false;
        float pnx = 0, pny = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec2 p = pts[i], q = pts[i + 1];
            float dx = q.x - p.x, dy = q.y - p.y;
            float len = std::sqrt(dx * dx + dy * dy);
            if (!(len > 1e-6f)) continue;
            float nx = -dy / len * halfWidth, ny = dx / len * halfWidth;
            const Vec2 pc = t.apply(p);
            if (havePrev) {
                tri(pc, t.apply({p.x + pnx, p.y + pny}), t.apply({p.x + nx, p.y + ny}), col);
                tri(pc, t.apply({p.x - pnx, p.y - pny}), t.apply({p.x - nx, p.y - ny}), col);
            }
            quad(t.apply({p.x + nx, p.y + ny}), t.apply({q.x + nx, q.y + ny}), t.apply({q.x - nx, q.y - ny}),
                 t.apply({p.x - nx, p.y - ny}), col);
            pnx = nx;
            pny = ny;
            havePrev = true;
        }
    }
};

ContentArea ContentArea::fit(int contentW, int contentH, int pixelW, int pixelH) {
    ContentArea a;
    a.contentW = contentW;
    a.contentH = contentH;
    a.pixelW = pixelW;
    a.pixelH = pixelH;
    if (contentW <= 0 || contentH <= 0 || pixelW <= 0 || pixelH <= 0) {
        a.scale = 1;
        a.originX = a.originY = 0;
        return a;
    }
    a.scale = std::max(static_cast<float>(pixelW) / static_cast<float>(contentW),
                       static_cast<float>(pixelH) / static_cast<float>(contentH));
    a.originX = (static_cast<float>(contentW) - static_cast<float>(pixelW) / a.scale) / 2;
    a.originY = (static_cast<float>(contentH) - static_cast<float>(pixelH) / a.scale) / 2;
    a.outputW = pixelW;
    a.outputH = pixelH;
    return a;
}

ContentArea ContentArea::framed(int contentW, int contentH, int deviceW, int deviceH, int outputW, int outputH) {
    if (deviceW <= 0 || deviceH <= 0 || outputW <= 0 || outputH <= 0) return fit(contentW, contentH, outputW, outputH);
    // The largest rectangle of the device's shape that fits, in whole pixels.
    const double s = std::min(static_cast<double>(outputW) / deviceW, static_cast<double>(outputH) / deviceH);
    int w = std::clamp(static_cast<int>(std::lround(deviceW * s)), 1, outputW);
    int h = std::clamp(static_cast<int>(std::lround(deviceH * s)), 1, outputH);
    ContentArea a = fit(contentW, contentH, w, h);
    a.outputW = outputW;
    a.outputH = outputH;
    a.screenX = (outputW - w) / 2;
    a.screenY = (outputH - h) / 2;
    return a;
}

Renderer::Renderer(SDL_Renderer* r) : r_(r), bands_{r}, batch_(std::make_unique<Batch>()) {
    batch_->r = r;
    SDL_RendererInfo info;
    if (r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) batch_->snap = 0.5f;
    batch_->v.reserve(8192);
}

Renderer::Renderer(std::vector<SDL_Renderer*> bands) : Renderer(bands.empty() ? nullptr : bands.front()) {
    if (bands.size() > 1) {
        bands_ = std::move(bands);
        batch_->record = true;
    }
}

Renderer::~Renderer() {
    for (auto& [id, c] : textures_) destroy(c);
}

void Renderer::destroy(Cached& c) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    for (SDL_Texture* t : c.others)
        if (t) SDL_DestroyTexture(t);
    c.texture = nullptr;
    c.others.clear();
}

Renderer::Coverage Renderer::Coverage::of(SDL_Surface* s) {
    Coverage c;
    // Images smaller than the grid are not worth it (and would leave blocks without texels).
    if (!s || s->w < kCoverageGrid || s->h < kCoverageGrid || s->format->format != SDL_PIXELFORMAT_RGBA32 ||
        SDL_MUSTLOCK(s))
        return c;
    c.known = true;
    c.w = s->w;
    c.h = s->h;
    bool opaque = true;
    const int g = kCoverageGrid;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        const int by = y * g / s->h;
        for (int bx = 0; bx < g; ++bx) {
            const int xa = bx * s->w / g, xb = (bx + 1) * s->w / g;
            const int i = by * g + bx;
            const bool seen = (c.blocks[i / 64] >> (i % 64)) & 1;
            // Once a block is known to show something, only opacity is still asked.
            if (seen && !opaque) continue;
            for (int x = xa; x < xb; ++x) {
                const Uint8 a = row[x * 4 + 3];
                if (a != 255) opaque = false;
                if (a != 0) {
                    c.blocks[i / 64] |= uint64_t{1} << (i % 64);
                    if (!opaque) break;
                }
            }
        }
    }
    c.opaque = opaque;
    for (int i = 0; i < g * g; ++i)
        if (!((c.blocks[i / 64] >> (i % 64)) & 1)) c.anyEmpty = true;
    return c;
}

bool Renderer::Coverage::anyVisible(float u0, float v0, float u1, float v1) const {
    if (!known) return true;
    if (u0 > u1) std::swap(u0, u1);
    if (v0 > v1) std::swap(v0, v1);
    // A texel of margin: linear filtering reads the neighbours of the edge texels.
    const float g = kCoverageGrid;
    const int bx0 = std::clamp(static_cast<int>(std::floor((u0 - 1.0f / static_cast<float>(w)) * g)), 0, kCoverageGrid - 1);
    const int bx1 = std::clamp(static_cast<int>(std::floor((u1 + 1.0f / static_cast<float>(w)) * g)), 0, kCoverageGrid - 1);
    const int by0 = std::clamp(static_cast<int>(std::floor((v0 - 1.0f / static_cast<float>(h)) * g)), 0, kCoverageGrid - 1);
    const int by1 = std::clamp(static_cast<int>(std::floor((v1 + 1.0f / static_cast<float>(h)) * g)), 0, kCoverageGrid - 1);
    for (int by = by0; by <= by1; ++by)
        for (int bx = bx0; bx <= bx1; ++bx)
            if (block(bx, by)) return true;
    return false;
}

const Renderer::Cached& Renderer::textureFor(uint64_t id, SDL_Surface* s, bool analyse) {
    auto it = textures_.find(id);
    if (it != textures_.end()) {
        it->second.lastUse = frameNo_;
        return it->second;
    }
    // A texture that cannot be made is remembered as missing, and tried again once trimmed.
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r_, s) : nullptr;
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Cached& c = textures_[id];
    c = Cached{t, frameNo_, t && analyse ? Coverage::of(s) : Coverage{}, {}};
    // Every band draws with a copy of its own: SDL keeps the blending state of
    // a software texture on the surface holding its pixels, so two bands
    // cannot share one.
    for (size_t i = 1; t && i < bands_.size(); ++i) {
        SDL_Texture* o = SDL_CreateTextureFromSurface(bands_[i], s);
        if (!o) {
            destroy(c);
            break;
        }
        SDL_SetTextureScaleMode(o, SDL_ScaleModeLinear);
        c.others.push_back(o);
    }
    return c;
}

const Renderer::Cached& Renderer::imageTexture(ImageData& d) {
    auto it = textures_.find(d.id);
    if (it != textures_.end()) {
        it->second.lastUse = frameNo_;
        return it->second;
    }
    // Decoded (again, if its pixels were released) only when a texture is wanted.
    const Cached& c = textureFor(d.id, d.pixels(), !d.placeholder);
    if (c.texture && releasePixels_) d.releasePixels();
    return c;
}

void Renderer::forgetTextures() {
    for (auto& [id, c] : textures_) destroy(c);
    textures_.clear();
}

void Renderer::trimTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frameNo_ - it->second.lastUse > kUnusedDraws) {
            destroy(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::draw(Group& root, const ContentArea& area, Color clear) {
    area_ = area;
    ++frameNo_;
    drawn_ = 0;
    unblended_ = 0;
    const float s = area.scale;
    toPixels_ = Affine{s, 0, 0, s, -area.originX * s + static_cast<float>(area.screenX),
                       -area.originY * s + static_cast<float>(area.screenY)};
    const bool banded = bands_.size() > 1;
    if (!banded) {
        SDL_SetRenderDrawColor(r_, channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a));
        SDL_RenderClear(r_);
    }
    batch_->tex = nullptr;
    batch_->cached = nullptr;
    batch_->mode = SDL_BLENDMODE_BLEND;
    batch_->v.clear();
    batch_->cmds.clear();
    batch_->start = 0;
    if (batch_->snap != 0) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r_, &w, &h);
        batch_->clip = true;
        batch_->clipX0 = batch_->clipY0 = -kClipMargin;
        batch_->clipX1 = static_cast<float>(w) + kClipMargin;
        batch_->clipY1 = static_cast<float>(h) + kClipMargin;
    }
    drawObject(root, toPixels_, 1);
    batch_->flush();
    if (!banded) {
        paintFrame(r_, area);
        return;
    }
    size_t most = 0;
    for (const Batch::Cmd& c : batch_->cmds) most = std::max(most, c.count);
    batch_->sequence(most);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    // The rows are cut into more strips than there are threads, and each
    // thread takes the next strip left: a thread slowed by other work on its
    // core leaves the rest to the others.
    const int strips = stripCount();
    const std::vector<int>& edge = batch_->split(w, h, strips);
    std::atomic<int> next{0};
    auto work = [this, &next, &edge, strips, &area, clear](size_t band) {
        for (int j; (j = next.fetch_add(1)) < strips;) {
            const int y0 = edge[static_cast<size_t>(j)], y1 = edge[static_cast<size_t>(j) + 1];
            replay(band, y0, y1, area, clear);
            if (bandDone_) bandDone_(static_cast<size_t>(j), y0, y1);
        }
    };
    // SDL's threads: SDL keeps per-thread state (its error text) that only
    // its own threads free when they end.
    struct Job {
        decltype(work)* fn;
        size_t band;
        static int run(void* p) {
            const Job& j = *static_cast<Job*>(p);
            (*j.fn)(j.band);
            return 0;
        }
    };
    std::vector<Job> jobs;
    jobs.reserve(bands_.size());
    for (size_t i = 1; i < bands_.size(); ++i) jobs.push_back(Job{&work, i});
    std::vector<SDL_Thread*> others;
    others.reserve(jobs.size());
    for (Job& j : jobs) {
        SDL_Thread* t = SDL_CreateThread(&Job::run, "halt-band", &j);
        if (!t) break;  // no more threads to be had: the strips left go to those running
        others.push_back(t);
    }
    work(0);
    for (SDL_Thread* t : others) SDL_WaitThread(t, nullptr);
}

void Renderer::paintFrame(SDL_Renderer* r, const ContentArea& area) {
    if (!area.hasFrame()) return;
    // The frame goes on last, so nothing of the content spills onto it.
    const Color f = kFrameColour;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, channel(f.r), channel(f.g), channel(f.b), 255);
    const int right = area.screenX + area.pixelW, bottom = area.screenY + area.pixelH;
    const SDL_Rect bands[4] = {{0, 0, area.outputW, area.screenY},
                               {0, bottom, area.outputW, area.outputH - bottom},
                               {0, area.screenY, area.screenX, area.pixelH},
                               {right, area.screenY, area.outputW - right, area.pixelH}};
    for (const SDL_Rect& b : bands)
        if (b.w > 0 && b.h > 0) SDL_RenderFillRect(r, &b);
}

// Runs on the band's own thread: it touches only its renderer, its textures
// and the strip's rows of the pixels.
void Renderer::replay(size_t i, int y0, int y1, const ContentArea& area, Color clear) {
    SDL_Renderer* r = bands_[i];
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const SDL_Rect rows{0, y0, w, y1 - y0};
    if (rows.h <= 0) return;
    SDL_RenderSetClipRect(r, &rows);
    // A clear would fill every row; the band fills its own, with the same colour.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a));
    SDL_RenderFillRect(r, &rows);
    const Batch& b = *batch_;
    for (const Batch::Cmd& c : b.cmds) {
        SDL_Texture* tex = !c.tex ? nullptr : i == 0 ? c.tex->texture : c.tex->others[i - 1];
        if (tex) SDL_SetTextureBlendMode(tex, c.mode);
        else SDL_SetRenderDrawBlendMode(r, c.mode);
        const int count = static_cast<int>(c.count);
        SDL_RenderGeometry(r, tex, b.v.data() + c.first, count, b.seq.data(), count);
    }
    paintFrame(r, area);
    SDL_RenderFlush(r);
}

void Renderer::drawObject(DisplayObject& o, const Affine& parent, float parentAlpha) {
    if (!o.isVisible) return;
    const float alpha = parentAlpha * clamp01(o.alpha);
    if (!(alpha > 0)) return;
    const Affine t = parent * o.localTransform();
    Batch& b = *batch_;

    switch (o.kind()) {
        case DisplayObject::Kind::Group: {
            for (const auto& child : static_cast<Group&>(o).children()) drawObject(*child, t, alpha);
            return;
        }
        case DisplayObject::Kind::Image:
        case DisplayObject::Kind::Sprite: {
            auto& img = static_cast<Image&>(o);
            if (!(img.w > 0 && img.h > 0) || !img.data) return;
            const SDL_Color col = vertexColor(img.tint, alpha);
            // Nothing of it would reach the screen (a touch area kept at a trace of opacity).
            if (col.a == 0) return;
            const Cached& cached = imageTexture(*img.data);
            if (!cached.texture) return;
            float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
            const ImageData& d = *img.data;
            if (img.srcW > 0 && img.srcH > 0 && !d.placeholder && d.pixelW > 0 && d.pixelH > 0) {
                const float pw = static_cast<float>(d.pixelW), ph = static_cast<float>(d.pixelH);
                u0 = clamp01(static_cast<float>(img.srcX) / pw);
                v0 = clamp01(static_cast<float>(img.srcY) / ph);
                u1 = clamp01(static_cast<float>(img.srcX + img.srcW) / pw);
                v1 = clamp01(static_cast<float>(img.srcY + img.srcH) / ph);
            }
            const float x0 = -o.anchorX * img.w, y0 = -o.anchorY * img.h;
            // An opaque image at full alpha covers what lies below: no blending needed.
            const bool opaque = cached.coverage.opaque && col.a == 255;
            if (opaque && o.blendMode == BlendMode::Normal) ++unblended_;
            b.begin(&cached, sdlBlend(o.blendMode, opaque));
            b.rect(t, x0, y0, x0 + img.w, y0 + img.h, col, u0, v0, u1, v1, &cached.coverage);
            break;
        }
        case DisplayObject::Kind::Text: {
            auto& text = static_cast<Text&>(o);
            const Text::Rendered* rr = text.rendered(area_.scale);
            if (!rr || !rr->surface || rr->pixelW <= 0 || rr->pixelH <= 0) return;
            const SDL_Color col = vertexColor(text.color, alpha);
            if (col.a == 0) return;
            const Cached& cached = textureFor(rr->id, static_cast<SDL_Surface*>(rr->surface));
            if (!cached.texture) return;
            // Drawn at the size it was rendered at, so that its pixels meet the screen's one to one.
            const float w = static_cast<float>(rr->pixelW) / rr->pixelScale;
            const float h = static_cast<float>(rr->pixelH) / rr->pixelScale;
            const float x0 = -o.anchorX * w, y0 = -o.anchorY * h;
            b.begin(&cached, sdlBlend(o.blendMode));
            b.rect(t, x0, y0, x0 + w, y0 + h, col);
            break;
        }
        case DisplayObject::Kind::Rect: {
            auto& r = static_cast<Rect&>(o);
            if (!(r.w > 0 && r.h > 0)) return;
            const float x0 = -o.anchorX * r.w, y0 = -o.anchorY * r.h, x1 = x0 + r.w, y1 = y0 + r.h;
            const SDL_Color fill = vertexColor(r.fillColor, alpha);
            const SDL_Color stroke = vertexColor(r.strokeColor, alpha);
            const bool hasFill = r.hasFill && fill.a > 0, hasStroke = r.strokeWidth > 0 && stroke.a > 0;
            b.begin(nullptr, sdlBlend(o.blendMode, (!hasFill || fill.a == 255) && (!hasStroke || stroke.a == 255)));
            if (hasFill) b.rect(t, x0, y0, x1, y1, fill);
            if (hasStroke) {
                const float hw = r.strokeWidth / 2;
                float ix0 = x0 + hw, iy0 = y0 + hw, ix1 = x1 - hw, iy1 = y1 - hw;
                if (ix0 > ix1) ix0 = ix1 = (x0 + x1) / 2;
                if (iy0 > iy1) iy0 = iy1 = (y0 + y1) / 2;
                b.frame(t, x0 - hw, y0 - hw, x1 + hw, y1 + hw, ix0, iy0, ix1, iy1, stroke);
            }
            break;
        }
        case DisplayObject::Kind::Circle: {
            auto& c = static_cast<Circle&>(o);
            if (!(c.radius > 0)) return;
            const float cx = (0.5f - o.anchorX) * 2 * c.radius, cy = (0.5f - o.anchorY) * 2 * c.radius;
            const SDL_Color fill = vertexColor(c.fillColor, alpha);
            const SDL_Color stroke = vertexColor(c.strokeColor, alpha);
            const bool hasFill = c.hasFill && fill.a > 0, hasStroke = c.strokeWidth > 0 && stroke.a > 0;
            const float outer = hasStroke ? c.radius + c.strokeWidth / 2 : c.radius;
            const float stretch = std::sqrt(std::max(t.a * t.a + t.b * t.b, t.c * t.c + t.d * t.d));
            b.begin(nullptr, sdlBlend(o.blendMode, (!hasFill || fill.a == 255) && (!hasStroke || stroke.a == 255)));
            b.makeUnitCircle(segmentsFor(outer * stretch));
            if (hasFill) b.disc(t, cx, cy, c.radius, fill);
            if (hasStroke) b.ring(t, cx, cy, std::max(0.0f, c.radius - c.strokeWidth / 2), outer, stroke);
            break;
        }
        case DisplayObject::Kind::Line: {
            auto& l = static_cast<Line&>(o);
            const SDL_Color col = vertexColor(l.color, alpha);
            if (l.points.size() < 2 || !(l.lineWidth > 0) || col.a == 0) return;
            b.begin(nullptr, sdlBlend(o.blendMode, col.a == 255));
            b.polyline(t, l.points, l.lineWidth / 2, col);
            break;
        }
    }
    if (b.end()) ++drawn_;
}

SoftwareCanvas::SoftwareCanvas(int w, int h, int bands) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        error_ = SDL_GetError();
        return;
    }
    bands = std::clamp(bands, 1, std::max(1, h));
    for (int i = 0; i < bands; ++i) {
        SDL_Surface* target = surface_;
        if (i > 0) {
            target = SDL_CreateRGBSurfaceWithFormatFrom(surface_->pixels, w, h, 32, surface_->pitch,
                                                        SDL_PIXELFORMAT_RGBA32);
            if (!target) {
                error_ = SDL_GetError();
                return;
            }
            views_.push_back(target);
        }
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        if (!r) {
            error_ = SDL_GetError();
            return;
        }
        sdl_.push_back(r);
    }
    renderer_ = bands == 1 ? std::make_unique<Renderer>(sdl_.front()) : std::make_unique<Renderer>(sdl_);
    parts_.resize(static_cast<size_t>(renderer_->stripCount()));
    renderer_->setBandDone([this](size_t strip, int y0, int y1) { encode(parts_[strip], y0, y1); });
}

SoftwareCanvas::~SoftwareCanvas() {
    renderer_.reset();
    for (SDL_Renderer* r : sdl_) SDL_DestroyRenderer(r);
    for (SDL_Surface* v : views_) SDL_FreeSurface(v);
    if (surface_) SDL_FreeSurface(surface_);
}

int SoftwareCanvas::width() const { return surface_ ? surface_->w : 0; }
int SoftwareCanvas::height() const { return surface_ ? surface_->h : 0; }

void SoftwareCanvas::draw(Group& root, const ContentArea& area, Color clear) {
    if (!renderer_) return;
    for (Part& p : parts_) p.bytes.clear(), p.rawLength = 0, p.adler = 1;
    renderer_->draw(root, area, clear);
    SDL_RenderPresent(sdl_.front());
    if (renderer_->bandCount() == 1) encode(parts_.front(), 0, surface_->h);
}

namespace {

void putBE32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// A PNG chunk of this type around `data` (the length, type and CRC added).
void chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, size_t n) {
    const size_t at = out.size();
    out.resize(at + 12 + n);
    putBE32(&out[at], static_cast<uint32_t>(n));
    std::memcpy(&out[at + 4], type, 4);
    if (n) std::memcpy(&out[at + 8], data, n);
    putBE32(&out[at + 8 + n], static_cast<uint32_t>(crc32(0, &out[at + 4], static_cast<uInt>(n + 4))));
}

constexpr size_t kStoredBlock = 65535;  // the most a stored deflate block holds

}  // namespace

// Rows [y0, y1) as one IDAT chunk: each row its filter byte (none) and its
// RGBA bytes, cut into stored deflate blocks. The first band's chunk begins
// the zlib stream; the stream's end (a last empty block, the Adler-32 of all
// rows) is written by save().
void SoftwareCanvas::encode(Part& part, int y0, int y1) const {
    part.bytes.clear();
    part.adler = adler32(0, nullptr, 0);
    part.rawLength = 0;
    if (y1 <= y0) return;
    const size_t rowBytes = static_cast<size_t>(surface_->w) * 4 + 1;
    const size_t raw = rowBytes * static_cast<size_t>(y1 - y0);
    const size_t blocks = (raw + kStoredBlock - 1) / kStoredBlock;
    const size_t data = (y0 == 0 ? 2 : 0) + raw + blocks * 5;
    std::vector<unsigned char>& out = part.bytes;
    out.resize(12 + data);
    unsigned char* p = out.data() + 8;
    if (y0 == 0) {
        *p++ = 0x78;  // deflate, 32 KB window, no compression asked
        *p++ = 0x01;
    }
    size_t leftInBlock = 0, left = raw;
    auto put = [&](const unsigned char* src, size_t n) {
        while (n > 0) {
            if (leftInBlock == 0) {
                leftInBlock = std::min(left, kStoredBlock);
                const auto len = static_cast<uint16_t>(leftInBlock);
                *p++ = 0;  // not the last block, stored
                *p++ = static_cast<unsigned char>(len);
                *p++ = static_cast<unsigned char>(len >> 8);
                *p++ = static_cast<unsigned char>(~len);
                *p++ = static_cast<unsigned char>(static_cast<uint16_t>(~len) >> 8);
            }
            const size_t k = std::min(n, leftInBlock);
            std::memcpy(p, src, k);
            p += k;
            src += k;
            n -= k;
            leftInBlock -= k;
            left -= k;
        }
    };
    static const unsigned char kNoFilter = 0;
    uLong adler = part.adler;
    for (int y = y0; y < y1; ++y) {
        const auto* row = static_cast<const unsigned char*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
        put(&kNoFilter, 1);
        put(row, rowBytes - 1);
        adler = adler32(adler, &kNoFilter, 1);
        adler = adler32(adler, row, static_cast<uInt>(rowBytes - 1));
    }
    putBE32(out.data(), static_cast<uint32_t>(data));
    std::memcpy(out.data() + 4, "IDAT", 4);
    putBE32(out.data() + 8 + data, static_cast<uint32_t>(crc32(0, out.data() + 4, static_cast<uInt>(data + 4))));
    part.adler = adler;
    part.rawLength = raw;
}

bool SoftwareCanvas::save(const std::string& path, std::string* error) const {
    if (!surface_ || parts_.empty() || parts_.front().rawLength == 0) {
        if (error) *error = "no picture to save";
        return false;
    }
    std::vector<unsigned char> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char ihdr[13];
    putBE32(ihdr, static_cast<uint32_t>(surface_->w));
    putBE32(ihdr + 4, static_cast<uint32_t>(surface_->h));
    ihdr[8] = 8;   // bits a channel
    ihdr[9] = 6;   // RGBA
    ihdr[10] = 0;  // deflate
    ihdr[11] = 0;  // the standard filters
    ihdr[12] = 0;  // not interlaced
    chunk(head, "IHDR", ihdr, sizeof ihdr);
    uLong adler = adler32(0, nullptr, 0);
    for (const Part& p : parts_)
        if (p.rawLength) adler = adler32_combine(adler, p.adler, static_cast<z_off_t>(p.rawLength));
    std::vector<unsigned char> tail;
    unsigned char end[9] = {1, 0, 0, 0xff, 0xff};  // the last block, stored, empty
    putBE32(end + 5, static_cast<uint32_t>(adler));
    chunk(tail, "IDAT", end, sizeof end);
    chunk(tail, "IEND", nullptr, 0);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();
    for (const Part& p : parts_)
        if (!p.bytes.empty()) ok = ok && std::fwrite(p.bytes.data(), 1, p.bytes.size(), f) == p.bytes.size();
    ok = ok && std::fwrite(tail.data(), 1, tail.size(), f) == tail.size();
    std::string why = ok ? "" : std::strerror(errno);
    if (std::fclose(f) != 0 && ok) ok = false, why = std::strerror(errno);
    if (!ok && error) *error = "cannot write " + path + ": " + why;
    return ok;
}

int drawingBands() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int n = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return std::clamp(n, 1, 4);
}

bool savePng(SDL_Surface* s, const std::string& path, std::string* error) {
    if (!s) {
        if (error) *error = "no picture to save";
        return false;
    }
    // Rows in RGBA byte order; other surfaces are converted first.
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        if (error) *error = std::string("cannot write ") + path + ": " + SDL_GetError();
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr;
    std::string why = f ? "" : std::strerror(errno);
    if (f) {
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        std::vector<png_bytep> rows(static_cast<size_t>(rgba->h));
        if (!png || !info) {
            ok = false, why = "out of memory";
        } else if (setjmp(png_jmpbuf(png))) {
            ok = false, why = "the PNG encoder failed";
        } else {
            png_init_io(png, f);
            // A screenshot is written once and read rarely: its rows are
            // stored as they are, unfiltered and uncompressed. Even the
            // fastest compression took three times as long as the writing
            // (some 27 against 10 ms for 640 x 960), for a file a quarter the size.
            png_set_compression_level(png, 0);
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
            png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), 8,
                         PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                         PNG_FILTER_TYPE_BASE);
            for (int y = 0; y < rgba->h; ++y)
                rows[static_cast<size_t>(y)] = static_cast<png_bytep>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
            png_write_info(png, info);
            png_write_image(png, rows.data());
            png_write_end(png, nullptr);
        }
        png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
        if (std::fclose(f) != 0 && ok) ok = false, why = std::strerror(errno);
    }
    if (rgba != s) SDL_FreeSurface(rgba);
    if (!ok && error) *error = "cannot write " + path + ": " + why;
    return ok;
}

}  // namespace eng
