// Scenes: the module that loads scene files (.plhs) and sprite sheet documents
// (.pshs) and builds from them layers, groups, sprites with sheet frames,
// animations, bodies, path movements, custom property records and parallax
// nodes; drives animations (with frame notifications), path movements and
// parallax scrolling in the animation phase of the frame; and dispatches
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

#include "engine/custom_record.hpp"
#include "engine/display.hpp"
#include "engine/parallax.hpp"
#include "engine/physics.hpp"
#include "engine/sheet.hpp"
#include "engine/sprite.hpp"

namespace eng {

class Console;
class Resources;
struct FrameEvent;
class Scenes;
class Scene;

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
    // Collision callbacks registered, for the dump.
    size_t collisionCallbackCount() const { return regs_.size(); }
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
    // Scene sprites alive anywhere (on the stage or held off it); those with an
    // animation playing or a path under way are advanced every frame.
    size_t liveSpriteCount() const;

    Resources& resources() { return res_; }
    Physics& physics() { return phys_; }
    Console& console() { return console_; }
    // Full resource names of a scene-folder or image-folder name.
    std::string sceneName(const std::string& name) const;
    std::string imageName(const std::string& name) const;

private:
    friend class Scene;
    friend class Sprite;
    void track(const SpritePtr& s);
    // Puts a tracked sprite that has something to do on the list of sprites
    // to visit.
    void enlist(Sprite& s);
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
    size_t spritesAfterPrune_ = 0;              // sprites_ is pruned of the dead as it doubles
    // The sprites with something to do (an animation playing, a path under
    // way), in the order they were tracked; a sprite leaves once it has nothing
    // more to do or is gone.
    struct Listed {
        uint64_t order;
        std::weak_ptr<Sprite> sprite;
    };
    std::vector<Listed> listed_;
    bool listedInOrder_ = true;
    uint64_t nextTrackOrder_ = 1;
    std::vector<std::weak_ptr<Parallax>> parallaxes_;
    std::vector<SpritePtr> liveSprites_;        // update()'s working lists
    std::vector<ParallaxPtr> liveParallaxes_;
    std::vector<std::string> errors_;
    uint64_t nextSceneId_ = 1;
};

}  // namespace eng
