// Resources: the game's resource folder, image files with their size variants,
// and the constructors of objects that need files (images, texts).
//
// Every name is resolved inside the resource folder; a name that is absolute or
// climbs out of it ("../x"), also through a symbolic link, is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"

struct SDL_Surface;

namespace eng {

class Console;
class FontLibrary;

// A fresh id for a set of pixels (decoded image or rendered text); renderers key
// their texture caches by it, so ids are never reused.
uint64_t nextPixelsId();

// Decoded pixels of an image file (or of a placeholder).
// PNG files are decoded when their pixels are first needed (the first draw);
// until then only their header has been read, for the size. A file whose
// pixels then turn out broken becomes the placeholder, with a console line.
struct ImageData {
    ~ImageData();
    // The pixels, decoded now if they were not yet; never null.
    SDL_Surface* pixels();
    // Frees the decoded pixels of an image that can be decoded again from its
    // file (a texture holds them now); the next pixels() decodes anew. False,
    // and the pixels kept, when there is no file to decode from.
    bool releasePixels();
    SDL_Surface* surface = nullptr;  // RGBA32, owned; null until decoded
    std::string pendingDecode;       // full path still to decode, or empty
    Console* console = nullptr;
    int pixelW = 0, pixelH = 0;
    float variantScale = 1;  // 2 for "@2x"/"-hd", 3 for "@3x", 4 for "@4x"
    bool placeholder = false;
    std::string path;        // the file actually read
    bool redecodable = false;  // decoded lazily from `path`, so its pixels may be released
    uint64_t id = 0;         // unique per decoded image, for texture caches
};

// The largest scene, sheet document, string table or theme read (ours are
// below 100 KB).
constexpr std::size_t kMaxDocumentBytes = 4 * 1024 * 1024;

class Resources {
public:
    Resources(std::string root, Console* console, FontLibrary* fonts);
    const std::string& root() const { return root_; }

    // The full path of a resource, or nothing when the name would leave the folder.
    std::optional<std::string> resolve(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The full path of a file that a library opens by itself (a font file):
    // nothing when no regular file is there, or when the name leaves the folder
    // (then with a console line naming it).
    std::optional<std::string> filePath(const std::string& name) const;
    // Whole file contents; nothing (and a console line) when missing, refused,
    // not a regular file or larger than `maxBytes`.
    std::optional<std::string> readFile(const std::string& name, std::size_t maxBytes = kMaxDocumentBytes) const;

    // The device's scale factor decides which image variant is read.
    void setContentScale(float s) {
        if (s != contentScale_) imagesByName_.clear();
        contentScale_ = s;
    }
    float contentScale() const { return contentScale_; }
    // The variant of an image name for the content scale: "@4x" from 3.5, "@3x"
    // from 2.5, "-hd" from 2, "@2x" from 1.5, the highest reached that exists wins,
    // else the plain name; when not even the plain file exists, the smallest variant
    // that does ("@2x", "-hd", "@3x", "@4x"). Returns the name and its variant scale.
    std::pair<std::string, float> variantFor(const std::string& name) const;

    // Decoded image (cached). A missing or broken file gives a placeholder and a
    // console line, never a failure.
    std::shared_ptr<ImageData> image(const std::string& name);

    // An image at its own size in content points (pixel size / variant scale).
    std::shared_ptr<Image> newImage(Group* parent, const std::string& name, float x = 0, float y = 0);
    // An image drawn at the given content size.
    std::shared_ptr<Image> newImageRect(Group* parent, const std::string& name, float w, float h);
    std::shared_ptr<Text> newText(Group* parent, const std::string& text, float x, float y,
                                  const std::string& font, float size, float wrapWidth = 0);

    FontLibrary* fonts() const { return fonts_; }
    Console* console() const { return console_; }
    void clearImageCache() {
        images_.clear();
        imagesByName_.clear();
    }

private:
    // A name found inside the folder: its full path and whether it is a
    // regular file. Only names that existed are kept: one missing now is
    // looked at again (and checked again) when it is next asked for.
    struct Found {
        std::string path;
        bool regular = false;
    };

    std::string root_;
    Console* console_;
    FontLibrary* fonts_;
    float contentScale_ = 1;
    std::map<std::string, std::shared_ptr<ImageData>> images_;        // by the file read
    std::map<std::string, std::shared_ptr<ImageData>> imagesByName_;  // by the name asked for, at this scale
    mutable std::string realRoot_;  // the folder with its links resolved, once found
    mutable std::map<std::string, Found> found_;  // by the name asked for
};

}  // namespace eng
