// The scene planner: checks a scene file field by field, with every file it
// names, and plans what to build. A file with any fault yields no plan at all.
#include <cmath>
#include <map>

#include "engine/resources.hpp"
#include "json_fields.hpp"
#include "scene_plan.hpp"

namespace eng {

using nlohmann::json;

namespace {

// Walks the parsed JSON from the top down and turns it into a ScenePlan, adding faults to one
// shared list instead of stopping at the first. run() reads the background and the layers, and
// objects() hands each entry to sprite(), group() or parallax(); the last two call objects() again
// for their children. sprite() settles the picture first, because the animation and body checks
// use the sheet frame or size it finds. Names, loaded sheet documents and the object count are
// kept for the whole walk, so an instance serves one scene and one call of run().
class ScenePlanner {
public:
    ScenePlanner(Scenes& scenes, const std::string& file, const CustomRecordFactory& factory,
                 std::vector<std::string>& errors)
        : scenes_(scenes), res_(scenes.resources()), factory_(factory), c_("Scene " + quote(file), errors),
          errors_(errors) {}

    // Returns true only if the walk added no fault. On false the plan may already hold a
    // background and some layers, because values are stored as they are read, so a caller must go
    // by the result and not by what the plan contains.
    bool run(const std::string& text, float contentW, float contentH, ScenePlan& plan) {
        json root;
        if (!c_.parseObject(text, root)) return false;
        Fields top(c_, root, "the scene");
        top.allow({"version", "background", "layers"});
        // The version may be left out, and the file is then read as version 1.
        if (top.has("version") && top.integer("version", 1) != 1) top.fail("version", "only version 1 is known");

        // The background covers the whole content area unless a rect replaces these values below.
        // They are set even when the scene has no background, in which case hasBackground stays
        // false.
        plan.bgW = contentW;
        plan.bgH = contentH;
        if (const json* bg = top.object("background", false)) {
            Fields b(c_, *bg, "the background", "background.");
            b.allow({"color", "rect"});
            std::vector<float> col;
            if (!b.has("color")) b.fail("color", "missing");
            else if (b.numbers("color", 3, 4, col)) {
                // Each part out of range adds its own fault, so [2, -1, 0] is reported twice. The
                // colour is still stored afterwards, which does no harm because the fault already
                // makes run() return false.
                for (float v : col)
                    if (v < 0 || v > 1) b.fail("color", "colour parts must lie between 0 and 1");
                // Three numbers give an opaque colour and a fourth is the alpha: [1, 0, 0] becomes
                // {1, 0, 0, 1}, while [1, 0, 0, 0.5] keeps 0.5.
                plan.backgroundColor = {col[0], col[1], col[2], col.size() == 4 ? col[3] : 1.0f};
            }
            std::vector<float> r;
            if (b.has("rect") && b.numbers("rect", 4, 4, r)) {
                if (r[2] <= 0 || r[3] <= 0) b.fail("rect", "width and height must be above 0");
                plan.bgX = r[0];
                plan.bgY = r[1];
                plan.bgW = r[2];
                plan.bgH = r[3];
            }
            plan.hasBackground = true;
        }

        const json* layers = top.array("layers", true);
        // Checked before any layer is read, so an oversized list costs one message and no further
        // work.
        if (layers && layers->size() > kMaxSceneLayers) {
            top.fail("layers", "holds " + std::to_string(layers->size()) + " layers; a scene may have at most " +
                                   std::to_string(kMaxSceneLayers));
            return false;
        }
        if (layers) {
            for (size_t i = 0; i < layers->size(); ++i) {
                std::string where = "layers[" + std::to_string(i) + "]";
                const json& l = (*layers)[i];
                // A bad entry is skipped and the loop goes on, so that one pass can report faults
                // in later layers too.
                if (!l.is_object()) {
                    c_.fail(where, "", "a layer must be an object, not " + typeName(l));
                    continue;
                }
                LayerPlan lp;
                Fields f(c_, l, where);
                lp.name = f.string("name", true);
                // From here on faults are reported under the layer's name instead of its position.
                // The rename comes before claim() and the field checks so that their messages
                // carry the name as well.
                if (!lp.name.empty()) {
                    f.rename("layer " + quote(lp.name));
                    claim(lp.name, f, where);
                }
                f.allow({"name", "x", "y", "alpha", "visible", "objects"});
                lp.x = f.number("x", 0);
                lp.y = f.number("y", 0);
                lp.alpha = f.unit("alpha", 1);
                lp.visible = f.boolean("visible", true);
                if (const json* objs = f.array("objects", false))
                    objects(*objs, where + ".objects", Place::Layer, lp.objects);
                plan.layers.push_back(std::move(lp));
            }
        }
        // Compares with the number of faults present when the planner was constructed, so messages
        // the caller had already collected in the same list do not make this file fail.
        return c_.count() == startErrors_;
    }

private:
    // Layers and objects at any depth share one set of names, so a sprite may not reuse a layer's
    // name either. emplace() leaves an existing entry alone, so each later duplicate is told where
    // the name was first used, for example layers[0].objects[2].
    void claim(const std::string& name, const Fields& f, const std::string& where) {
        auto [it, fresh] = names_.emplace(name, where);
        if (!fresh) f.fail("name", "the unique name " + quote(name) + " is already used by " + it->second);
    }

