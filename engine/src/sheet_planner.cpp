// The sheet planner: checks a sprite sheet document field by field (its sheets,
// their sprites and animations) and fills the document only when all is sound.
#include <cmath>
#include <functional>
#include <set>

#include "engine/resources.hpp"
#include "json_fields.hpp"
#include "scene_plan.hpp"

namespace eng {

using nlohmann::json;

namespace {

// Reads one document in a single pass and carries on after most faults, so that one run can report
// several. Each sheet is read as image, then sprites, then animations, and each step uses what the
// one before put into the Sheet. Faults are recorded through c_, which is built on the caller's
// error list.
class SheetPlanner {
public:
    SheetPlanner(Scenes& scenes, const std::string& file, std::vector<std::string>& errors)
        : scenes_(scenes), res_(scenes.resources()), file_(file), c_("Sheet document " + quote(file), errors) {}

    // Sheets are appended to doc even when they have faults, so a filled doc proves nothing: the
    // result of planSheetDocument tells whether it may be used. Text that does not parse leaves
    // doc untouched.
    void run(const std::string& text, SheetDocument& doc) {
        json root;
        if (!c_.parseObject(text, root)) return;
        doc.file = file_;
        Fields top(c_, root, "the document");
        top.allow({"version", "sheets"});
        if (top.has("version") && top.integer("version", 1) != 1) top.fail("version", "only version 1 is known");
        const json* sheets = top.array("sheets", true);
        if (!sheets) return;
        if (sheets->empty()) top.fail("sheets", "needs at least one sheet");
        std::set<std::string> names;
        eachObject(*sheets, "sheets", "a sheet", [&](Fields& f) {
            Sheet sh;
            sh.name = f.string("name", true);
            // An empty name stays out of the set, so two unnamed sheets are not also reported as
            // duplicates of each other.
            if (!sh.name.empty()) {
                f.rename("sheet " + quote(sh.name));
                if (!names.insert(sh.name).second) f.fail("name", "another sheet has the name " + quote(sh.name));
            }
            sheet(f, sh);
            doc.sheets.push_back(std::move(sh));
        });
    }

private:
    // Calls `each` with the fields of every element of `arr`, which must be an
    // object; `where` names the array in fault messages.
    void eachObject(const json& arr, const std::string& where, const std::string& what,
                    const std::function<void(Fields&)>& each) {
        // An array over the limit is skipped whole, with a single fault. Exactly kMaxSheetMembers
        // entries still pass.
        if (arr.size() > kMaxSheetMembers) {
            c_.fail(where, "", "holds " + std::to_string(arr.size()) + " entries; at most " +
                                   std::to_string(kMaxSheetMembers) + " are read");
            return;
        }
        for (size_t i = 0; i < arr.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            if (!arr[i].is_object()) {
                c_.fail(at, "", what + " must be an object");
                continue;
            }
            Fields f(c_, arr[i], at);
            each(f);
        }
    }

    // The name of a sprite or animation of the sheet, unique within it.
    std::string memberName(Fields& f, const Fields& sheetFields, const std::string& kind,
                           const std::function<bool(const std::string&)>& taken) {
        std::string name = f.string("name", true);
        if (name.empty()) return name;
        // Renaming comes before the check, so that the duplicate fault names the member and not
        // its array index. Callers add the member to the sheet only after this returns; otherwise
        // taken would find the member itself.
        f.rename(kind + " " + quote(name) + " of " + sheetFields.object());
        if (taken(name)) f.fail("name", "another " + kind + " of the sheet has this name");
        return name;
    }

