// Scenes: loading (through the checker), building, look-ups, pause, tag-pair
// collision dispatch and removal; and the per-frame drive of sprites and
// parallax nodes.
#include "engine/scene.hpp"

#include <algorithm>

#include "engine/console.hpp"
#include "engine/engine.hpp"
#include "engine/resources.hpp"
#include "scene_plan.hpp"

namespace eng {

namespace {
std::string quote(const std::string& s) { return "'" + s + "'"; }

// "levels" and "a.json" give "levels/a.json". A folder already ending in a slash gets no second
// one, and an empty folder leaves the name alone.
std::string joinFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}
}  // namespace

// ---------------------------------------------------------------- Scene

Scene::Scene(Token, Scenes* owner, std::string file, std::unique_ptr<ScenePlan> plan, uint64_t id)
    : owner_(owner), file_(std::move(file)), plan_(std::move(plan)), id_(id) {}

// removeSelf() reaches physics through `owner_`, so the Scenes object must still exist when a
// scene dies. Removing a scene by hand first is fine: its lists are then empty and dispatch is
// off.
Scene::~Scene() { removeSelf(); }

// The id, unlike the file name, differs between two scenes loaded from the same file, so their
// contact listeners stay apart.
std::string Scene::listenerKey() const { return "scene#" + std::to_string(id_); }

namespace {
void applyTransform(DisplayObject& o, const ObjectPlan& p) {
    o.name = p.name;
    o.x = p.x;
    o.y = p.y;
    o.rotation = p.rotation;
    o.xScale = p.xScale;
    o.yScale = p.yScale;
    o.alpha = p.alpha;
    o.isVisible = p.visible;
}
}  // namespace

// Works once per scene, because building moves data out of the plan and then drops it. The
// refusals for a locked world or a missing group come before anything is touched, so the caller
// may try again later.
bool Scene::createObjects(Group* parent) {
    if (built_ || !plan_) {
        owner_->console().log("Scene " + quote(file_) + ": its objects are already built (or removed)");
        return false;
    }
    if (owner_->physics().isLocked()) {
        owner_->console().log("Scene " + quote(file_) +
                              ": cannot build while the physics world is stepping (inside a contact report)");
        return false;
    }
    Group* into = parent ? parent : owner_->stage_;
    if (!into) {
        owner_->console().log("Scene " + quote(file_) + ": no group to build into");
        return false;
    }
    ScenePlan& plan = *plan_;
    if (plan.hasBackground) {
        // The plan gives the background's corner while the position passed here is its centre: x 0
        // and width 320 give 160.
        background_ = newRect(into, plan.bgX + plan.bgW / 2, plan.bgY + plan.bgH / 2, plan.bgW, plan.bgH);
        background_->fillColor = plan.backgroundColor;
    }
    // Path starts gathered by buildObject() at any depth. Each entry holds its sprite, and they
    // run after the last layer is complete.
    std::vector<std::function<void()>> afterwards;
    for (LayerPlan& lp : plan.layers) {
        auto g = newGroup(into);
        g->name = lp.name;
        g->x = lp.x;
        g->y = lp.y;
        g->alpha = lp.alpha;
        g->isVisible = lp.visible;
        layers_.push_back(g);
        // Layers and objects share this map, and a later one with the same name replaces the
        // earlier. layerNamed() searches `layers_` instead and finds the first match.
        byName_[lp.name] = g;
        for (ObjectPlan& op : lp.objects) buildObject(op, g.get(), afterwards);
    }
    // Paths start once everything stands.
    for (auto& f : afterwards) f();
    plan_.reset();
    built_ = true;
    return true;
}

