// Texts: measuring and rendering with SDL_ttf.
//
// A text is laid out in content points. Its size is measured at one pixel per
// point, so width() and height() do not depend on the screen; the renderer asks
// for pixels at the screen's scale and draws them at their own size, which keeps
// glyphs sharp. Glyphs are rendered white; colour and alpha are applied when the
// text is drawn. Line breaks in the text are kept; with a wrap width, lines also
// break at word boundaries and the box of a text of several lines is the wrap
// width wide (the alignment applies inside that box).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/display.hpp"
#include "engine/fonts.hpp"
#include "engine/resources.hpp"

namespace eng {

namespace {

// Beyond this a font size is a mistake, not a design; it would only allocate huge surfaces.
constexpr float kMaxPixelSize = 1024;

int pixelsFor(float points, float pixelScale) {
    float px = points * pixelScale;
    if (!std::isfinite(px) || px < 1) return 1;
    return static_cast<int>(std::lround(std::min(px, kMaxPixelSize)));
}

// SDL_ttf draws a box for CR and for a line break it does not wrap at, so line
// ends are made plain "\n" and trailing ones are dropped.
std::string layoutText(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

int ttfAlign(Text::Align a) {
    switch (a) {
        case Text::Align::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case Text::Align::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case Text::Align::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// White glyphs on a transparent RGBA32 surface; null when SDL_ttf refuses.
SDL_Surface* renderWhite(TTF_Font* font, const std::string& text, float wrapPoints, float pixelScale, Text::Align align) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* raw = nullptr;
    bool wrapped = wrapPoints > 0 || text.find('\n') != std::string::npos;
    if (wrapped) {
        Uint32 wrapPx = 0;
        if (wrapPoints > 0) wrapPx = static_cast<Uint32>(pixelsFor(wrapPoints, pixelScale));
        TTF_SetFontWrappedAlign(font, ttfAlign(align));
        raw = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapPx);
    } else {
        raw = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return s;
}

}  // namespace

Text::~Text() = default;

Text::Rendered::~Rendered() {
    if (surface) SDL_FreeSurface(static_cast<SDL_Surface*>(surface));
}

void Text::invalidate() {
    measured_ = false;
    rendered_.reset();
}

void Text::setText(const std::string& s) {
    if (s == text_) return;
    text_ = s;
    invalidate();
}

void Text::setFont(const std::string& fontName, float size) {
    if (fontName == font_ && size == size_) return;
    font_ = fontName;
    size_ = size;
    invalidate();
}

void Text::setWrapWidth(float w) {
    if (!(w > 0)) w = 0;
    if (w == wrap_) return;
    wrap_ = w;
    invalidate();
}

void Text::setAlign(Align a) {
    if (a == align_) return;
    align_ = a;
    invalidate();
}

float Text::width() const {
    measure();
    return mw_;
}

float Text::height() const {
    measure();
    return mh_;
}

void Text::measure() const {
    if (measured_) return;
    measured_ = true;
    // Without a font: no width, and the height a line would roughly have.
    mw_ = 0;
    mh_ = std::isfinite(size_) && size_ > 0 ? size_ : 0;
    if (!fonts_) return;
    const std::string t = layoutText(text_);
    TTF_Font* font = fonts_->open(font_, pixelsFor(size_, 1), t);
    if (!font) return;
    if (t.empty()) {
        mh_ = static_cast<float>(TTF_FontHeight(font));
        return;
    }
    if (wrap_ > 0 || t.find('\n') != std::string::npos) {
        if (SDL_Surface* s = renderWhite(font, t, wrap_, 1, align_)) {
            mw_ = static_cast<float>(s->w);
            mh_ = static_cast<float>(s->h);
            SDL_FreeSurface(s);
        }
        return;
    }
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, t.c_str(), &w, &h) == 0) {
        mw_ = static_cast<float>(w);
        mh_ = static_cast<float>(h);
    }
}

const Text::Rendered* Text::rendered(float pixelScale) const {
    if (!fonts_ || !std::isfinite(pixelScale) || pixelScale <= 0) return nullptr;
    if (rendered_ && rendered_->pixelScale == pixelScale) return rendered_->surface ? rendered_.get() : nullptr;
    // A failed rendering is kept too (without pixels), so it is not retried every frame.
    rendered_ = std::make_unique<Rendered>();
    rendered_->pixelScale = pixelScale;
    const std::string t = layoutText(text_);
    if (t.empty()) return nullptr;
    TTF_Font* font = fonts_->open(font_, pixelsFor(size_, pixelScale), t);
    if (!font) return nullptr;
    SDL_Surface* s = renderWhite(font, t, wrap_, pixelScale, align_);
    if (!s) return nullptr;
    rendered_->surface = s;
    rendered_->id = nextPixelsId();
    rendered_->pixelW = s->w;
    rendered_->pixelH = s->h;
    return rendered_.get();
}

}  // namespace eng
