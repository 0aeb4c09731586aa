// Scene runtime: scene files (.plhs) and sprite sheet documents (.pshs), both our
// own JSON formats (docs/scene-format.md). It builds layers, groups, sprites with
// sheet frames, animations, bodies, path movements, custom property records and
// parallax nodes; drives animations (with frame notifications), path movements
// and parallax scrolling in the animation phase of the frame; and dispatches
// contacts between two object tags to registered callbacks.
//
// Loading is two steps: Scenes::loadScene reads and checks the whole file, and
// every file it names, and builds nothing; Scene::createObjects then builds it.
// A broken file is refused as a whole, with console lines that name the file,
// the object and the field; nothing is half built.
//
// File names are resolved inside the resource folder: scene files and sheet
// documents in the scene folder, images in the image folder (setFolders).
//
// A Scene must not outlive the Scenes module (the engine) that loaded it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"
#include "engine/physics.hpp"

namespace eng {

class Console;
class Resources;
struct FrameEvent;
struct ImageData;
class Scenes;
class Scene;
class Sprite;

// ---------------------------------------------------------------- custom records

// The record a sprite carries as its custom properties. The game defines the
// classes; the loader asks the factory for one by class name and lets it read
// the values of the file (numbers, booleans, strings, and lists of names stored
// as an array whose first element is the list).
class CustomRecord {
public:
    virtual ~CustomRecord() = default;
    virtual std::string className() const = 0;
    virtual void setPropertiesFromDictionary(const nlohmann::json& values) = 0;
};
// A new record of the class, or null for a class the game does not know.
using CustomRecordFactory = std::function<std::unique_ptr<CustomRecord>(const std::string& className)>;

// ---------------------------------------------------------------- sheet documents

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

// ---------------------------------------------------------------- sprites

struct FrameNotification {
    Sprite* sprite = nullptr;
    int frame = 1;                    // 1-based
    const nlohmann::json& userInfo;   // the frame's user info; an empty object when it has none
};
using FrameListener = std::function<void(const FrameNotification&)>;

enum class PathMode { Once, Loop, BackAndForth };

struct PathSpec {
    std::vector<Vec2> points;         // relative to the sprite's position when the movement starts
    float speed = 0;                  // content points per second
    PathMode mode = PathMode::Once;
    bool startAtLaunch = false;
};

// An image that shows frames of a sheet (or one image file), with an object
// tag, an animation, a path movement and a custom property record. Drawn like an
// Image through its source rectangle.
class Sprite : public Image {
public:
    Sprite();
    ~Sprite() override;

    int tag = 0;

    // --- sheet frames
    const Sheet* sheet() const { return sheet_; }
    // Shows one sprite of the sheet, still; drops the animation. False when missing.
    bool showSheetSprite(const std::string& spriteName);

    // --- animation (frames are numbered from 1, as the game counts them)
    // Takes an animation of the sprite's sheet and shows its frame 1, paused.
    bool prepareAnimation(const std::string& animName);
    const std::string& animationName() const;
    // Plays from the current frame; an animation that has played to its end starts again.
    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    // Jumps to a frame (clamped); raises no notification.
    void setFrame(int frame);
    int frame() const { return index_ + 1; }
    int numFrames() const;
    // Raised whenever a playing animation advances onto a frame.
    void addFrameListener(const std::string& key, FrameListener fn);
    void removeFrameListener(const std::string& key);
    bool hasFrameListener(const std::string& key) const;

    // --- custom properties: the record of the scene file, or null
    CustomRecord* customProperties() const { return record_.get(); }
    void setCustomProperties(std::unique_ptr<CustomRecord> r) { record_ = std::move(r); }

    // --- path movement
    bool hasPath() const { return hasPath_; }
    const PathSpec& pathSpec() const { return path_; }
    void setPath(const PathSpec& movement);
    // Starts the movement, or resumes it where it was paused. A finished "once"
    // movement stays at its end.
    void startPath();
    void pausePath();
    bool isPathRunning() const { return pathRunning_; }
    bool isPathFinished() const { return pathFinished_; }

