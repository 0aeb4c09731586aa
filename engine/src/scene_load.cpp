// Checking scene files and sprite sheet documents. Every fault names the file,
// the object and the field; a file with any fault yields no plan at all.
#include <cmath>
#include <map>
#include <set>

#include "engine/resources.hpp"
#include "scene_plan.hpp"

namespace eng {

using nlohmann::json;

namespace {

// Upper limit on the shared error list. Once the list holds 50 entries further faults are dropped,
// so count() stops growing there. Sheet document faults copied into a scene's list respect the
// same limit.
constexpr size_t kMaxErrors = 50;

// Puts names and values from the files in single quotes, so that spaces in a name can be seen in a
// message.
std::string quote(const std::string& s) { return "'" + s + "'"; }

// Words the JSON type with its article, because callers append it to texts such as "must be a
// number, not ". Whatever fails the tests above the last line is reported as an object.
std::string typeName(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    return "an object";
}

// Collects the faults of one file.
class Checker {
public:
    // Keeps a reference to the caller's list, so the list must outlive the checker. The head, for
    // example "Scene 'level1'", starts each line that fail() writes.
    Checker(std::string head, std::vector<std::string>& errors) : head_(std::move(head)), errors_(errors) {}
    // Joins head, object, field and problem with colons and leaves out empty parts. With head
    // "Scene 'a'", object "layers[0]" and field "name" the line reads: Scene 'a': layers[0]: field
    // 'name': missing. Faults of the whole file pass both object and field as empty.
    void fail(const std::string& object, const std::string& field, const std::string& problem) {
        if (errors_.size() >= kMaxErrors) return;
        std::string line = head_;
        if (!object.empty()) line += ": " + object;
        if (!field.empty()) line += ": field " + quote(field);
        errors_.push_back(line + ": " + problem);
    }
    // Used as a marker: a caller notes the count, runs some checks and compares afterwards to
    // learn whether they found a fault.
    size_t count() const { return errors_.size(); }

private:
    std::string head_;
    std::vector<std::string>& errors_;
};

// The fields of one JSON object, read with defaults; wrong types are faults.
class Fields {
public:
    // Holds references to the checker and to the JSON object, so both must outlive this reader.
    // The prefix goes before field names in messages: with "body." the key "type" is reported as
    // body.type, while the object stays the owning sprite.
    Fields(Checker& c, const json& o, std::string object, std::string prefix = "")
        : c_(c), o_(o), object_(std::move(object)), prefix_(std::move(prefix)) {}

    const std::string& object() const { return object_; }
    // A reader starts out labelled with its position, such as layers[0].objects[2]. Once the name
    // has been read, callers swap in a label like sprite 'coin', so later messages are easier to
    // trace.
    void rename(std::string object) { object_ = std::move(object); }
    std::string field(const std::string& k) const { return prefix_ + k; }
    void fail(const std::string& k, const std::string& problem) const { c_.fail(object_, field(k), problem); }
    // A key whose value is null counts as present. Writing "x": null is therefore a type fault and
    // not a way to ask for the default.
    bool has(const std::string& k) const { return o_.contains(k); }
    // at() throws when the key is missing, so call this after has() has returned true.
    const json& raw(const std::string& k) const { return o_.at(k); }

    // Reports each key that is not in the list, which catches misspelled optional fields that
    // would otherwise silently keep their default. A new field must be added to the caller's list
    // as well as read.
    void allow(std::initializer_list<const char*> keys) const {
        std::set<std::string> ok(keys.begin(), keys.end());
        for (auto it = o_.begin(); it != o_.end(); ++it)
            if (!ok.count(it.key())) fail(it.key(), "unknown field");
    }