    // The order matters: spriteRect needs sh.data for its bounds, and frame looks sprites up in
    // sh.sprites, so the animations come last.
    void sheet(Fields& f, Sheet& sh) {
        f.allow({"name", "image", "sprites", "animations"});
        std::string img = f.string("image", true);
        if (!img.empty()) {
            sh.image = scenes_.imageName(img);
            if (checkFile(res_, f, "image", img, sh.image, true)) {
                sh.data = res_.image(sh.image);
                if (!sh.data || sh.data->placeholder) {
                    f.fail("image", quote(sh.image) + " cannot be decoded");
                    // With data reset, spriteRect leaves out its bounds check, so sprites are not
                    // measured against a placeholder's size.
                    sh.data.reset();
                }
            }
        }
        if (const json* sprites = f.array("sprites", true)) {
            if (sprites->empty()) f.fail("sprites", "needs at least one sprite");
            eachObject(*sprites, f.object() + ": sprites", "a sprite", [&](Fields& pf) { sprite(pf, f, sh); });
        }
        if (const json* anims = f.array("animations", false))
            eachObject(*anims, f.object() + ": animations", "an animation", [&](Fields& af) { animation(af, f, sh); });
    }

    void sprite(Fields& pf, const Fields& f, Sheet& sh) {
        SheetSprite s;
        s.name = memberName(pf, f, "sprite", [&](const std::string& n) { return sh.spriteIndex(n) >= 0; });
        pf.allow({"name", "rect", "size"});
        std::vector<float> r;
        if (!pf.has("rect")) pf.fail("rect", "missing");
        else if (pf.numbers("rect", 4, 4, r)) spriteRect(pf, r, sh, s);
        // The size defaults to that of the rect: [0, 0, 32, 48] gives 32 by 48, and a "size" of
        // [16, 24] then replaces both.
        s.width = static_cast<float>(s.w);
        s.height = static_cast<float>(s.h);
        std::vector<float> sz;
        if (pf.has("size") && pf.numbers("size", 2, 2, sz)) {
            if (sz[0] <= 0 || sz[1] <= 0) pf.fail("size", "width and height must be above 0");
            s.width = sz[0];
            s.height = sz[1];
        }
        // A sprite with faults is added too, so frame numbers that count it still point at the
        // right entry and raise no faults of their own.
        sh.sprites.push_back(s);
    }

    // Whole pixels, inside the sheet image.
    void spriteRect(const Fields& pf, const std::vector<float>& r, const Sheet& sh, SheetSprite& s) {
        bool whole = true;
        for (float v : r)
            if (v != std::floor(v)) whole = false;
        if (!whole) {
            pf.fail("rect", "must hold whole pixels");
            return;
        }
        if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0) {
            pf.fail("rect", "needs x, y of 0 or more and a width and height above 0");
            return;
        }
        s.x = static_cast<int>(r[0]);
        s.y = static_cast<int>(r[1]);
        s.w = static_cast<int>(r[2]);
        s.h = static_cast<int>(r[3]);
        if (!sh.data) return;
        // pixelW and pixelH count pixels of the loaded variant, while rects are given in plain
        // pixels, so the edges are scaled by vs before comparing. With vs 2 and pixelW 201, a
        // right edge of 101 gives 202, within 201 + 2; an edge of 102 gives 204 and is refused.
        float vs = sh.data->variantScale;
        float plainW = static_cast<float>(sh.data->pixelW) / vs, plainH = static_cast<float>(sh.data->pixelH) / vs;
        // A pixel of slack for variants whose size was rounded.
        if ((r[0] + r[2]) * vs > static_cast<float>(sh.data->pixelW) + vs ||
            (r[1] + r[3]) * vs > static_cast<float>(sh.data->pixelH) + vs)
            pf.fail("rect", "reaches outside the sheet image (" + std::to_string(static_cast<int>(plainW)) + " x " +
                                std::to_string(static_cast<int>(plainH)) + " at plain size)");
    }