    // The scene that built the sprite, while it stands.
    Scene* scene() const { return scene_; }

    // --- driven by Scenes once a frame
    void advanceAnimation(double ms);
    void stepPath(float seconds);

private:
    friend class Scene;
    friend class Scenes;
    void showFrame(int index);
    void showRect(const SheetSprite& s);
    void notify(int index);
    bool nextTarget();
    void stopDriving();

    SheetDocumentPtr doc_;
    const Sheet* sheet_ = nullptr;
    const SheetAnimation* anim_ = nullptr;
    int index_ = 0;
    double acc_ = 0;
    bool playing_ = false, ended_ = false;
    int loopsDone_ = 0;
    uint64_t generation_ = 0;
    Listeners<FrameListener> frameListeners_;
    std::unique_ptr<CustomRecord> record_;

    PathSpec path_;
    bool hasPath_ = false, pathRunning_ = false, pathFinished_ = false, anchored_ = false, driving_ = false;
    Vec2 anchor_;
    int target_ = 0, direction_ = 1;

    Scene* scene_ = nullptr;
    bool scenePaused_ = false;
};
using SpritePtr = std::shared_ptr<Sprite>;

// ---------------------------------------------------------------- parallax

// A group whose children scroll horizontally at a speed, each wrapping around
// within [wrapFrom, wrapTo) of the group's x.
class Parallax {
public:
    const std::string& name() const { return name_; }
    const GroupPtr& group() const { return group_; }
    // Content points per second (each child times its own ratio).
    void setSpeed(float pointsPerSecond) { speed_ = pointsPerSecond; }
    float speed() const { return speed_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void advance(double seconds);

private:
    friend class Scene;
    std::string name_;
    GroupPtr group_;
    float speed_ = 0;
    int direction_ = -1;  // -1 scrolls left, +1 right
    float wrapFrom_ = 0, wrapTo_ = 0;
    bool paused_ = false;
    std::vector<std::pair<std::weak_ptr<DisplayObject>, float>> ratios_;
};
using ParallaxPtr = std::shared_ptr<Parallax>;

// ---------------------------------------------------------------- scenes

struct CollisionEvent {
    Sprite* spriteA = nullptr;        // the sprite of the registration's first tag
    Sprite* spriteB = nullptr;
    ContactEvent::Phase phase = ContactEvent::Phase::Began;
    const char* phaseName() const { return contactPhaseName(phase); }  // "began", "ended", "preCollision"
};
using CollisionCallback = std::function<void(const CollisionEvent&)>;

struct ScenePlan;
struct ObjectPlan;

class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& fileName() const { return file_; }
    bool isBuilt() const { return built_; }
    // Builds the scene's objects into `parent` (the stage when null): the
    // background rectangle, then the layers in order. Objects whose path starts
    // at launch begin moving. Once only; false when refused (already built, or
    // the physics world is stepping).
    bool createObjects(Group* parent = nullptr);

    // --- look-ups (null when missing)
    GroupPtr layerNamed(const std::string& name) const;
    SpritePtr spriteNamed(const std::string& name) const;
    // Every sprite with this tag, in the order of the file.
    std::vector<SpritePtr> spritesWithTag(int tag) const;
    const std::vector<SpritePtr>& sprites() const { return sprites_; }
    ParallaxPtr parallaxNamed(const std::string& name) const;
    // Any object built with this unique name (layer, group, sprite, parallax group).
    ObjectPtr objectNamed(const std::string& name) const;

    const std::shared_ptr<Rect>& background() const { return background_; }
    void removeBackground();

    // Pauses and resumes every sprite animation and path movement of the scene
    // (parallax nodes have their own pause).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- tag-pair collision dispatch
    // Turning it off drops every registration; registering needs it on.
    void setCollisionDispatch(bool on);
    bool collisionDispatch() const { return dispatch_; }
    // `cb` is called at "began" and "ended" of every contact between a sprite
    // tagged tagA and one tagged tagB (both of this scene), A's sprite first.
    bool registerCollision(int tagA, int tagB, CollisionCallback cb);
    // `cb` is called every step while a solid contact between the two lasts.
    bool registerPreCollision(int tagA, int tagB, CollisionCallback cb);
    void cancelCollision(int tagA, int tagB);
    void cancelPreCollision(int tagA, int tagB);
    size_t registrationCount() const { return regs_.size(); }