// Builds one planned object under `parent`, calling itself for the children of groups and parallax
// nodes. It empties parts of the plan as it goes, so each entry can be built only once.
ObjectPtr Scene::buildObject(ObjectPlan& p, Group* parent, std::vector<std::function<void()>>& afterwards) {
    Scenes& scenes = *owner_;
    switch (p.kind) {
        case ObjectPlan::Kind::Sprite: {
            auto s = std::make_shared<Sprite>();
            applyTransform(*s, p);
            s->anchorX = p.anchorX;
            s->anchorY = p.anchorY;
            s->blendMode = p.blend;
            s->tag = p.tag;
            if (!p.image.empty()) {
                // A sprite with its own image takes its size from the plan. One from a sheet
                // leaves that to showSheetSprite().
                s->data = scenes.resources().image(p.image);
                s->w = p.width;
                s->h = p.height;
            } else if (p.sheet) {
                // `sheet_` is a plain pointer, so the sprite also holds the document that goes
                // with it.
                s->doc_ = p.doc;
                s->sheet_ = p.sheet;
                s->data = p.sheet->data;
                s->showSheetSprite(p.sheetSprite);
                // Playback needs both an animation that could be prepared and the plan's wish to
                // start. A prepared animation without playOnLoad waits for a later play().
                if (!p.animation.empty() && s->prepareAnimation(p.animation) && p.playOnLoad) s->play();
            }
            s->setCustomProperties(std::move(p.record));
            // onContact() uses this link to recognise its own sprites. It is a plain pointer,
            // which removeSelf() clears before the scene goes.
            s->scene_ = this;
            parent->insert(s);
            sprites_.push_back(s);
            byName_[p.name] = s;
            scenes.track(s);
            if (p.body && !scenes.physics().addBody(*s, *p.body))
                scenes.console().log("Scene " + quote(file_) + ": sprite " + quote(p.name) +
                                     " is left without its body");
            if (p.path) {
                s->setPath(*p.path);
                // Capturing the shared pointer keeps the sprite alive until the deferred start has
                // run.
                if (p.path->startAtLaunch) afterwards.push_back([s] { s->startPath(); });
            }
            return s;
        }
        case ObjectPlan::Kind::Group: {
            auto g = newGroup(parent);
            applyTransform(*g, p);
            byName_[p.name] = g;
            for (ObjectPlan& c : p.children) buildObject(c, g.get(), afterwards);
            return g;
        }
        case ObjectPlan::Kind::Parallax: {
            auto g = newGroup(parent);
            applyTransform(*g, p);
            byName_[p.name] = g;
            // The name leads to the group in `byName_`, while parallaxNamed() finds this driver
            // object.
            auto px = std::make_shared<Parallax>();
            px->name_ = p.name;
            px->group_ = g;
            px->speed_ = p.speed;
            px->direction_ = p.direction;
            px->wrapFrom_ = p.wrapFrom;
            px->wrapTo_ = p.wrapTo;
            px->paused_ = p.paused;
            for (ObjectPlan& c : p.children) {
                ObjectPtr o = buildObject(c, g.get(), afterwards);
                // Only direct children get a ratio. Objects deeper down are built by the recursive
                // call and are not listed here.
                px->ratios_.emplace_back(o, c.parallaxRatio);
            }
            parallaxes_.push_back(px);
            // Scenes keeps only a weak reference, so the scene's own list is what keeps the driver
            // alive.
            scenes.track(px);
            return g;
        }
    }
    return nullptr;
}

GroupPtr Scene::layerNamed(const std::string& name) const {
    for (const auto& l : layers_)
        if (l->name == name) return l;
    return nullptr;
}

SpritePtr Scene::spriteNamed(const std::string& name) const {
    auto it = byName_.find(name);
    // The kind is checked before the cast, so a layer or group of this name gives null instead of
    // a wrongly typed pointer.
    if (it == byName_.end() || it->second->kind() != DisplayObject::Kind::Sprite) return nullptr;
    return std::static_pointer_cast<Sprite>(it->second);
}