    void animation(Fields& af, const Fields& f, Sheet& sh) {
        SheetAnimation a;
        a.name = memberName(af, f, "animation", [&](const std::string& n) { return sh.animation(n) != nullptr; });
        af.allow({"name", "frameMs", "loop", "frames"});
        a.frameMs = af.positive("frameMs", 100, true);
        // In loops, 0 means endless, so the number 0 is refused as a count. Without "loop" the
        // default of SheetAnimation stays. The range is tested as long long, before the value is
        // narrowed to int.
        if (af.has("loop")) {
            const json& l = af.raw("loop");
            if (l.is_string() && l.get<std::string>() == "forever") a.loops = 0;
            else if (l.is_string() && l.get<std::string>() == "once") a.loops = 1;
            else if (l.is_number_integer() && l.get<long long>() >= 1 && l.get<long long>() <= 1000000)
                a.loops = static_cast<int>(l.get<long long>());
            else af.fail("loop", "must be \"forever\", \"once\" or a count of 1 or more");
        }
        if (const json* frames = af.array("frames", true)) {
            if (frames->empty()) af.fail("frames", "needs at least one frame");
            if (frames->size() > kMaxSheetMembers) {
                af.fail("frames", "holds more than " + std::to_string(kMaxSheetMembers) + " frames");
                // The loop below tests this pointer, so no frame is read; the animation is still
                // added, without frames.
                frames = nullptr;
            }
            for (size_t k = 0; frames && k < frames->size(); ++k) {
                SheetFrame fr;
                if (frame(af, (*frames)[k], "frames[" + std::to_string(k) + "]", sh, fr)) a.frames.push_back(std::move(fr));
            }
        }
        sh.animations.push_back(std::move(a));
    }

    // A frame is a sprite's name or number (from 1), or an object with the
    // sprite and its user info.
    bool frame(const Fields& af, const json& given, std::string fk, const Sheet& sh, SheetFrame& fr) {
        // ref points at the part that names the sprite: given itself, or its "sprite" field when
        // given is an object. Only one level is unwrapped, so an object inside "sprite" ends at
        // the last fault.
        const json* ref = &given;
        if (ref->is_object()) {
            Fields ff(c_, *ref, af.object(), fk + ".");
            ff.allow({"sprite", "userInfo"});
            if (const json* ui = ff.object("userInfo", false)) fr.userInfo = *ui;
            if (!ref->contains("sprite")) {
                ff.fail("sprite", "missing");
                return false;
            }
            ref = &ref->at("sprite");
            fk += ".sprite";
        }
        if (ref->is_string()) {
            int idx = sh.spriteIndex(ref->get<std::string>());
            if (idx < 0) {
                af.fail(fk, "no sprite " + quote(ref->get<std::string>()) + " in the sheet");
                return false;
            }
            fr.sprite = idx;
            return true;
        }
        // Numbers count from 1 in the document and from 0 in sh.sprites: with 4 sprites, 4 gives
        // index 3, while 0 and 5 are refused. A value written as 2.0 is not an integer to
        // nlohmann::json and ends at the last fault.
        if (ref->is_number_integer()) {
            long long n = ref->get<long long>();
            if (n < 1 || n > static_cast<long long>(sh.sprites.size())) {
                af.fail(fk, "sprite number " + std::to_string(n) + " is not between 1 and " +
                                std::to_string(sh.sprites.size()));
                return false;
            }
            fr.sprite = static_cast<int>(n - 1);
            return true;
        }
        af.fail(fk, "must name a sprite of the sheet or give its number (from 1)");
        return false;
    }

    Scenes& scenes_;
    Resources& res_;
    std::string file_;
    Checker c_;
};

}  // namespace

bool planSheetDocument(Scenes& scenes, const std::string& file, const std::string& text, SheetDocument& doc,
                       std::vector<std::string>& errors) {
    // The list may already hold faults from earlier work, so success means that this run added
    // none. With 3 on entry, 3 at the end gives true and 4 gives false.
    size_t start = errors.size();
    SheetPlanner(scenes, file, errors).run(text, doc);
    return errors.size() == start;
}

}  // namespace eng
