// Resources: names resolved inside the resource folder, image variants by the
// device's scale, decoded images (cached, with a placeholder for anything that
// cannot be read), and the constructors of images and texts.
#include "engine/resources.hpp"

#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <filesystem>
#include <iterator>

#include "engine/console.hpp"
#include "engine/files.hpp"
#include "engine/fonts.hpp"

namespace fs = std::filesystem;

namespace eng {

// Ids start at 1, so 0 is not handed out, and the atomic increment gives concurrent callers
// different ids.
uint64_t nextPixelsId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// The image owns its surface. It is null while the pixels are still undecoded or have been
// released.
ImageData::~ImageData() {
    if (surface) SDL_FreeSurface(surface);
}

namespace {

// `threshold` is the lowest content scale at which the suffix is tried, and `scale` is the number
// of pixels per content unit that newImage() divides by.
struct Variant {
    float threshold;
    const char* suffix;
    float scale;
};

// Highest threshold first.
constexpr Variant kVariants[] = {
    {3.5f, "@4x", 4}, {2.5f, "@3x", 3}, {2.0f, "-hd", 2}, {1.5f, "@2x", 2}};

// "Images/a.png" + "@2x" -> "Images/a@2x.png"; a name without extension gets the suffix at its end.
std::string withSuffix(const std::string& name, const char* suffix) {
    // Only a dot inside the file name counts as an extension. In "a.b/c" the dot belongs to the
    // folder, and in ".png" it opens the name, so both get the suffix at the end.
    size_t slash = name.find_last_of('/');
    size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot <= fileStart) return name + suffix;
    return name.substr(0, dot) + suffix + name.substr(dot);
}

// Is `p` the folder `root` or inside it? Both must be normalised the same way.
bool inside(const fs::path& root, const fs::path& p) {
    // Comparing component by component, not as text, keeps "/data/res2" from passing as a child of
    // "/data/res". If `p` runs out first, it is a parent of the root and fails.
    auto r = root.begin(), e = root.end();
    auto q = p.begin();
    for (; r != e; ++r, ++q) {
        if (r->empty()) continue;  // trailing separator of the root
        if (q == p.end() || *q != *r) return false;
    }
    return true;
}

// A 32x32 magenta and black checker: impossible to miss on screen.
// Width and height from a PNG's header; false when the file is not a PNG.
bool pngSize(const std::string& path, int& w, int& h) {
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of "IHDR", then
    // width at 16 and height at 20.
    unsigned char head[24];
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 24 || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    // PNG stores numbers with the highest byte first, so bytes 0, 0, 1, 0 give 256. The shifts are
    // done unsigned, so a high first byte does not shift into the sign bit.
    auto be32 = [&](int at) {
        return static_cast<int>((unsigned(head[at]) << 24) | (unsigned(head[at + 1]) << 16) |
                                (unsigned(head[at + 2]) << 8) | unsigned(head[at + 3]));
    };
    w = be32(16);
    h = be32(20);
    // A size with its top bit set turns negative in be32 and fails here. `w` and `h` are already
    // written by then, so callers must not use them after false.
    return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

SDL_Surface* decodeImage(const std::string& path) {
    static bool imgReady = false;
    if (!imgReady) {
        IMG_Init(IMG_INIT_PNG);
        imgReady = true;
    }
    return IMG_Load(path.c_str());
}

SDL_Surface* makePlaceholderSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may include padding, so each row is found through a byte
        // pointer before it is treated as 32-bit pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // Squares are 8 pixels wide: (0,0) sums to 0 and is magenta, (8,0) sums to 1 and is black,
        // (8,8) sums to 2 and is magenta again.
        for (int x = 0; x < s->w; ++x) row[x] = ((x / 8 + y / 8) % 2 == 0) ? magenta : black;
    }
    return s;
}

}  // namespace

// Decodes on the first call and returns the kept surface afterwards. The pointer stays owned by
// the image and ends with releasePixels() or the destructor. It is null if even the placeholder
// could not be created.
SDL_Surface* ImageData::pixels() {
    if (!surface && !pendingDecode.empty()) {
        std::string problem;
        if (SDL_Surface* raw = decodeImage(pendingDecode)) {
            surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            if (!surface) problem = std::string("cannot convert: ") + SDL_GetError();
        } else {
            problem = std::string("cannot decode: ") + IMG_GetError();
        }
        // The header's size has already been given out, for example to newImage(), so pixels of
        // another size would not fit what was laid out. They are dropped for the placeholder.
        if (surface && (surface->w != pixelW || surface->h != pixelH)) {
            SDL_FreeSurface(surface);
            surface = nullptr;
            problem = "its pixels do not match its header";
        }
        if (!surface) {
            if (console) console->log("Resources: image '" + pendingDecode + "' not loaded (" + problem + "), showing a placeholder");
            surface = makePlaceholderSurface();
            placeholder = true;
            pixelW = surface ? surface->w : 0;
            pixelH = surface ? surface->h : 0;
        }
        // Cleared on failure too, so a bad file is tried and logged once, not at every draw.
        pendingDecode.clear();
    }
    return surface;
}