    // Where an object stands: bodies belong only to sprites straight in a layer,
    // so that every body shares the layer's coordinates.
    enum class Place { Layer, Group, Parallax };

    // Reads one array of objects into `out`, for a layer, a group or a parallax node. Groups and
    // parallax nodes are refused inside a parallax node, so recursion ends there, while a group
    // may hold further groups and parallax nodes.
    void objects(const json& arr, const std::string& where, Place place, std::vector<ObjectPlan>& out) {
        const bool inParallax = place == Place::Parallax;
        // The whole array is counted before its entries are looked at, including entries that turn
        // out to be malformed. Nested arrays add to the same total when their parent is read, so
        // the limit holds for the scene and not for each layer.
        objectCount_ += arr.size();
        if (objectCount_ > kMaxSceneObjects) {
            // The count never goes down, so once the limit is passed each later array ends up here
            // too. The flag keeps that to a single message.
            if (!tooManyObjects_)
                c_.fail(where, "", "the scene holds more than " + std::to_string(kMaxSceneObjects) + " objects");
            tooManyObjects_ = true;
            return;
        }
        for (size_t i = 0; i < arr.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            const json& o = arr[i];
            if (!o.is_object()) {
                c_.fail(at, "", "an object must be a JSON object, not " + typeName(o));
                continue;
            }
            // An object without a type is a sprite. A type that is not a string becomes "?", which
            // matches no branch below and so ends in the same fault as an unknown word.
            std::string type = "sprite";
            if (o.contains("type")) {
                if (o["type"].is_string()) type = o["type"].get<std::string>();
                else type = "?";
            }
            ObjectPlan p;
            if (type == "sprite") sprite(o, at, place, p);
            else if (type == "group" && !inParallax) group(o, at, p);
            else if (type == "parallax" && !inParallax) parallax(o, at, p);
            else {
                c_.fail(at, "type", inParallax ? "a parallax node holds sprites only"
                                              : "must be \"sprite\", \"group\" or \"parallax\"");
                continue;
            }
            // An object with faults is still added. That is harmless, since the recorded fault
            // makes run() return false, and it lets the walk carry on to the next entry.
            out.push_back(std::move(p));
        }
    }

    // Name and the transform every object has.
    void common(Fields& f, const std::string& kind, const std::string& at, ObjectPlan& p) {
        // Callers run this before allow() and their own fields, so that later messages already use
        // the object's name. claim() still gets the JSON position, which is what a duplicate
        // elsewhere will be pointed to.
        p.name = f.string("name", true);
        if (!p.name.empty()) {
            f.rename(kind + " " + quote(p.name));
            claim(p.name, f, at);
        }
        p.x = f.number("x", 0);
        p.y = f.number("y", 0);
        p.rotation = f.number("rotation", 0);
        p.xScale = f.number("scaleX", 1);
        p.yScale = f.number("scaleY", 1);
        p.alpha = f.unit("alpha", 1);
        p.visible = f.boolean("visible", true);
    }