std::vector<SpritePtr> Scene::spritesWithTag(int tag) const {
    std::vector<SpritePtr> out;
    for (const auto& s : sprites_)
        if (s->tag == tag) out.push_back(s);
    return out;
}

ParallaxPtr Scene::parallaxNamed(const std::string& name) const {
    for (const auto& p : parallaxes_)
        if (p->name() == name) return p;
    return nullptr;
}

ObjectPtr Scene::objectNamed(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void Scene::removeBackground() {
    if (background_) background_->removeSelf();
    background_.reset();
}

// Sets the flag on the sprites already built for this scene. Those made through
// Scenes::newSprite() are not in the list and keep running.
void Scene::pause() {
    paused_ = true;
    for (auto& s : sprites_) s->scenePaused_ = true;
}

void Scene::resume() {
    paused_ = false;
    for (auto& s : sprites_) s->scenePaused_ = false;
}

// Turning dispatch off also discards the registrations, so they have to be made again after
// turning it back on. Asking for the current state changes nothing and keeps them.
void Scene::setCollisionDispatch(bool on) {
    if (on == dispatch_) return;
    dispatch_ = on;
    if (on) {
        // The listener holds a plain `this`. The weak token tells it whether the scene still
        // exists before that pointer is used.
        std::weak_ptr<int> alive = alive_;
        owner_->physics().addContactListener(listenerKey(), [this, alive](const ContactEvent& ev) {
            if (!alive.expired()) onContact(ev);
        });
    } else {
        regs_.clear();
        owner_->physics().removeContactListener(listenerKey());
    }
}

// Registrations are refused while dispatch is off. The same pair may be registered several times,
// and each callback then runs, in the order added.
bool Scene::addReg(int tagA, int tagB, bool pre, CollisionCallback cb) {
    if (!dispatch_) {
        owner_->console().log("Scene " + quote(file_) + ": collision dispatch is off; the " +
                              (pre ? "pre-collision" : "collision") + " callback for tags " + std::to_string(tagA) +
                              " and " + std::to_string(tagB) + " is not registered");
        return false;
    }
    if (!cb) return false;
    regs_.push_back({nextReg_++, tagA, tagB, pre, std::move(cb)});
    return true;
}

bool Scene::registerCollision(int tagA, int tagB, CollisionCallback cb) { return addReg(tagA, tagB, false, std::move(cb)); }

bool Scene::registerPreCollision(int tagA, int tagB, CollisionCallback cb) {
    return addReg(tagA, tagB, true, std::move(cb));
}

// Removes every plain callback for this pair. The tags must be in the order used to register: (2,
// 1) does not cancel (1, 2), although contacts match either way round.
void Scene::cancelCollision(int tagA, int tagB) {
    regs_.erase(std::remove_if(regs_.begin(), regs_.end(),
                               [&](const Reg& r) { return !r.pre && r.tagA == tagA && r.tagB == tagB; }),
                regs_.end());
}

void Scene::cancelPreCollision(int tagA, int tagB) {
    regs_.erase(std::remove_if(regs_.begin(), regs_.end(),
                               [&](const Reg& r) { return r.pre && r.tagA == tagA && r.tagB == tagB; }),
                regs_.end());
}

void Scene::onContact(const ContactEvent& ev) {
    if (!dispatch_ || regs_.empty()) return;
    if (ev.objectA->kind() != DisplayObject::Kind::Sprite || ev.objectB->kind() != DisplayObject::Kind::Sprite) return;
    auto* sa = static_cast<Sprite*>(ev.objectA);
    auto* sb = static_cast<Sprite*>(ev.objectB);
    // Both sprites must belong to this scene, so a contact with a loose sprite or another scene's
    // sprite is not dispatched.
    if (sa->scene_ != this || sb->scene_ != this) return;
    // PreSolve goes to the pre-collision callbacks, and every other phase goes to the plain ones,
    // which can tell them apart by `phase`.
    bool pre = ev.phase == ContactEvent::Phase::PreSolve;
    // Ids are collected first because callbacks may change `regs_`, which would invalidate
    // iterators. Registrations added by a callback wait for the next report.
    std::vector<uint64_t> ids;
    for (const Reg& r : regs_)
        if (r.pre == pre && ((r.tagA == sa->tag && r.tagB == sb->tag) || (r.tagA == sb->tag && r.tagB == sa->tag)))
            ids.push_back(r.id);
    std::weak_ptr<int> alive = alive_;
    for (uint64_t id : ids) {
        // A callback may cancel registrations, turn dispatch off or remove the scene.
        if (alive.expired() || !dispatch_) return;
        // Looked up again by id, since earlier callbacks may have shifted or erased entries. A
        // cancelled one is skipped.
        auto it = std::find_if(regs_.begin(), regs_.end(), [&](const Reg& r) { return r.id == id; });
        if (it == regs_.end()) continue;
        CollisionEvent ce;
        ce.phase = ev.phase;
        // The sprites are handed over in the order the tags were registered. With (1, 2)
        // registered and a contact reported as tags 2 and 1, the two are swapped so that spriteA
        // carries tag 1.
        if (it->tagA == sa->tag) {
            ce.spriteA = sa;
            ce.spriteB = sb;
        } else {
            ce.spriteA = sb;
            ce.spriteB = sa;
        }
        // Calls a copy, because a callback that cancels itself would otherwise destroy the
        // function while it is running.
        CollisionCallback cb = it->cb;
        cb(ce);
    }
}

// Dispatch goes off first, so taking the bodies away cannot call back into this scene. Then
// sprites, parallax groups, layers and background leave the display tree before the lists let go
// of them.
void Scene::removeSelf() {
    setCollisionDispatch(false);
    Physics& phys = owner_->physics();
    for (auto& s : sprites_) {
        if (Body* b = s->body()) phys.removeBody(b);
        // Someone else may still hold the sprite, so it must not keep a pointer to this scene, a
        // pause set by it, or a running path.
        s->scene_ = nullptr;
        s->scenePaused_ = false;
        s->pathRunning_ = false;
        s->driving_ = false;
        s->removeSelf();
    }
    for (auto& p : parallaxes_)
        if (p->group_) p->group_->removeSelf();
    for (auto& l : layers_) l->removeSelf();
    removeBackground();
    sprites_.clear();
    parallaxes_.clear();
    layers_.clear();
    byName_.clear();
    // Drops a plan that was never built as well. After removal createObjects() refuses for good,
    // even though `built_` is false.
    plan_.reset();
    built_ = false;
}

// ---------------------------------------------------------------- Scenes

Scenes::Scenes(Resources& resources, Physics& physics, Console& console, Group* stage, float contentW, float contentH)
    : res_(resources), phys_(physics), console_(console), stage_(stage), contentW_(contentW), contentH_(contentH) {}

Scenes::~Scenes() {
    // Sprites held on past the engine are driven no more.
    for (auto& w : sprites_)
        if (auto s = w.lock()) {
            // Sprites may outlive this object, so their plain back pointer is cleared.
            s->tracker_ = nullptr;
            s->listed_ = false;
        }
}

void Scenes::setFolders(const std::string& sceneFolder, const std::string& imageFolder) {
    sceneFolder_ = sceneFolder;
    imageFolder_ = imageFolder;
}

std::string Scenes::sceneName(const std::string& name) const { return joinFolder(sceneFolder_, name); }

std::string Scenes::imageName(const std::string& name) const { return joinFolder(imageFolder_, name); }

void Scenes::refuse(const std::string& what, const std::vector<std::string>& errors) {
    for (const auto& e : errors) console_.log(e);
    console_.log(what + " refused; nothing of it was built");
}

// Only reads and plans the file; nothing is displayed until createObjects(). On failure it returns
// null, logs the reasons and leaves them in `errors_`, which starts empty at each call.
ScenePtr Scenes::loadScene(const std::string& fileName) {
    errors_.clear();
    std::string full = sceneName(fileName);
    std::string what = "Scene " + quote(full);
    if (!res_.resolve(full)) errors_.push_back(what + ": the name lies outside the resource folder");
    else if (!res_.exists(full)) errors_.push_back(what + ": no such file");
    std::optional<std::string> text;
    if (errors_.empty()) {
        text = res_.readFile(full);
        if (!text) errors_.push_back(what + ": cannot be read");
    }
    auto plan = std::make_unique<ScenePlan>();
    // `text` is set only when there are no errors, so that test must come before it is
    // dereferenced. A planner that fails without giving a reason gets a general message.
    if (errors_.empty() && !planScene(*this, full, *text, factory_, contentW_, contentH_, *plan, errors_) &&
        errors_.empty())
        errors_.push_back(what + ": refused");
    if (!errors_.empty()) {
        refuse(what, errors_);
        return nullptr;
    }
    return std::make_unique<Scene>(Scene::Token{}, this, full, std::move(plan), nextSceneId_++);
}

// Documents are cached by full name, and only when they load, so a failed one is read again next
// time. With `errors` given, the problems go to the caller unlogged; without it they are logged
// and replace `errors_`.
SheetDocumentPtr Scenes::sheetDocument(const std::string& fileName, std::vector<std::string>* errors) {
    std::string full = sceneName(fileName);
    if (auto it = sheets_.find(full); it != sheets_.end()) return it->second;
    std::vector<std::string> local;
    std::vector<std::string>& errs = errors ? *errors : local;
    // The caller's list may already hold other problems. Only growth past this point counts as a
    // failure of this document.
    size_t start = errs.size();
    std::string what = "Sheet document " + quote(full);
    auto doc = std::make_shared<SheetDocument>();
    if (!res_.resolve(full)) errs.push_back(what + ": the name lies outside the resource folder");
    else if (!res_.exists(full)) errs.push_back(what + ": no such file");
    else if (auto text = res_.readFile(full); !text) errs.push_back(what + ": cannot be read");
    else if (!planSheetDocument(*this, full, *text, *doc, errs) && errs.size() == start)
        errs.push_back(what + ": refused");
    if (errs.size() != start) {
        if (!errors) {
            errors_ = local;
            refuse(what, local);
        }
        return nullptr;
    }
    sheets_[full] = doc;
    return doc;
}

// Document, sheet and sprite name are checked before anything is created, so a null result leaves
// the parent untouched. The new sprite is tracked only weakly: the parent or the caller has to
// keep it.
SpritePtr Scenes::newSprite(Group* parent, const std::string& document, const std::string& sheet,
                            const std::string& spriteName) {
    SheetDocumentPtr doc = sheetDocument(document);
    if (!doc) return nullptr;
    const Sheet* sh = doc->sheet(sheet);
    if (!sh) {
        console_.log("Sheet document " + quote(doc->file) + ": no sheet " + quote(sheet));
        return nullptr;
    }
    if (sh->spriteIndex(spriteName) < 0) {
        console_.log("Sheet document " + quote(doc->file) + ": no sprite " + quote(spriteName) + " in sheet " +
                     quote(sheet));
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->doc_ = doc;
    s->sheet_ = sh;
    s->data = sh->data;
    s->showSheetSprite(spriteName);
    if (parent) parent->insert(s);
    track(s);
    return s;
}

void Scenes::track(const SpritePtr& s) {
    // Expired entries are swept only once the list has roughly doubled, which keeps the average
    // cost per call low. If a sweep leaves 100, the next comes at 264 entries.
    if (sprites_.size() >= 2 * spritesAfterPrune_ + 64) {
        sprites_.erase(std::remove_if(sprites_.begin(), sprites_.end(), [](const auto& w) { return w.expired(); }),
                       sprites_.end());
        spritesAfterPrune_ = sprites_.size();
    }
    sprites_.push_back(s);
    // A sprite that already has a tracker keeps it and its place in the update order.
    if (!s->tracker_) {
        s->tracker_ = this;
        s->trackOrder_ = nextTrackOrder_++;
    }
    s->wake();
}

// Puts a sprite on the list that update() visits. A sprite not held by a shared pointer, or
// already being destroyed, is ignored. `listed_` is not tested here, and a second entry would be
// advanced twice a frame.
void Scenes::enlist(Sprite& s) {
    auto held = std::static_pointer_cast<Sprite>(s.weak_from_this().lock());
    if (!held) return;
    // Comparing with the last entry is enough to notice disorder: adding order 3 after 5 clears
    // the flag, and the next update() sorts once.
    if (!listed_.empty() && listed_.back().order > s.trackOrder_) listedInOrder_ = false;
    listed_.push_back({s.trackOrder_, held});
    s.listed_ = true;
}

void Scenes::track(const ParallaxPtr& p) { parallaxes_.push_back(p); }

// Expired entries stay in the list until track() sweeps them, so its size alone would count too
// many.
size_t Scenes::liveSpriteCount() const {
    return static_cast<size_t>(
        std::count_if(sprites_.begin(), sprites_.end(), [](const auto& w) { return !w.expired(); }));
}

void Scenes::update(const FrameEvent& fe) {
    parallaxes_.erase(
        std::remove_if(parallaxes_.begin(), parallaxes_.end(), [](const auto& w) { return w.expired(); }),
        parallaxes_.end());
    // Only the listed sprites are visited, those with something to do when the
    // frame's update begins (a sprite that starts playing during it waits for
    // the next frame), in the order they were tracked; a listed sprite with
    // nothing more to do leaves the list. The lists are kept from frame to frame.
    if (!listedInOrder_) {
        std::sort(listed_.begin(), listed_.end(), [](const Listed& a, const Listed& b) { return a.order < b.order; });
        listedInOrder_ = true;
    }
    // These shared pointers keep each sprite alive through both loops below, even if its last
    // other owner lets go meanwhile. Working on a copy also lets `listed_` grow during the loops.
    auto& live = liveSprites_;
    live.clear();
    size_t kept = 0;
    for (auto& l : listed_) {
        auto s = l.sprite.lock();
        if (!s) continue;
        if (!s->needsUpdate()) {
            // Cleared so that the sprite can be told apart from listed ones and enlisted again
            // later.
            s->listed_ = false;
            continue;
        }
        live.push_back(std::move(s));
        // Survivors slide down over the gaps in their old order. With A, an expired B and C, C
        // moves to slot 1 and the erase below cuts the list to two.
        if (&listed_[kept] != &l) listed_[kept] = std::move(l);
        ++kept;
    }
    listed_.erase(listed_.begin() + static_cast<std::ptrdiff_t>(kept), listed_.end());
    // All animations advance by the frame's time before any path moves. The paths then take one
    // fixed step per call, whatever `deltaMs` is.
    for (auto& s : live) s->advanceAnimation(fe.deltaMs);
    // Paths move at the physics step, so bodies and plain sprites keep pace.
    for (auto& s : live) s->stepPath(Physics::kStepSeconds);
    // Lets go of the sprites but keeps the vector's memory for the next frame. A sprite held only
    // by this list is destroyed here.
    live.clear();
    auto& px = liveParallaxes_;
    px.clear();
    for (auto& w : parallaxes_)
        if (auto p = w.lock()) px.push_back(std::move(p));
    // Parallax takes seconds, so a frame of 16 ms passes 0.016. It runs after the sprites, on
    // locked pointers for the same reason as above.
    for (auto& p : px) p->advance(fe.deltaMs / 1000.0);
    px.clear();
}

}  // namespace eng