// Gives up the pixels only if pixels() can bring them back. That holds for images first read by
// header, whose `path` is the resolved file. Placeholders and images decoded at load are kept, and
// the call returns false.
bool ImageData::releasePixels() {
    if (!redecodable || placeholder || !surface || path.empty()) return false;
    SDL_FreeSurface(surface);
    surface = nullptr;
    pendingDecode = path;
    return true;
}


Resources::Resources(std::string root, Console* console, FontLibrary* fonts)
    : root_(std::move(root)), console_(console), fonts_(fonts) {}

// A result means the name is acceptable, not that the file exists: a missing file inside the
// folder still gets its path. Callers that need a real file check that separately.
std::optional<std::string> Resources::resolve(const std::string& name) const {
    if (auto it = found_.find(name); it != found_.end()) return it->second.path;
    // A zero character would end the name early in C calls such as fopen, which would then open
    // something other than the name checked here.
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    fs::path rel(name);
    if (rel.is_absolute() || rel.has_root_path()) return std::nullopt;
    // Normalising moves any surplus ".." to the front: "a/../b.png" becomes "b.png" and
    // "a/../../b" becomes "../b". Looking at the first component is therefore enough.
    fs::path norm = rel.lexically_normal();
    if (norm.empty()) return std::nullopt;
    if (*norm.begin() == "..") return std::nullopt;
    fs::path full = fs::path(root_) / norm;

    // A symbolic link inside the folder may still point out of it. A name that
    // exists is checked once and remembered; one that does not is checked
    // again whenever it is asked for, so it cannot turn into a link out later.
    std::error_code ec;
    fs::file_status st = fs::status(full, ec);
    if (fs::exists(st)) {
        // The root's real path is worked out once, at the first name that exists, and kept for
        // later checks.
        if (realRoot_.empty()) {
            fs::path r = fs::canonical(root_, ec);
            if (ec) return std::nullopt;
            realRoot_ = r.string();
        }
        fs::path real = fs::canonical(full, ec);
        if (ec || !inside(fs::path(realRoot_), real)) return std::nullopt;
        // The path stored is the one built from the root, not the link's target. The regular-file
        // flag lets exists() answer for this name without another disk access, and tells folders
        // from files.
        found_.emplace(name, Found{full.string(), fs::is_regular_file(st)});
    }
    return full.string();
}

// Depends on resolve() having just filled `found_`. A name that resolves but is not on disk has no
// entry there and gives false.
bool Resources::exists(const std::string& name) const {
    if (!resolve(name)) return false;
    auto it = found_.find(name);
    return it != found_.end() && it->second.regular;
}

// A refused name is logged, while a missing file or a folder gives nullopt silently. The disk is
// asked afresh instead of trusting the remembered flag.
std::optional<std::string> Resources::filePath(const std::string& name) const {
    auto p = resolve(name);
    if (!p) {
        if (console_) console_->log("Resources: refused '" + name + "': it is not inside the resource folder");
        return std::nullopt;
    }
    std::error_code ec;
    if (!fs::is_regular_file(*p, ec)) return std::nullopt;
    return p;
}

std::optional<std::string> Resources::readFile(const std::string& name, std::size_t maxBytes) const {
    auto p = resolve(name);
    if (!p) {
        if (console_) console_->log("Resources: refused '" + name + "': it is not inside the resource folder");
        return std::nullopt;
    }
    FileRead file = readWholeFile(*p, maxBytes);
    switch (file.status) {
        case FileRead::Status::Read: return std::move(file.bytes);
        case FileRead::Status::Missing:
            if (console_) console_->log("Resources: cannot read '" + name + "': no such file");
            break;
        case FileRead::Status::TooLarge:
            if (console_) console_->log("Resources: refused '" + name + "': it is " + file.error);
            break;
        case FileRead::Status::Failed:
            if (console_) console_->log("Resources: cannot read '" + name + "': " + file.error);
            break;
    }
    return std::nullopt;
}