    // Children are planned with Place::Group, which is what makes sprite() refuse a body on them.
    // The group's own transform is stored here and not folded into the children's positions.
    void group(const json& o, const std::string& at, ObjectPlan& p) {
        p.kind = ObjectPlan::Kind::Group;
        Fields f(c_, o, at);
        common(f, "group", at, p);
        f.allow({"type", "name", "x", "y", "rotation", "scaleX", "scaleY", "alpha", "visible", "objects"});
        if (const json* objs = f.array("objects", false)) objects(*objs, at + ".objects", Place::Group, p.children);
    }

    void parallax(const json& o, const std::string& at, ObjectPlan& p) {
        p.kind = ObjectPlan::Kind::Parallax;
        Fields f(c_, o, at);
        common(f, "parallax", at, p);
        // common() also reads rotation and scale, but this list leaves them out because a parallax
        // node does not take them.
        f.allow({"type", "name", "x", "y", "alpha", "visible", "speed", "direction", "wrap", "paused", "objects"});
        p.speed = f.nonNegative("speed", 0);
        std::string dir = f.has("direction") ? f.string("direction", false) : "left";
        // The direction is kept as a sign: -1 for left, which is also the default, and 1 for
        // right. The is_string() test limits this message to wrong words, so a value of the wrong
        // type is not reported a second time here.
        if (dir == "left") p.direction = -1;
        else if (dir == "right") p.direction = 1;
        else if (f.has("direction") && f.raw("direction").is_string()) f.fail("direction", "must be \"left\" or \"right\"");
        std::vector<float> w;
        if (!f.has("wrap")) f.fail("wrap", "missing");
        else if (f.numbers("wrap", 2, 2, w)) {
            // Equal ends are refused along with reversed ones, so an accepted range has a length
            // above 0: [-100, 500] passes, [300, 300] does not.
            if (!(w[1] > w[0])) f.fail("wrap", "the second number must be above the first");
            p.wrapFrom = w[0];
            p.wrapTo = w[1];
        }
        p.paused = f.boolean("paused", false);
        if (const json* objs = f.array("objects", false)) objects(*objs, at + ".objects", Place::Parallax, p.children);
    }