    // On a fault this records it and returns the default, so checking goes on and one run can list
    // several faults. The default itself is not tested, and a caller can't tell from the result
    // whether the field was missing or wrong.
    float number(const std::string& k, float def) const {
        if (!has(k)) return def;
        const json& v = o_.at(k);
        if (!v.is_number()) {
            fail(k, "must be a number, not " + typeName(v));
            return def;
        }
        double d = v.get<double>();
        // The range is tested on the double, before narrowing to float, so values beyond 1e9 in
        // either direction are refused.
        if (!std::isfinite(d) || std::fabs(d) > 1e9) {
            fail(k, "must be a finite number of reasonable size");
            return def;
        }
        return static_cast<float>(d);
    }
    // A missing field is a fault just when `required` is set; otherwise the default comes back as
    // it is, even if it is 0.
    float positive(const std::string& k, float def, bool required = false) const {
        if (required && !has(k)) {
            fail(k, "missing");
            return def;
        }
        float v = number(k, def);
        // The guard limits the test to numbers that were really given, so a missing field or a
        // wrong type gets no second message. The test sees the narrowed float: 1e-60 becomes 0 and
        // is refused.
        if (has(k) && raw(k).is_number() && !(v > 0)) fail(k, "must be above 0");
        return v;
    }
    float nonNegative(const std::string& k, float def) const {
        float v = number(k, def);
        if (has(k) && raw(k).is_number() && v < 0) fail(k, "must be 0 or more");
        return v;
    }
    // Both ends are allowed, so 0 and 1 pass. As in the readers above, the value is returned even
    // after a range fault; the recorded fault is what refuses the file.
    float unit(const std::string& k, float def) const {
        float v = number(k, def);
        if (has(k) && raw(k).is_number() && (v < 0 || v > 1)) fail(k, "must lie between 0 and 1");
        return v;
    }
    // The JSON library stores 2.0 as a floating-point number, so it is refused where 2 is
    // accepted. The long long comparison comes before the cast, which keeps the cast to int within
    // range.
    int integer(const std::string& k, int def) const {
        if (!has(k)) return def;
        const json& v = o_.at(k);
        if (!v.is_number_integer() || v.get<long long>() < -2147483647LL || v.get<long long>() > 2147483647LL) {
            fail(k, "must be a whole number");
            return def;
        }
        return static_cast<int>(v.get<long long>());
    }
    bool boolean(const std::string& k, bool def) const {
        if (!has(k)) return def;
        const json& v = o_.at(k);
        if (!v.is_boolean()) {
            fail(k, "must be true or false, not " + typeName(v));
            return def;
        }
        return v.get<bool>();
    }
    // Returns an empty string for a missing field and for a wrong type, so callers treat empty as
    // "no usable value" and skip the checks that depend on it. An empty string in the file is a
    // fault just for required fields.
    std::string string(const std::string& k, bool required) const {
        if (!has(k)) {
            if (required) fail(k, "missing");
            return "";
        }
        const json& v = o_.at(k);
        if (!v.is_string()) {
            fail(k, "must be a string, not " + typeName(v));
            return "";
        }
        std::string s = v.get<std::string>();
        if (required && s.empty()) fail(k, "must not be empty");
        return s;
    }
    // Returns a pointer into the parsed document, not a copy, so it is valid as long as that
    // document lives. Null means missing or not an array; a fault has been recorded unless the
    // field was optional and absent.
    const json* array(const std::string& k, bool required) const {
        if (!has(k)) {
            if (required) fail(k, "missing");
            return nullptr;
        }
        const json& v = o_.at(k);
        if (!v.is_array()) {
            fail(k, "must be an array, not " + typeName(v));
            return nullptr;
        }
        return &v;
    }
    // Follows the same contract as array(): a pointer into the document, or null when there is
    // nothing usable to read.
    const json* object(const std::string& k, bool required) const {
        if (!has(k)) {
            if (required) fail(k, "missing");
            return nullptr;
        }
        const json& v = o_.at(k);
        if (!v.is_object()) {
            fail(k, "must be an object, not " + typeName(v));
            return nullptr;
        }
        return &v;
    }
    // An array of `n` numbers (or between nMin and nMax).
    bool numbers(const std::string& k, size_t nMin, size_t nMax, std::vector<float>& out) const {
        // The array is read as optional, so a missing key returns false without a message. Callers
        // that need the field test has() first and report it themselves.
        const json* a = array(k, false);
        if (!a) return false;
        if (a->size() < nMin || a->size() > nMax) {
            fail(k, nMin == nMax ? "needs " + std::to_string(nMin) + " numbers"
                                 : "needs " + std::to_string(nMin) + " to " + std::to_string(nMax) + " numbers");
            return false;
        }
        // Cleared after the size check, so a true result means `out` holds just this array, with
        // between nMin and nMax values. After a false result its content must not be used.
        out.clear();
        for (const auto& v : *a) {
            if (!v.is_number() || !std::isfinite(v.get<double>())) {
                fail(k, "must hold numbers only");
                return false;
            }
            out.push_back(v.get<float>());
        }
        return true;
    }
    // An array of [x, y] pairs.
    bool points(const std::string& k, std::vector<Vec2>& out) const {
        // Unlike numbers(), this treats a missing array as a fault. An empty array gives true and
        // no points; minimum counts are left to the caller, as in path(), or to checkShape().
        const json* a = array(k, true);
        if (!a) return false;
        out.clear();
        for (size_t i = 0; i < a->size(); ++i) {
            const json& p = (*a)[i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>())) {
                // The index goes into the field name, so the fourth pair is reported as points[3].
                // Reading stops at the first bad pair.
                fail(k + "[" + std::to_string(i) + "]", "must be a pair of numbers [x, y]");
                return false;
            }
            out.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        return true;
    }

private:
    Checker& c_;
    const json& o_;
    std::string object_, prefix_;
};

// Does a resource name stay inside the folder, and is there a file (or an image
// variant) by that name?
enum class FileState { Ok, Outside, Missing };

FileState fileState(Resources& res, const std::string& full, bool image) {
    // The folder test comes first, so a name that leads outside is reported as such and is not
    // looked up at all.
    if (!res.resolve(full)) return FileState::Outside;
    if (image) {
        // For an image, the name picked by variantFor() is the one that must resolve and exist,
        // because the file on disk may be a scaled variant of the plain name.
        auto v = res.variantFor(full);
        if (!res.resolve(v.first) || !res.exists(v.first)) return FileState::Missing;
        return FileState::Ok;
    }
    return res.exists(full) ? FileState::Ok : FileState::Missing;
}

// Turns the file state into a fault on field `key`. `given` is the name as written in the document
// and `full` the name looked up, so the "no file" message shows where the search went. True means
// the caller may store `full`.
bool checkFile(Resources& res, const Fields& f, const std::string& key, const std::string& given,
               const std::string& full, bool image) {
    switch (fileState(res, full, image)) {
        case FileState::Ok: return true;
        case FileState::Outside: f.fail(key, quote(given) + " lies outside the resource folder"); return false;
        case FileState::Missing: f.fail(key, "no file " + quote(full)); return false;
    }
    return false;
}

// ---------------------------------------------------------------- scenes

class ScenePlanner {
public:
    // The checker and this class write to the same error list. The scenes object, the factory and
    // the list are held by reference and must live as long as the planner.
    ScenePlanner(Scenes& scenes, const std::string& file, const CustomRecordFactory& factory,
                 std::vector<std::string>& errors)
        : scenes_(scenes), res_(scenes.resources()), factory_(factory), c_("Scene " + quote(file), errors),
          errors_(errors) {}

