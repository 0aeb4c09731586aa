// Sprite sheet documents (.pshs): sheets of sprites cut from one image, and
// the animations that play them (docs/scene-format.md).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct ImageData;

struct SheetSprite {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;   // rectangle in pixels of the plain-size sheet image
    float width = 0, height = 0;      // content size in points
};

struct SheetFrame {
    int sprite = 0;                   // index into Sheet::sprites
    nlohmann::json userInfo = nlohmann::json::object();
};

struct SheetAnimation {
    std::string name;
    std::vector<SheetFrame> frames;
    double frameMs = 100;
    int loops = 0;                    // 0 = forever, else how many times it plays
};

struct Sheet {
    std::string name;
    std::string image;                // full resource name of the sheet image
    std::vector<SheetSprite> sprites;
    std::vector<SheetAnimation> animations;
    std::shared_ptr<ImageData> data;  // the variant chosen for the content scale
    int spriteIndex(const std::string& n) const;  // -1 when missing
    const SheetAnimation* animation(const std::string& n) const;
};

struct SheetDocument {
    std::string file;                 // full resource name
    std::vector<Sheet> sheets;
    const Sheet* sheet(const std::string& n) const;
};
using SheetDocumentPtr = std::shared_ptr<const SheetDocument>;

}  // namespace eng