    // The order of steps matters. Scale and anchor, then the image size or sheet frame, must be in
    // the plan before the animation is looked up and before body() works out the drawn size.
    void sprite(const json& o, const std::string& at, Place place, ObjectPlan& p) {
        const bool inParallax = place == Place::Parallax;
        p.kind = ObjectPlan::Kind::Sprite;
        Fields f(c_, o, at);
        common(f, "sprite", at, p);
        f.allow({"type", "name", "tag", "image", "width", "height", "sheet", "x", "y", "rotation", "scaleX",
                 "scaleY", "alpha", "visible", "blend", "anchor", "animation", "body", "path", "custom",
                 "parallaxRatio"});
        p.tag = f.integer("tag", 0);
        if (p.tag < 0) f.fail("tag", "must be 0 or more");
        std::vector<float> anchor;
        if (f.has("anchor") && f.numbers("anchor", 2, 2, anchor)) {
            p.anchorX = anchor[0];
            p.anchorY = anchor[1];
        }
        if (f.has("blend")) {
            std::string b = f.string("blend", false);
            if (b == "add") p.blend = BlendMode::Add;
            else if (b == "normal") p.blend = BlendMode::Normal;
            else if (f.raw("blend").is_string()) f.fail("blend", "must be \"normal\" or \"add\"");
        }

        bool hasImage = f.has("image"), hasSheet = f.has("sheet");
        // The two flags are equal when both pictures are given or when neither is. The fault goes
        // on "sheet" in the first case and on "image" in the second.
        if (hasImage == hasSheet) {
            f.fail(hasImage ? "sheet" : "image", hasImage ? "give an image or a sheet frame, not both"
                                                          : "missing: give an image file or a sheet frame");
        } else if (hasImage) {
            std::string img = f.string("image", true);
            if (!img.empty()) {
                std::string full = scenes_.imageName(img);
                // The image is stored under its resolved name, and only when the file check
                // passes; the message gets the name as written in the scene as well as the
                // resolved one.
                if (checkFile(res_, f, "image", img, full, true)) p.image = full;
            }
            p.width = f.positive("width", 0, true);
            p.height = f.positive("height", 0, true);
        } else {
            // One message covers both fields, naming width if it is present and height otherwise.
            if (f.has("width") || f.has("height"))
                f.fail(f.has("width") ? "width" : "height", "a sheet frame takes its size from the sheet document");
            sheetFrame(f, p);
        }

        if (const json* a = f.object("animation", false)) {
            Fields af(c_, *a, f.object(), "animation.");
            af.allow({"name", "play"});
            p.animation = af.string("name", true);
            p.playOnLoad = af.boolean("play", true);
            // The animation is looked up only when the sheet was found. If sheetFrame() failed to
            // find it, p.sheet is null and that fault is already listed, so a second one about the
            // animation would only mislead.
            if (!hasSheet) af.fail("name", "an animation needs a sheet frame");
            else if (p.sheet && !p.animation.empty() && !p.sheet->animation(p.animation))
                af.fail("name", "no animation " + quote(p.animation) + " in sheet " + quote(p.sheet->name));
        }

        // A body in the wrong place is reported without reading its fields, so faults inside it
        // show up only once the sprite stands straight in a layer.
        if (const json* b = f.object("body", false)) {
            if (inParallax) f.fail("body", "a sprite of a parallax node cannot have a body");
            else if (place == Place::Group)
                f.fail("body", "only a sprite that lies straight in a layer can have a body (bodies share the "
                               "layer's coordinates)");
            else body(*b, f, p);
        }
        if (const json* pa = f.object("path", false)) {
            if (inParallax) f.fail("path", "a sprite of a parallax node cannot follow a path");
            else path(*pa, f, p);
        }
        if (f.has("parallaxRatio")) {
            if (!inParallax) f.fail("parallaxRatio", "only a sprite of a parallax node scrolls");
            p.parallaxRatio = f.number("parallaxRatio", 1);
        }
        if (const json* cu = f.object("custom", false)) custom(*cu, f, p);
    }

    // Resolves document, sheet and sprite in turn and stops at the first step that fails, since
    // each needs the one before. All three names are read first, so that missing ones are reported
    // together.
    void sheetFrame(const Fields& f, ObjectPlan& p) {
        const json* s = f.object("sheet", true);
        if (!s) return;
        Fields sf(c_, *s, f.object(), "sheet.");
        sf.allow({"document", "sheet", "sprite"});
        std::string docName = sf.string("document", true);
        std::string sheetName = sf.string("sheet", true);
        std::string spriteName = sf.string("sprite", true);
        if (docName.empty()) return;
        std::string full = scenes_.sceneName(docName);
        if (!checkFile(res_, sf, "document", docName, full, false)) return;
        SheetDocumentPtr doc;
        // The key is the resolved name, so two spellings that lead to the same file share one
        // entry. A null entry means the document was refused earlier; this sprite then gets a
        // short message and the full list is not repeated.
        if (auto it = docs_.find(full); it != docs_.end()) {
            doc = it->second;
            if (!doc) sf.fail("document", "the sheet document " + quote(full) + " is refused (see above)");
        } else {
            // Each document is read once per scene, and its faults listed once.
            std::vector<std::string> docErrors;
            doc = scenes_.sheetDocument(docName, &docErrors);
            // Stored even when null, because that null is how later sprites learn of the refusal.
            docs_[full] = doc;
            if (!doc) {
                sf.fail("document", "the sheet document " + quote(full) + " is refused:");
                // The document's own faults are indented beneath the line above. They go straight
                // into the list, so the kMaxErrors limit has to be kept here by hand.
                for (auto& e : docErrors)
                    if (errors_.size() < kMaxErrors) errors_.push_back("  " + e);
            }
        }
        if (!doc) return;
        if (sheetName.empty()) return;
        const Sheet* sh = doc->sheet(sheetName);
        if (!sh) {
            sf.fail("sheet", "no sheet " + quote(sheetName) + " in " + quote(full));
            return;
        }
        // p.sheet is a plain pointer obtained from this document, so the plan keeps the document
        // beside it. Both are set before the sprite name is checked, which lets sprite() still
        // check the animation when only the frame name is wrong.
        p.doc = doc;
        p.sheet = sh;
        if (spriteName.empty()) return;
        // A negative index means the sprite is not in the sheet. sheetSprite is filled only past
        // this test, and body() relies on that when it uses the index without checking it again.
        if (sh->spriteIndex(spriteName) < 0) {
            sf.fail("sprite", "no sprite " + quote(spriteName) + " in sheet " + quote(sheetName) + " of " + quote(full));
            return;
        }
        p.sheetSprite = spriteName;
    }

