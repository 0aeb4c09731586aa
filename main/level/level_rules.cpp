/*
 * Reads a level scene, builds it on the stage and tests it against the rules a level must keep,
 * then hands it back or takes it down and says why. In buildLevelScene the engine loads the file,
 * createObjects makes the objects, and RuleCheck looks through them by name and tag. Faults are
 * gathered instead of stopping at the first, and each becomes one line for both the caller's list
 * and the console. useGameScenes must have been applied to the engine's scenes beforehand, because
 * the custom records that the rules look for come from its factory.
 */
#include "main/level/level_rules.hpp"

#include <iterator>

#include "CustomClasses/custom_classes.hpp"
#include "CustomClasses/object_tag.hpp"
#include "config/config.hpp"
#include "engine/engine.hpp"

namespace halt {

namespace {

std::string quote(const std::string& s) { return "'" + s + "'"; }
std::string spriteObject(const std::string& name) { return "sprite " + quote(name); }

// Null in three cases that callers treat alike: no sprite, no custom record, or a record of
// another class.
template <class T>
const T* recordOf(const eng::SpritePtr& s) {
    return s ? dynamic_cast<const T*>(s->customProperties()) : nullptr;
}

// Climbs the chain of parents, so a sprite in a group nested inside the layer counts as lying in
// it. The object itself is not compared.
bool liesIn(const eng::DisplayObject& o, const eng::Group* layer) {
    for (const eng::Group* p = o.parent(); p; p = p->parent())
        if (p == layer) return true;
    return false;
}

// Made for a single run: faults_ is never cleared, and the scene is held by reference, so it must
// outlive the check.
class RuleCheck {
public:
    explicit RuleCheck(const eng::Scene& scene) : scene_(scene) {}

    std::vector<LevelFault> run() {
        mainLayer_ = scene_.layerNamed("MAIN_LAYER");
        // Without the layer liesIn would be false for each required sprite and bury the real cause
        // under follow-on faults, so the check ends with this one.
        if (!mainLayer_) {
            fail("layer 'MAIN_LAYER'", "", "missing");
            return faults_;
        }
        spiral();
        blob();
        recordsOfTags();
        portals();
        trapButtons();
        pillDoors();
        return faults_;
    }

private:
    void fail(std::string object, std::string field, std::string problem) {
        faults_.push_back({std::move(object), std::move(field), std::move(problem)});
    }

    // A sprite the game looks up by name: it must stand in the level's layer.
    eng::SpritePtr required(const std::string& name) {
        // A sprite in the wrong place is reported but still returned, so the caller goes on to
        // check its tag and body. Null means only that no sprite has the name.
        auto s = scene_.spriteNamed(name);
        if (!s) fail(spriteObject(name), "", "missing from the layer 'MAIN_LAYER'");
        else if (!liesIn(*s, mainLayer_.get())) fail(spriteObject(name), "", "must lie in the layer 'MAIN_LAYER'");
        return s;
    }

    void requireTag(const eng::SpritePtr& s, ObjectTag tag, const char* tagName) {
        if (s->tag != tag) fail(spriteObject(s->name), "tag", "must be " + std::to_string(tag) + " (" + tagName + ")");
    }

    void spiral() {
        if (auto s = required("Spiral")) {
            requireTag(s, SPIRAL, "SPIRAL");
            if (!recordOf<LevelParameter>(s)) fail(spriteObject(s->name), "custom", "carries no LevelParameter");
        }
        required("SpiralWhite");
    }

    void blob() {
        auto s = required("Blob");
        if (!s) return;
        requireTag(s, HERO, "HERO");
        if (!s->body()) fail(spriteObject(s->name), "body", "missing: the hero needs a dynamic body");
        else if (s->body()->type() != eng::BodyType::Dynamic) fail(spriteObject(s->name), "body.type", "must be \"dynamic\"");
    }

    template <class T>
    void requireRecord(ObjectTag tag, const char* what) {
        // Goes by tag and not by name, so a level without such sprites passes. The fault text
        // takes the class name from T.
        for (auto& s : scene_.spritesWithTag(tag))
            if (!recordOf<T>(s))
                fail(spriteObject(s->name), "custom", std::string("a ") + what + " must carry " + T::kClassName);
    }

    void recordsOfTags() {
        requireRecord<LaserParameter>(LASER, "laser");
        requireRecord<TrapButton>(TRAP_BUTTON, "trap button");
        requireRecord<ForceField>(FORCE_FIELD, "force field");
        requireRecord<TargetPortal>(PORTAL, "portal");
    }

    void portals() {
        auto portals = scene_.spritesWithTag(PORTAL);
        for (auto& p : portals) {
            const TargetPortal* tp = recordOf<TargetPortal>(p);
            // recordsOfTags has already reported a portal without its record, so it is passed over
            // here instead of being reported twice.
            if (!tp) continue;
            if (tp->portalSprite.empty() || !scene_.spriteNamed(tp->portalSprite))
                fail(spriteObject(p->name), "custom.values.portalSprite",
                     "names no sprite of the level (" + quote(tp->portalSprite) + ")");
        }
        // The two hero portal sprites are demanded only once some sprite carries the PORTAL tag.
        if (portals.empty()) return;
        for (const char* n : {"HeroPortalIn", "HeroPortalOut"})
            if (!scene_.spriteNamed(n)) fail(spriteObject(n), "", "missing: a level with portals needs it");
    }