    // Fills `plan` while checking and returns true when no fault was added. After false the plan
    // may be partly filled and must be dropped. Names and sheet documents pile up in members, so
    // use a fresh planner for each file.
    bool run(const std::string& text, float contentW, float contentH, ScenePlan& plan) {
        json root;
        try {
            // The parser reports bad syntax by throwing. Catching it here turns it into an
            // ordinary fault, and nothing further can be checked without a tree.
            root = json::parse(text);
        } catch (const json::exception& e) {
            c_.fail("", "", std::string("not valid JSON (") + e.what() + ")");
            return false;
        }
        if (!root.is_object()) {
            c_.fail("", "", "the file must hold one JSON object, not " + typeName(root));
            return false;
        }
        Fields top(c_, root, "the scene");
        top.allow({"version", "background", "layers"});
        // A missing version passes as 1. A version of the wrong type makes integer() return the
        // default 1, so it yields one message and not two.
        if (top.has("version") && top.integer("version", 1) != 1) top.fail("version", "only version 1 is known");

        // The background covers the content area unless the file gives a rect, so these values are
        // set before the background is read.
        plan.bgW = contentW;
        plan.bgH = contentH;
        if (const json* bg = top.object("background", false)) {
            Fields b(c_, *bg, "the background", "background.");
            b.allow({"color", "rect"});
            std::vector<float> col;
            // Presence is tested here because numbers() stays silent about a missing key.
            if (!b.has("color")) b.fail("color", "missing");
            else if (b.numbers("color", 3, 4, col)) {
                for (float v : col)
                    if (v < 0 || v > 1) b.fail("color", "colour parts must lie between 0 and 1");
                // Three parts mean an opaque colour: [1, 0.5, 0] is stored with alpha 1. The size
                // check in numbers() guarantees that col[0] to col[2] exist.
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
        if (layers) {
            for (size_t i = 0; i < layers->size(); ++i) {
                std::string where = "layers[" + std::to_string(i) + "]";
                const json& l = (*layers)[i];
                // A bad layer is reported and skipped, so the layers after it are still checked in
                // the same run.
                if (!l.is_object()) {
                    c_.fail(where, "", "a layer must be an object, not " + typeName(l));
                    continue;
                }
                LayerPlan lp;
                Fields f(c_, l, where);
                // The name is read before the other fields so that their faults can carry it.
                // Without a usable name the label stays layers[i].
                lp.name = f.string("name", true);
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
        // Compares with the count taken at construction, so entries the caller already had in the
        // list do not count against this file.
        return c_.count() == startErrors_;
    }

private:
    // Layers and objects at any depth share one set of names, so a sprite can't take the name of a
    // layer. emplace() leaves the first entry in place when the name is taken, so the message
    // tells where it was first used.
    void claim(const std::string& name, const Fields& f, const std::string& where) {
        auto [it, fresh] = names_.emplace(name, where);
        if (!fresh) f.fail("name", "the unique name " + quote(name) + " is already used by " + it->second);
    }

    // Where an object stands: bodies belong only to sprites straight in a layer,
    // so that every body shares the layer's coordinates.
    enum class Place { Layer, Group, Parallax };

    // Checks an array of objects and appends their plans in file order. It calls group() and
    // parallax(), which call back here for their children. Groups may hold groups and parallax
    // nodes; inside a parallax node sprites alone are accepted, so the nesting ends there.
    void objects(const json& arr, const std::string& where, Place place, std::vector<ObjectPlan>& out) {
        const bool inParallax = place == Place::Parallax;
        for (size_t i = 0; i < arr.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            const json& o = arr[i];
            if (!o.is_object()) {
                c_.fail(at, "", "an object must be a JSON object, not " + typeName(o));
                continue;
            }
            // An object without a type is a sprite. A type that is not a string becomes "?", which
            // matches no branch below and so ends in the type fault.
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
            out.push_back(std::move(p));
        }
    }

    // Name and the transform every object has.
    void common(Fields& f, const std::string& kind, const std::string& at, ObjectPlan& p) {
        p.name = f.string("name", true);
        // Naming and claiming are skipped for an empty name, which string() has already reported.
        // Otherwise nameless objects would also clash with each other.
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

    // A group has no picture of its own: it takes the shared fields and hands its children to
    // objects() as Place::Group, which rules out bodies for sprites inside it.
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
        // common() also reads rotation, scaleX and scaleY, but they are missing from this list, so
        // giving one on a parallax node is reported as an unknown field.
        f.allow({"type", "name", "x", "y", "alpha", "visible", "speed", "direction", "wrap", "paused", "objects"});
        // Speed carries no sign. The way of travel is kept apart in `direction`, -1 for left and 1
        // for right.
        p.speed = f.nonNegative("speed", 0);
        std::string dir = f.has("direction") ? f.string("direction", false) : "left";
        if (dir == "left") p.direction = -1;
        else if (dir == "right") p.direction = 1;
        else if (f.has("direction") && f.raw("direction").is_string()) f.fail("direction", "must be \"left\" or \"right\"");
        std::vector<float> w;
        if (!f.has("wrap")) f.fail("wrap", "missing");
        else if (f.numbers("wrap", 2, 2, w)) {
            // wrapTo must lie strictly above wrapFrom, so the wrap range can't be empty or
            // reversed. [0, 960] passes and [960, 960] is refused.
            if (!(w[1] > w[0])) f.fail("wrap", "the second number must be above the first");
            p.wrapFrom = w[0];
            p.wrapTo = w[1];
        }
        p.paused = f.boolean("paused", false);
        if (const json* objs = f.array("objects", false)) objects(*objs, at + ".objects", Place::Parallax, p.children);
    }

    // The order of steps matters: the anchor, the scale and the image or sheet frame are read
    // before the body, because default shapes are worked out from them, and the sheet is settled
    // before the animation is looked up in it.
    void sprite(const json& o, const std::string& at, Place place, ObjectPlan& p) {
        const bool inParallax = place == Place::Parallax;
        p.kind = ObjectPlan::Kind::Sprite;
        Fields f(c_, o, at);
        common(f, "sprite", at, p);
        // One list serves sprites in any place. Whether body, path and parallaxRatio fit the place
        // is checked further down, which gives a clearer message than "unknown field".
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
        // Equal flags mean both or neither was given, and exactly one is wanted. With both, the
        // fault is put on "sheet"; with neither, on "image".
        if (hasImage == hasSheet) {
            f.fail(hasImage ? "sheet" : "image", hasImage ? "give an image or a sheet frame, not both"
                                                          : "missing: give an image file or a sheet frame");
        } else if (hasImage) {
            std::string img = f.string("image", true);
            if (!img.empty()) {
                std::string full = scenes_.imageName(img);
                // The image is stored under its full name, and just when a file for it was found.
                if (checkFile(res_, f, "image", img, full, true)) p.image = full;
            }
            // An image needs its drawn size in the file. The 0 passed as default stands in after a
            // fault and is not itself reported as too small.
            p.width = f.positive("width", 0, true);
            p.height = f.positive("height", 0, true);
        } else {
            // Just one message is given even when both fields are present; width is named first.
            if (f.has("width") || f.has("height"))
                f.fail(f.has("width") ? "width" : "height", "a sheet frame takes its size from the sheet document");
            sheetFrame(f, p);
        }

        if (const json* a = f.object("animation", false)) {
            Fields af(c_, *a, f.object(), "animation.");
            af.allow({"name", "play"});
            p.animation = af.string("name", true);
            p.playOnLoad = af.boolean("play", true);
            // The lookup is skipped while p.sheet is null, since sheetFrame() has already reported
            // why. Otherwise a refused document would add a misleading animation fault for each
            // sprite that uses it.
            if (!hasSheet) af.fail("name", "an animation needs a sheet frame");
            else if (p.sheet && !p.animation.empty() && !p.sheet->animation(p.animation))
                af.fail("name", "no animation " + quote(p.animation) + " in sheet " + quote(p.sheet->name));
        }

        if (const json* b = f.object("body", false)) {
            // Bodies are limited to Place::Layer. The two refused places get different texts,
            // because in a group the sprite could be moved up into the layer.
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

    // Finds document, sheet and sprite in turn and stops at the first one that fails. What was
    // found so far stays in the plan, so later checks can still use it.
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
        // The cache is keyed by the full name and also stores null for a refused document. A later
        // sprite that uses the same document gets one short line instead of the whole list of
        // faults again.
        if (auto it = docs_.find(full); it != docs_.end()) {
            doc = it->second;
            if (!doc) sf.fail("document", "the sheet document " + quote(full) + " is refused (see above)");
        } else {
            // Each document is read once per scene, and its faults listed once.
            std::vector<std::string> docErrors;
            doc = scenes_.sheetDocument(docName, &docErrors);
            docs_[full] = doc;
            if (!doc) {
                sf.fail("document", "the sheet document " + quote(full) + " is refused:");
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
        // p.sheet points to a sheet of the document, so the document is kept beside it in the
        // plan. Both are set before the sprite name is checked, which lets sprite() check the
        // animation even if the frame name is wrong.
        p.doc = doc;
        p.sheet = sh;
        if (spriteName.empty()) return;
        if (sh->spriteIndex(spriteName) < 0) {
            sf.fail("sprite", "no sprite " + quote(spriteName) + " in sheet " + quote(sheetName) + " of " + quote(full));
            return;
        }
        // Set just after the name was found in the sheet. body() relies on this when it uses
        // spriteIndex() as an index without testing it.
        p.sheetSprite = spriteName;
    }

    // Builds the body definition from the sprite's plan, which must already hold scale, anchor and
    // size. Faults are labelled with the owning sprite and the prefix "body.".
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
        // The body's material serves as the default for its shapes. With friction 0.8 on the body,
        // a shape without the field gets 0.8, and a shape that gives 0.2 keeps 0.2.
        Material m;
        m.density = f.nonNegative("density", m.density);
        m.friction = f.nonNegative("friction", m.friction);
        m.bounce = f.nonNegative("bounce", m.bounce);

        // Size as drawn: the sheet frame's size if a frame was found, otherwise the sprite's own,
        // times the scale. A negative scale would give a negative size, hence fabs: 64 wide at
        // scale -2 counts as 128.
        float drawnW = std::fabs(p.xScale) * (p.sheet && !p.sheetSprite.empty()
                                                   ? p.sheet->sprites[static_cast<size_t>(p.sheet->spriteIndex(p.sheetSprite))].width
                                                   : p.width);
        float drawnH = std::fabs(p.yScale) * (p.sheet && !p.sheetSprite.empty()
                                                   ? p.sheet->sprites[static_cast<size_t>(p.sheet->spriteIndex(p.sheetSprite))].height
                                                   : p.height);
        // Offset from the anchor to the middle of the drawn picture, used as the default shape
        // position. With width 100, anchor 0 gives 50, anchor 0.5 gives 0 and anchor 1 gives -50.
        Vec2 boxCentre{(0.5f - p.anchorX) * drawnW, (0.5f - p.anchorY) * drawnH};

        const json* shapes = f.array("shapes", false);
        // Without a shapes array a single box entry is made up. It runs through the same loop as
        // written shapes and so takes its size and position from the drawn sprite.
        std::vector<json> list;
        if (shapes) list.assign(shapes->begin(), shapes->end());
        else list.push_back(json{{"type", "box"}});
        if (shapes && shapes->empty()) f.fail("shapes", "needs at least one shape (or leave it out for a box)");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string pre = "body.shapes[" + std::to_string(i) + "].";
            const json& sj = list[i];
            if (!sj.is_object()) {
                // There is no object to read fields from here, so the fault goes straight to the
                // checker with the shape's full path as the field.
                c_.fail(owner.object(), "body.shapes[" + std::to_string(i) + "]", "a shape must be an object");
                continue;
            }
            Fields sf(c_, sj, owner.object(), pre);
            ShapeDef s;
            std::string st = sf.string("type", true);
            // An empty type was already reported by string(). Without a known type the fields that
            // belong to the shape can't be told, so the shape is skipped.
            if (st.empty()) continue;
            if (!parseShapeType(st, s.type)) {
                sf.fail("type", "must be \"circle\", \"box\", \"polygon\" or \"chain\"");
                continue;
            }
            s.material.density = sf.nonNegative("density", m.density);
            s.material.friction = sf.nonNegative("friction", m.friction);
            s.material.bounce = sf.nonNegative("bounce", m.bounce);
            s.isSensor = sf.boolean("sensor", false);
            size_t before = c_.count();
            switch (s.type) {
                case ShapeDef::Type::Circle:
                    sf.allow({"type", "radius", "x", "y", "density", "friction", "bounce", "sensor"});
                    // The default circle fits inside the picture: drawn at 80 by 40, its radius is
                    // 20.
                    s.radius = sf.positive("radius", std::min(drawnW, drawnH) / 2);
                    // A given x or y replaces the default centre and is not added to it. Each axis
                    // falls back on its own, so a shape may set x and keep the centred y.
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
                    // The points are stored as written; neither the anchor nor the drawn size is
                    // applied to them. The result of points() can be ignored because a failure
                    // shows up in the count.
                    sf.points("points", s.points);
                    break;
                case ShapeDef::Type::Chain:
                    sf.allow({"type", "points", "loop", "density", "friction", "bounce", "sensor"});
                    sf.points("points", s.points);
                    s.loop = sf.boolean("loop", false);
                    break;
            }
            std::string why;
            // checkShape() judges the finished shape as a whole and explains itself in `why`. The
            // fault is put on "points" for shapes made of points and on "type" for the others.
            if (c_.count() == before && !checkShape(s, why))
                sf.fail(s.type == ShapeDef::Type::Polygon || s.type == ShapeDef::Type::Chain ? "points" : "type", why);
            def.shapes.push_back(s);
        }
        p.body = def;
    }

    void path(const json& pj, const Fields& owner, ObjectPlan& p) {
        Fields f(c_, pj, owner.object(), "path.");
        f.allow({"points", "speed", "mode", "startAtLaunch"});
        PathSpec s;
        // The count is tested just when the points were read without fault, so a bad pair does not
        // also bring up "needs 2 or more points".
        if (f.points("points", s.points) && s.points.size() < 2) f.fail("points", "a path needs 2 or more points");
        // Speed has no usable default: it must be given and be above 0.
        s.speed = f.positive("speed", 0, true);
        // A path without a mode runs as "once". A mode of the wrong type gives an empty string
        // here, and the last branch then leaves it at the one fault already recorded.
        std::string mode = f.has("mode") ? f.string("mode", false) : "once";
        if (mode == "once") s.mode = PathMode::Once;
        else if (mode == "loop") s.mode = PathMode::Loop;
        else if (mode == "backAndForth") s.mode = PathMode::BackAndForth;
        else if (f.has("mode") && f.raw("mode").is_string()) f.fail("mode", "must be \"once\", \"loop\" or \"backAndForth\"");
        s.startAtLaunch = f.boolean("startAtLaunch", false);
        p.path = s;
    }

    // Checks that the values have a form a record can take, then lets the factory build the record
    // and fill it. The record is stored after both steps went through without an exception.
    void custom(const json& cj, const Fields& owner, ObjectPlan& p) {
        Fields f(c_, cj, owner.object(), "custom.");
        f.allow({"class", "values"});
        std::string cls = f.string("class", true);
        // Without "values" the record is still given an empty object, so
        // setPropertiesFromDictionary() is called in either case.
        json values = json::object();
        if (const json* v = f.object("values", false)) values = *v;
        size_t before = c_.count();
        for (auto it = values.begin(); it != values.end(); ++it) {
            const json& v = it.value();
            if (v.is_number() || v.is_boolean() || v.is_string()) continue;
            // A list of names is wrapped in an outer array: [["a", "b"]] passes, while ["a", "b"]
            // is refused because its first element is not itself an array.
            bool list = v.is_array() && !v.empty() && v[0].is_array();
            if (list)
                for (const auto& e : v[0])
                    if (!e.is_string()) list = false;
            if (!list)
                f.fail("values." + it.key(),
                       "must be a number, a boolean, a string, or a list of names stored as [[\"a\", \"b\"]]");
        }
        // The record is not built from values that were just refused. Without a factory the class
        // and values are still checked, and the plan simply carries no record.
        if (cls.empty() || c_.count() != before || !factory_) return;
        std::unique_ptr<CustomRecord> rec;
        try {
            rec = factory_(cls);
            // The factory may return an empty pointer. That is not treated as a fault; p.record
            // then stays empty.
            if (rec) rec->setPropertiesFromDictionary(values);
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
    // Must stay declared after errors_: members are initialised in declaration order, and this one
    // reads the list's size through that reference.
    size_t startErrors_ = errors_.size();
    // Maps each claimed name to the place of its first use, for the message in claim().
    std::map<std::string, std::string> names_;
    // Sheet documents already asked for in this scene, by full name. A null entry means the
    // document was refused.
    std::map<std::string, SheetDocumentPtr> docs_;
};

}  // namespace

// Creates a planner for this one call, so names and cached documents don't carry over between
// scenes. Faults are appended to `errors`, and the plan is to be used just when the result is
// true.
bool planScene(Scenes& scenes, const std::string& file, const std::string& text, const CustomRecordFactory& factory,
               float contentW, float contentH, ScenePlan& plan, std::vector<std::string>& errors) {
    ScenePlanner planner(scenes, file, factory, errors);
    return planner.run(text, contentW, contentH, plan);
}

// ---------------------------------------------------------------- sheet documents

bool planSheetDocument(Scenes& scenes, const std::string& file, const std::string& text, SheetDocument& doc,
                       std::vector<std::string>& errors) {
    Checker c("Sheet document " + quote(file), errors);
    // Baseline for the result at the end, so entries already in the caller's list don't make this
    // document fail.
    size_t start = errors.size();
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        c.fail("", "", std::string("not valid JSON (") + e.what() + ")");
        return false;
    }
    if (!root.is_object()) {
        c.fail("", "", "the file must hold one JSON object, not " + typeName(root));
        return false;
    }
    Resources& res = scenes.resources();
    doc.file = file;
    Fields top(c, root, "the document");
    top.allow({"version", "sheets"});
    if (top.has("version") && top.integer("version", 1) != 1) top.fail("version", "only version 1 is known");
    const json* sheets = top.array("sheets", true);
    // No second message is needed, since array() has recorded the fault for a missing or wrong
    // field.
    if (!sheets) return false;
    if (sheets->empty()) top.fail("sheets", "needs at least one sheet");
    // Sheet names must be unique within the document. This is separate from the names of scene
    // objects, which claim() tracks.
    std::set<std::string> sheetNames;
    for (size_t si = 0; si < sheets->size(); ++si) {
        std::string at = "sheets[" + std::to_string(si) + "]";
        const json& sj = (*sheets)[si];
        if (!sj.is_object()) {
            c.fail(at, "", "a sheet must be an object");
            continue;
        }
        // Within a sheet the order is fixed: the image first, because the sprite rects are checked
        // against its size, then the sprites, because animation frames refer to them by name or
        // number.
        Sheet sh;
        Fields f(c, sj, at);
        sh.name = f.string("name", true);
        if (!sh.name.empty()) {
            f.rename("sheet " + quote(sh.name));
            if (!sheetNames.insert(sh.name).second) f.fail("name", "another sheet has the name " + quote(sh.name));
        }
        f.allow({"name", "image", "sprites", "animations"});
        std::string img = f.string("image", true);
        if (!img.empty()) {
            sh.image = scenes.imageName(img);
            if (checkFile(res, f, "image", img, sh.image, true)) {
                sh.data = res.image(sh.image);
                // A placeholder picture counts as a failed load. The data is then dropped, which
                // switches off the bounds test for the rects, since a placeholder's size says
                // nothing about the real image.
                if (!sh.data || sh.data->placeholder) {
                    f.fail("image", quote(sh.image) + " cannot be decoded");
                    sh.data.reset();
                }
            }
        }
        if (const json* sprites = f.array("sprites", true)) {
            if (sprites->empty()) f.fail("sprites", "needs at least one sprite");
            for (size_t i = 0; i < sprites->size(); ++i) {
                // The label starts from the sheet's own label, which by now holds its name if it
                // has one, for example: sheet 'items': sprites[3].
                std::string sat = f.object() + ": sprites[" + std::to_string(i) + "]";
                const json& pj = (*sprites)[i];
                if (!pj.is_object()) {
                    c.fail(sat, "", "a sprite must be an object");
                    continue;
                }
                Fields pf(c, pj, sat);
                SheetSprite s;
                s.name = pf.string("name", true);
                if (!s.name.empty()) {
                    pf.rename("sprite " + quote(s.name) + " of " + f.object());
                    // The sprite is not in the sheet yet, so this finds earlier ones with the same
                    // name. The fault therefore lands on the later of the two.
                    if (sh.spriteIndex(s.name) >= 0) pf.fail("name", "another sprite of the sheet has this name");
                }
                pf.allow({"name", "rect", "size"});
                std::vector<float> r;
                if (!pf.has("rect")) pf.fail("rect", "missing");
                else if (pf.numbers("rect", 4, 4, r)) {
                    bool whole = true;
                    for (float v : r)
                        if (v != std::floor(v)) whole = false;
                    if (!whole) pf.fail("rect", "must hold whole pixels");
                    else if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0)
                        pf.fail("rect", "needs x, y of 0 or more and a width and height above 0");
                    else {
                        s.x = static_cast<int>(r[0]);
                        s.y = static_cast<int>(r[1]);
                        s.w = static_cast<int>(r[2]);
                        s.h = static_cast<int>(r[3]);
                        if (sh.data) {
                            // Rects are written for the plain-size image, while the loaded file
                            // may be a scaled variant, so the rect is scaled up before the
                            // comparison. With scale 2 and a file 200 pixels wide, a right edge of
                            // 101 gives 202 and just passes the limit of 200 + 2; 102 gives 204
                            // and fails.
                            float vs = sh.data->variantScale;
                            // A pixel of slack for variants whose size was rounded.
                            if ((r[0] + r[2]) * vs > static_cast<float>(sh.data->pixelW) + vs ||
                                (r[1] + r[3]) * vs > static_cast<float>(sh.data->pixelH) + vs)
                                pf.fail("rect", "reaches outside the sheet image (" +
                                                    std::to_string(static_cast<int>(static_cast<float>(sh.data->pixelW) / vs)) +
                                                    " x " +
                                                    std::to_string(static_cast<int>(static_cast<float>(sh.data->pixelH) / vs)) +
                                                    " at plain size)");
                        }
                    }
                }
                // The drawn size defaults to the rect's size in plain pixels. An optional "size"
                // replaces it without changing which part of the image is used.
                s.width = static_cast<float>(s.w);
                s.height = static_cast<float>(s.h);
                std::vector<float> sz;
                if (pf.has("size") && pf.numbers("size", 2, 2, sz)) {
                    if (sz[0] <= 0 || sz[1] <= 0) pf.fail("size", "width and height must be above 0");
                    s.width = sz[0];
                    s.height = sz[1];
                }
                // A sprite with a faulty field is stored all the same, so animation frames that
                // refer to it don't bring up a second, misleading fault.
                sh.sprites.push_back(s);
            }
        }
        if (const json* anims = f.array("animations", false)) {
            for (size_t i = 0; i < anims->size(); ++i) {
                std::string aat = f.object() + ": animations[" + std::to_string(i) + "]";
                const json& aj = (*anims)[i];
                if (!aj.is_object()) {
                    c.fail(aat, "", "an animation must be an object");
                    continue;
                }
                Fields af(c, aj, aat);
                SheetAnimation a;
                a.name = af.string("name", true);
                if (!a.name.empty()) {
                    af.rename("animation " + quote(a.name) + " of " + f.object());
                    // As with sprites, the animation is added to the sheet at the end of the loop,
                    // so this finds earlier ones and blames the later duplicate.
                    if (sh.animation(a.name)) af.fail("name", "another animation of the sheet has this name");
                }
                af.allow({"name", "frameMs", "loop", "frames"});
                // The frame time must be given. The 100 merely fills the field after a fault, so
                // checking can go on.
                a.frameMs = af.positive("frameMs", 100, true);
                if (af.has("loop")) {
                    // Stored as a count in which 0 means without end: "forever" gives 0, "once"
                    // gives 1 and a whole number from 1 to 1000000 is kept as it is. A written 0
                    // is refused, and without the field SheetAnimation's own default stays.
                    const json& l = af.raw("loop");
                    if (l.is_string() && l.get<std::string>() == "forever") a.loops = 0;
                    else if (l.is_string() && l.get<std::string>() == "once") a.loops = 1;
                    else if (l.is_number_integer() && l.get<long long>() >= 1 && l.get<long long>() <= 1000000)
                        a.loops = static_cast<int>(l.get<long long>());
                    else af.fail("loop", "must be \"forever\", \"once\" or a count of 1 or more");
                }
                if (const json* frames = af.array("frames", true)) {
                    if (frames->empty()) af.fail("frames", "needs at least one frame");
                    for (size_t k = 0; k < frames->size(); ++k) {
                        std::string fk = "frames[" + std::to_string(k) + "]";
                        // A frame is either a bare sprite reference or an object with "sprite" and
                        // an optional "userInfo". For the object form `ref` is moved to the inner
                        // value and the field name grows to frames[2].sprite, so the code below
                        // handles both forms alike.
                        const json* ref = &(*frames)[k];
                        SheetFrame fr;
                        if (ref->is_object()) {
                            Fields ff(c, *ref, af.object(), fk + ".");
                            ff.allow({"sprite", "userInfo"});
                            if (const json* ui = ff.object("userInfo", false)) fr.userInfo = *ui;
                            if (!ref->contains("sprite")) {
                                ff.fail("sprite", "missing");
                                // Skips this frame alone; the remaining frames are still checked.
                                continue;
                            }
                            ref = &ref->at("sprite");
                            fk += ".sprite";
                        }
                        if (ref->is_string()) {
                            // Looks through this sheet's sprites alone, so a frame can't refer to
                            // a sprite of another sheet in the document.
                            int idx = sh.spriteIndex(ref->get<std::string>());
                            if (idx < 0) {
                                af.fail(fk, "no sprite " + quote(ref->get<std::string>()) + " in the sheet");
                                continue;
                            }
                            fr.sprite = idx;
                        } else if (ref->is_number_integer()) {
                            long long n = ref->get<long long>();
                            // Numbers in the file start at 1. In a sheet of 12 sprites 1 to 12 are
                            // accepted, and 0 and 13 are refused. The test is done in long long,
                            // so the later cast to int works on a value already known to be in
                            // range.
                            if (n < 1 || n > static_cast<long long>(sh.sprites.size())) {
                                af.fail(fk, "sprite number " + std::to_string(n) + " is not between 1 and " +
                                                std::to_string(sh.sprites.size()));
                                continue;
                            }
                            // Stored from 0, as an index into the sheet's sprites: number 3
                            // becomes 2. Names give the same kind of index through spriteIndex().
                            fr.sprite = static_cast<int>(n - 1);
                        } else {
                            af.fail(fk, "must name a sprite of the sheet or give its number (from 1)");
                            continue;
                        }
                        a.frames.push_back(std::move(fr));
                    }
                }
                sh.animations.push_back(std::move(a));
            }
        }
        // The sheet is moved in once it is complete. Frames refer to sprites by index and not by
        // pointer, so they stay valid through the move.
        doc.sheets.push_back(std::move(sh));
    }
    // True means no fault was added since the baseline. After false the document may hold sheets
    // that are only partly filled and must not be used.
    return errors.size() == start;
}

}  // namespace eng