    // Builds the body from the fields given, with shapes that default to the sprite's drawn size.
    // Needs the scale, anchor and picture already in `p`. Faulty shapes may still end up in
    // p.body, but then run() returns false.
    void body(const json& b, const Fields& owner, ObjectPlan& p) {
        Fields f(c_, b, owner.object(), "body.");
        f.allow({"type", "shapes", "sensor", "fixedRotation", "gravityScale", "bullet", "linearDamping",
                 "angularDamping", "active", "density", "friction", "bounce"});
        BodyDef def;
        std::string type = f.string("type", true);
        if (!type.empty() && !parseBodyType(type, def.type))
            f.fail("type", "must be \"static\", \"kinematic\" or \"dynamic\"");
        def.isSensor = f.boolean("sensor", false);
        def.fixedRotation = f.boolean("fixedRotation", false);
        def.gravityScale = f.number("gravityScale", 1);
        def.isBullet = f.boolean("bullet", false);
        def.linearDamping = f.nonNegative("linearDamping", 0);
        def.angularDamping = f.nonNegative("angularDamping", 0);
        def.active = f.boolean("active", true);
        // Values on the body serve as defaults for its shapes. With density 2 on the body, a shape
        // without a density gets 2 and one that gives 0.5 keeps 0.5. What the body leaves out
        // comes from Material's own defaults.
        Material m;
        m.density = f.nonNegative("density", m.density);
        m.friction = f.nonNegative("friction", m.friction);
        m.bounce = f.nonNegative("bounce", m.bounce);

        // The size after scaling, taken from the sheet frame if one was found and from the scene
        // file's width otherwise. fabs() keeps the size positive for a mirrored sprite: width 100
        // with scaleX -2 gives 200.
        float drawnW = std::fabs(p.xScale) * (p.sheet && !p.sheetSprite.empty()
                                                   ? p.sheet->sprites[static_cast<size_t>(p.sheet->spriteIndex(p.sheetSprite))].width
                                                   : p.width);
        float drawnH = std::fabs(p.yScale) * (p.sheet && !p.sheetSprite.empty()
                                                   ? p.sheet->sprites[static_cast<size_t>(p.sheet->spriteIndex(p.sheetSprite))].height
                                                   : p.height);
        // The middle of the picture as seen from its anchor. With a drawn width of 200, anchorX
        // 0.5 gives 0, anchorX 0 gives 100 and anchorX 1 gives -100, so a default shape covers the
        // picture wherever the anchor lies.
        Vec2 boxCentre{(0.5f - p.anchorX) * drawnW, (0.5f - p.anchorY) * drawnH};

        const json* shapes = f.array("shapes", false);
        std::vector<json> list;
        // Without a shapes field the body gets one box, and the loop below fills in its size and
        // centre. The JSON library reads this list of one name and value pair as the object
        // {"type": "box"}. The same box is put in for a list that is too long, but the return
        // below comes before it is used.
        if (shapes && shapes->size() <= kMaxShapesPerBody) list.assign(shapes->begin(), shapes->end());
        else list.push_back(json{{"type", "box"}});
        if (shapes && shapes->empty()) f.fail("shapes", "needs at least one shape (or leave it out for a box)");
        if (shapes && shapes->size() > kMaxShapesPerBody) {
            f.fail("shapes", "holds " + std::to_string(shapes->size()) + " shapes; a body may have at most " +
                                 std::to_string(kMaxShapesPerBody));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            std::string pre = "body.shapes[" + std::to_string(i) + "].";
            const json& sj = list[i];
            if (!sj.is_object()) {
                c_.fail(owner.object(), "body.shapes[" + std::to_string(i) + "]", "a shape must be an object");
                continue;
            }
            // Labelled with the sprite and prefixed with the shape's index, so a message points to
            // something like body.shapes[1].radius.
            Fields sf(c_, sj, owner.object(), pre);
            ShapeDef s;
            std::string st = sf.string("type", true);
            if (st.empty()) continue;
            if (!parseShapeType(st, s.type)) {
                sf.fail("type", "must be \"circle\", \"box\", \"polygon\" or \"chain\"");
                continue;
            }
            s.material.density = sf.nonNegative("density", m.density);
            s.material.friction = sf.nonNegative("friction", m.friction);
            s.material.bounce = sf.nonNegative("bounce", m.bounce);
            s.isSensor = sf.boolean("sensor", false);
            // Taken after the material fields and before the geometry, so checkShape() below is
            // skipped only when this shape's own geometry could not be read.
            size_t before = c_.count();
            switch (s.type) {
                case ShapeDef::Type::Circle:
                    // Each case has its own list of fields because they differ by type: a radius
                    // belongs only to a circle, and polygons and chains take points in place of x
                    // and y.
                    sf.allow({"type", "radius", "x", "y", "density", "friction", "bounce", "sensor"});
                    // The default circle fits inside the picture: drawn at 200 by 80, it gets a
                    // radius of 40.
                    s.radius = sf.positive("radius", std::min(drawnW, drawnH) / 2);
                    s.offset = {sf.number("x", boxCentre.x), sf.number("y", boxCentre.y)};
                    break;
                case ShapeDef::Type::Box:
                    sf.allow({"type", "width", "height", "angle", "x", "y", "density", "friction", "bounce", "sensor"});
                    s.width = sf.positive("width", drawnW);
                    s.height = sf.positive("height", drawnH);
                    s.angle = sf.number("angle", 0);
                    s.offset = {sf.number("x", boxCentre.x), sf.number("y", boxCentre.y)};
                    break;
                case ShapeDef::Type::Polygon:
                    sf.allow({"type", "points", "density", "friction", "bounce", "sensor"});
                    sf.points("points", s.points);
                    break;
                case ShapeDef::Type::Chain:
                    sf.allow({"type", "points", "loop", "density", "friction", "bounce", "sensor"});
                    sf.points("points", s.points);
                    s.loop = sf.boolean("loop", false);
                    break;
            }
            std::string why;
            // checkShape() judges the shape as a whole, after the single fields have passed. Its
            // reason is attached to "points" where the outline comes from points, and to "type"
            // for circles and boxes.
            if (c_.count() == before && !checkShape(s, why))
                sf.fail(s.type == ShapeDef::Type::Polygon || s.type == ShapeDef::Type::Chain ? "points" : "type", why);
            def.shapes.push_back(s);
        }
        p.body = def;
    }

