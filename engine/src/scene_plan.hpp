// What a checked scene file asks to build: the loader fills it only when the
// whole file is sound, and Scene::createObjects builds from it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"

namespace eng {

struct ObjectPlan {
    enum class Kind { Sprite, Group, Parallax };
    Kind kind = Kind::Sprite;
    std::string name;
    float x = 0, y = 0, rotation = 0, xScale = 1, yScale = 1, alpha = 1;
    float anchorX = 0.5f, anchorY = 0.5f;
    bool visible = true;
    BlendMode blend = BlendMode::Normal;

    // sprite
    int tag = 0;
    std::string image;          // full resource name of an image file, or empty
    float width = 0, height = 0;
    SheetDocumentPtr doc;       // or a sheet frame
    const Sheet* sheet = nullptr;
    std::string sheetSprite;
    std::string animation;
    bool playOnLoad = true;
    std::optional<BodyDef> body;
    std::optional<PathMovement> path;
    std::unique_ptr<CustomRecord> record;
    float parallaxRatio = 1;

    // parallax
    float speed = 0;
    int direction = -1;
    float wrapFrom = 0, wrapTo = 0;
    bool paused = false;

    // group and parallax
    std::vector<ObjectPlan> children;
};

struct LayerPlan {
    std::string name;
    float x = 0, y = 0, alpha = 1;
    bool visible = true;
    std::vector<ObjectPlan> objects;
};

struct ScenePlan {
    bool hasBackground = false;
    Color backgroundColor{0, 0, 0, 1};
    float bgX = 0, bgY = 0, bgW = 0, bgH = 0;  // top-left corner and size
    std::vector<LayerPlan> layers;
};

// Reads and checks a scene file's JSON text; fills `plan` or lists the faults.
// Names the file gives are resolved through `scenes` (folders, resource folder).
bool planScene(Scenes& scenes, const std::string& file, const std::string& text, const CustomRecordFactory& factory,
               float contentW, float contentH, ScenePlan& plan, std::vector<std::string>& errors);

// Reads and checks a sheet document's JSON text.
bool planSheetDocument(Scenes& scenes, const std::string& file, const std::string& text, SheetDocument& doc,
                       std::vector<std::string>& errors);

}  // namespace eng