    // Removes every object the scene built, with their bodies and joints. The
    // scene is empty afterwards; safe to call twice.
    void removeSelf();

private:
    friend class Scenes;
    struct Token {};

public:
    Scene(Token, Scenes* owner, std::string file, std::unique_ptr<ScenePlan> plan, uint64_t id);

private:
    struct Reg {
        uint64_t id;
        int tagA, tagB;
        bool pre;
        CollisionCallback cb;
    };
    bool addReg(int tagA, int tagB, bool pre, CollisionCallback cb);
    ObjectPtr buildObject(ObjectPlan& p, Group* parent, std::vector<std::function<void()>>& afterwards);
    void onContact(const ContactEvent& ev);
    std::string listenerKey() const;

    Scenes* owner_;
    std::string file_;
    std::unique_ptr<ScenePlan> plan_;
    uint64_t id_;
    bool built_ = false, paused_ = false, dispatch_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::shared_ptr<Rect> background_;
    std::vector<GroupPtr> layers_;
    std::vector<SpritePtr> sprites_;
    std::vector<ParallaxPtr> parallaxes_;
    std::map<std::string, ObjectPtr> byName_;
    std::vector<Reg> regs_;
    uint64_t nextReg_ = 1;
};
using ScenePtr = std::unique_ptr<Scene>;

class Scenes {
public:
    // `stage` receives the scenes built without a parent of their own.
    Scenes(Resources& resources, Physics& physics, Console& console, Group* stage, float contentW, float contentH);
    ~Scenes();
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;

    // Folders prefixed to the names the game and the files give (empty: none).
    void setFolders(const std::string& sceneFolder, const std::string& imageFolder);
    const std::string& sceneFolder() const { return sceneFolder_; }
    const std::string& imageFolder() const { return imageFolder_; }
    void setCustomRecordFactory(CustomRecordFactory f) { factory_ = std::move(f); }

    // Reads and checks a scene file; builds nothing. Null (with console lines)
    // when refused.
    ScenePtr loadScene(const std::string& fileName);
    // A sprite sheet document (name inside the scene folder), read and checked
    // once, then kept. Null when refused: the faults go to `errors` when given,
    // else to the console.
    SheetDocumentPtr sheetDocument(const std::string& fileName, std::vector<std::string>* errors = nullptr);
    // A sprite showing one sprite of a sheet; null (and a console line) when the
    // document, the sheet or the sprite is missing.
    SpritePtr newSprite(Group* parent, const std::string& document, const std::string& sheet,
                        const std::string& spriteName);

    // The faults found by the last refused load, one line each.
    const std::vector<std::string>& lastErrors() const { return errors_; }

    // The animation phase of a frame: animations, then path movements, then parallax.
    void update(const FrameEvent& fe);

    Resources& resources() { return res_; }
    Physics& physics() { return phys_; }
    Console& console() { return console_; }
    // Full resource names of a scene-folder or image-folder name.
    std::string sceneName(const std::string& name) const;
    std::string imageName(const std::string& name) const;

private:
    friend class Scene;
    void track(const SpritePtr& s);
    void track(const ParallaxPtr& p);
    void refuse(const std::string& what, const std::vector<std::string>& errors);

    Resources& res_;
    Physics& phys_;
    Console& console_;
    Group* stage_;
    float contentW_, contentH_;
    std::string sceneFolder_, imageFolder_;
    CustomRecordFactory factory_;
    std::map<std::string, SheetDocumentPtr> sheets_;
    std::vector<std::weak_ptr<Sprite>> sprites_;
    std::vector<std::weak_ptr<Parallax>> parallaxes_;
    std::vector<std::string> errors_;
    uint64_t nextSceneId_ = 1;
};

}  // namespace eng