std::pair<std::string, float> Resources::variantFor(const std::string& name) const {
    // At content scale 2 this skips "@4x" and "@3x", then tries "-hd" and "@2x", and falls back to
    // the plain name.
    for (const auto& v : kVariants) {
        if (contentScale_ < v.threshold) continue;
        std::string candidate = withSuffix(name, v.suffix);
        if (exists(candidate)) return {candidate, v.scale};
    }
    if (exists(name)) return {name, 1};
    // Only variants were made of this image: take the smallest one there is.
    for (size_t i = std::size(kVariants); i-- > 0;) {
        // The loop runs from the table's end, so the order is "@2x", "-hd", "@3x", "@4x". Testing
        // before decrementing lets the unsigned index stop after 0.
        std::string candidate = withSuffix(name, kVariants[i].suffix);
        if (exists(candidate)) return {candidate, kVariants[i].scale};
    }
    return {name, 1};
}

// Returns an object even on failure. Results are cached under both the asked name and the chosen
// file, placeholders included, so a broken image is reported once and shared.
std::shared_ptr<ImageData> Resources::image(const std::string& name) {
    if (auto known = imagesByName_.find(name); known != imagesByName_.end()) return known->second;
    auto [file, scale] = variantFor(name);
    auto it = images_.find(file);
    // Different names can lead to one file, and they then share a single ImageData.
    if (it != images_.end()) return imagesByName_[name] = it->second;

    auto data = std::make_shared<ImageData>();
    data->id = nextPixelsId();
    data->variantScale = scale;
    std::string problem;
    auto path = resolve(file);
    if (!path) {
        problem = "it is not inside the resource folder";
    } else if (!exists(file)) {
        problem = "no such file";
    } else {
        int w = 0, h = 0;
        if (pngSize(*path, w, h)) {
            // Decoded when first drawn: headless runs that draw nothing decode nothing.
            data->pendingDecode = *path;
            data->redecodable = true;
            // A later pixels() call logs through this pointer, so a console that is given must
            // outlive the images.
            data->console = console_;
            data->pixelW = w;
            data->pixelH = h;
        } else if (SDL_Surface* raw = decodeImage(*path)) {
            // Without a PNG header the size is known only after decoding, so it happens now. Such
            // an image is not marked redecodable and keeps its pixels.
            data->surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            if (!data->surface) problem = std::string("cannot convert: ") + SDL_GetError();
        } else {
            problem = std::string("cannot decode: ") + IMG_GetError();
        }
    }
    data->path = path ? *path : file;
    if (!problem.empty()) {
        if (console_) console_->log("Resources: image '" + file + "' not loaded (" + problem + "), showing a placeholder");
        data->surface = makePlaceholderSurface();
        data->placeholder = true;
        // The placeholder has no variant, so it shows at its own 32 by 32 units.
        data->variantScale = 1;
    }
    // An image still waiting to be decoded has no surface and keeps the size from its header.
    if (data->surface) {
        data->pixelW = data->surface->w;
        data->pixelH = data->surface->h;
    }
    images_[file] = data;
    imagesByName_[name] = data;
    return data;
}

std::shared_ptr<Image> Resources::newImage(Group* parent, const std::string& name, float x, float y) {
    auto img = std::make_shared<Image>();
    img->data = image(name);
    // A 200 pixel wide "@2x" file becomes 100 units wide. The fallback to 1 prevents a division by
    // zero.
    float s = img->data->variantScale > 0 ? img->data->variantScale : 1;
    img->w = static_cast<float>(img->data->pixelW) / s;
    img->h = static_cast<float>(img->data->pixelH) / s;
    img->x = x;
    img->y = y;
    if (parent) parent->insert(img);
    return img;
}

// The size asked for is used as it is, so neither the pixel size nor the variant's scale matters.
std::shared_ptr<Image> Resources::newImageRect(Group* parent, const std::string& name, float w, float h) {
    auto img = std::make_shared<Image>();
    img->data = image(name);
    img->w = w;
    img->h = h;
    if (parent) parent->insert(img);
    return img;
}

std::shared_ptr<Text> Resources::newText(Group* parent, const std::string& text, float x, float y,
                                         const std::string& font, float size, float wrapWidth) {
    auto t = std::make_shared<Text>(fonts_);
    t->setFont(font, size);
    t->setWrapWidth(wrapWidth);
    t->setText(text);
    t->x = x;
    t->y = y;
    if (parent) parent->insert(t);
    return t;
}

}  // namespace eng