    void path(const json& pj, const Fields& owner, ObjectPlan& p) {
        Fields f(c_, pj, owner.object(), "path.");
        f.allow({"points", "speed", "mode", "startAtLaunch"});
        PathMovement s;
        // The count is tested only if the points could be read, so a malformed list does not also
        // bring a complaint about its length.
        if (f.points("points", s.points) && s.points.size() < 2) f.fail("points", "a path needs 2 or more points");
        s.speed = f.positive("speed", 0, true);
        // A missing mode means "once". As with a parallax direction, a value that is not a string
        // is kept out of the message about unknown words.
        std::string mode = f.has("mode") ? f.string("mode", false) : "once";
        if (mode == "once") s.mode = PathMode::Once;
        else if (mode == "loop") s.mode = PathMode::Loop;
        else if (mode == "backAndForth") s.mode = PathMode::BackAndForth;
        else if (f.has("mode") && f.raw("mode").is_string()) f.fail("mode", "must be \"once\", \"loop\" or \"backAndForth\"");
        s.startAtLaunch = f.boolean("startAtLaunch", false);
        p.path = s;
    }

    // Checks the values' types first, then has the factory make the record and lets the record
    // read them. The record reaches the plan only if all of that succeeds.
    void custom(const json& cj, const Fields& owner, ObjectPlan& p) {
        Fields f(c_, cj, owner.object(), "custom.");
        f.allow({"class", "values"});
        std::string cls = f.string("class", true);
        // Without a values field the record is still made and is handed an empty object.
        json values = json::object();
        if (const json* v = f.object("values", false)) values = *v;
        size_t before = c_.count();
        for (auto it = values.begin(); it != values.end(); ++it) {
            const json& v = it.value();
            if (v.is_number() || v.is_boolean() || v.is_string()) continue;
            // A list of names must be wrapped in an outer array: [["a", "b"]] passes, but ["a",
            // "b"] fails because its first element is a string, and so does an empty array. [[]]
            // passes as a list without names.
            bool list = v.is_array() && !v.empty() && v[0].is_array();
            if (list)
                for (const auto& e : v[0])
                    if (!e.is_string()) list = false;
            if (!list)
                f.fail("values." + it.key(),
                       "must be a number, a boolean, a string, or a list of names stored as [[\"a\", \"b\"]]");
        }
        // No record is made without a class name, after a bad value, or when the caller supplied
        // no factory. The last case adds no fault, so the plan simply has a null record.
        if (cls.empty() || c_.count() != before || !factory_) return;
        std::unique_ptr<CustomRecord> rec;
        try {
            rec = factory_(cls);
            // A factory may return null for a class; the record then stays null and no fault is
            // added here.
            if (rec) rec->setPropertiesFromDictionary(values);
        } catch (const CustomFieldError& e) {
            f.fail("values." + e.field(), e.what());
            return;
        } catch (const std::exception& e) {
            f.fail("values", std::string("the ") + quote(cls) + " record cannot read them (" + e.what() + ")");
            return;
        }
        p.record = std::move(rec);
    }

    Scenes& scenes_;
    Resources& res_;
    const CustomRecordFactory& factory_;
    Checker c_;
    std::vector<std::string>& errors_;
    // Must stay declared after errors_: members are initialised in the order of declaration, and
    // this one reads errors_.
    size_t startErrors_ = errors_.size();
    // Maps each claimed name to the JSON position where it first appeared.
    std::map<std::string, std::string> names_;
    // Sheet documents already asked for, by resolved name; null marks one that was refused.
    std::map<std::string, SheetDocumentPtr> docs_;
    size_t objectCount_ = 0;
    bool tooManyObjects_ = false;
};

}  // namespace

// Makes a new planner for each call, so names, documents and counts do not carry over from one
// scene to the next. The planner keeps references to the arguments, which is fine because it ends
// with this call.
bool planScene(Scenes& scenes, const std::string& file, const std::string& text, const CustomRecordFactory& factory,
               float contentW, float contentH, ScenePlan& plan, std::vector<std::string>& errors) {
    ScenePlanner planner(scenes, file, factory, errors);
    return planner.run(text, contentW, contentH, plan);
}

}  // namespace eng