    void trapButtons() {
        for (auto& b : scene_.spritesWithTag(TRAP_BUTTON)) {
            const TrapButton* tb = recordOf<TrapButton>(b);
            if (!tb) continue;
            // Pairs each list with its key so that one loop checks them all and can name the
            // field. An unknown name "L9" in laserStart gives the field
            // "custom.values.laserStart". A new name list in TrapButton needs an entry here to be
            // checked.
            const std::pair<const char*, const std::vector<std::string>*> lists[] = {
                {"pathStartSprites", &tb->pathStartSprites}, {"pathPauseSprites", &tb->pathPauseSprites},
                {"resetTrapButtons", &tb->resetTrapButtons}, {"setTrapButtons", &tb->setTrapButtons},
                {"laserStart", &tb->laserStart},             {"laserStop", &tb->laserStop},
                {"turn180", &tb->turn180}};
            // Empty entries are skipped, not reported. Names are looked up with objectNamed, so
            // here, unlike for a portal's target, the scene may answer with something other than a
            // sprite.
            for (auto& [key, names] : lists)
                for (auto& n : *names)
                    if (!n.empty() && !scene_.objectNamed(n))
                        fail(spriteObject(b->name), std::string("custom.values.") + key,
                             "names " + quote(n) + ", which the level does not have");
        }
    }

    void pillDoors() {
        // A fault of the level as a whole: object and field stay empty, and levelFaultLine then
        // leaves both parts out.
        if (!scene_.spritesWithTag(PILL_DOOR).empty() && scene_.spritesWithTag(PILL).empty())
            fail("", "", "it has pill doors but no pill to open them");
    }

    const eng::Scene& scene_;
    eng::GroupPtr mainLayer_;
    std::vector<LevelFault> faults_;
};

// compare cuts the range at the end of s, so a name shorter than the prefix simply does not match.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::vector<LevelFault> levelRuleFaults(const eng::Scene& scene) { return RuleCheck(scene).run(); }

std::string levelFaultLine(const std::string& fileName, const LevelFault& fault) {
    // Object "sprite 'Blob'" and field "body" in file F give "Level 'F': sprite 'Blob': field
    // 'body': " and the problem. With both empty it is "Level 'F': " and the problem.
    std::string line = "Level " + quote(fileName);
    if (!fault.object.empty()) line += ": " + fault.object;
    if (!fault.field.empty()) line += ": field " + quote(fault.field);
    return line + ": " + fault.problem;
}

eng::ScenePtr buildLevelScene(eng::Engine& engine, const std::string& fileName, std::vector<std::string>& faults) {
    eng::Console& console = engine.console();
    faults.clear();
    // Logs the closing line and yields the null that each refusal returns, which keeps "refused"
    // after the detailed fault lines.
    auto refuse = [&](const std::string& why) {
        console.log("Level " + fileName + " refused: " + why);
        return nullptr;
    };
    eng::ScenePtr scene = engine.scenes().loadScene(fileName);
    if (!scene) {
        // The engine has already written its lines to the console.
        faults = engine.scenes().lastErrors();
        return refuse("the scene file is missing or broken");
    }
    scene->setCollisionDispatch(true);
    if (!scene->createObjects(&engine.stage())) {
        faults = {"Level " + quote(fileName) + ": its objects could not be built"};
        console.log(faults.back());
        return refuse("its objects could not be built");
    }
    // Comes after createObjects because the rules look at the parents and bodies of the built
    // scene.
    std::vector<LevelFault> broken = levelRuleFaults(*scene);
    if (broken.empty()) return scene;
    for (auto& f : broken) {
        faults.push_back(levelFaultLine(fileName, f));
        console.log(faults.back());
    }
    // The objects already stand on the stage, so a level that breaks a rule must be removed before
    // null goes back; the caller gets no handle to do it with.
    scene->removeSelf();
    return refuse(broken.size() == 1 ? "it breaks a rule every level keeps"
                                     : "it breaks " + std::to_string(broken.size()) + " rules every level keeps");
}

void useGameScenes(eng::Scenes& scenes) {
    scenes.setFolders(config::kLevelsFolder, config::kImagesFolder);
    scenes.setCustomRecordFactory([](const std::string& className) { return customClassInstanceWithName(className); });
}

bool isLevelSceneFile(const std::string& fileName) {
    // Any name not ruled out here counts as a level and must then pass the level rules, so a new
    // kind of scene file that is no level needs its own exception.
    if (startsWith(fileName, "Menu") || startsWith(fileName, "ParallaxWorld")) return false;
    // Halt_Lvl_Www_000.plhs is a world's start scene.
    return !(startsWith(fileName, "Halt_Lvl_W") && fileName.size() == 21 && fileName.compare(13, 8, "000.plhs") == 0);
}

nlohmann::json levelRulesJson() {
    nlohmann::json tags = nlohmann::json::object();
    for (const auto& t : kObjectTagNames) tags[t.name] = static_cast<int>(t.tag);
    // nlohmann::json turns a list of pairs that each begin with a string into an object, while the
    // two plain numbers of "centre" become the array [128.0, 128.0].
    return {
        {"tags", tags},
        {"layer",
         {{"size", kLevelSize},
          {"centre", {kLevelCentre, kLevelCentre}},
          {"playX", kLevelLayerX},
          {"playY", kLevelLayerY},
          {"startX", kLevelLayerStartX}}},
    };
}

}  // namespace halt
