/*
 * Reads typed values out of parsed JSON and collects faults instead of stopping at the first one.
 * Checker parses the text and writes the fault lines; Fields looks up members of one object,
 * reports through the Checker and hands back a default, an empty string or null, so the caller can
 * carry on and find more faults. A returned value therefore does not show that reading succeeded:
 * callers have to look at the fault list. checkFile() adds faults about named files to the same
 * list.
 */
#include "json_fields.hpp"

#include <cmath>
#include <set>

#include "engine/json_limits.hpp"
#include "engine/resources.hpp"

namespace eng {

using nlohmann::json;

namespace {

// Numbers of a file larger than this are faults: every whole number up to it
// converts to int and float without overflow.
constexpr double kMaxMagnitude = 1e9;

}  // namespace

std::string quote(const std::string& s) { return "'" + s + "'"; }

std::string typeName(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    return "an object";
}

// Builds the line from the parts that are not empty: head "a.json", object "ball", field "r" and
// problem "missing" give "a.json: ball: field 'r': missing". Once the list holds kMaxErrors lines,
// further faults are dropped silently.
void Checker::fail(const std::string& object, const std::string& field, const std::string& problem) {
    if (errors_.size() >= kMaxErrors) return;
    std::string line = head_;
    if (!object.empty()) line += ": " + object;
    if (!field.empty()) line += ": field " + quote(field);
    errors_.push_back(line + ": " + problem);
}

bool Checker::parseObject(const std::string& text, json& root) {
    // Nesting is measured on the raw text, before the parser builds a tree of that depth.
    if (const std::string deep = jsonDepthFault(text); !deep.empty()) {
        fail("", "", "refused: it " + deep);
        return false;
    }
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        fail("", "", std::string("not valid JSON (") + e.what() + ")");
        return false;
    }
    if (!root.is_object()) {
        fail("", "", "the file must hold one JSON object, not " + typeName(root));
        return false;
    }
    return true;
}

void Fields::allow(std::initializer_list<const char*> keys) const {
    // Copied into strings so that the lookup compares contents; a set of the pointers would
    // compare addresses.
    std::set<std::string> ok(keys.begin(), keys.end());
    for (auto it = o_.begin(); it != o_.end(); ++it)
        if (!ok.count(it.key())) fail(it.key(), "unknown field");
}

float Fields::number(const std::string& k, float def) const {
    if (!has(k)) return def;
    const json& v = o_.at(k);
    if (!v.is_number()) {
        fail(k, "must be a number, not " + typeName(v));
        return def;
    }
    double d = v.get<double>();
    // Checked as a double, before narrowing, because a value such as 1e300 does not fit a float.
    // Exactly 1e9 still passes.
    if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) {
        fail(k, "must be a finite number of reasonable size");
        return def;
    }
    return static_cast<float>(d);
}

float Fields::positive(const std::string& k, float def, bool required) const {
    if (required && !has(k)) {
        fail(k, "missing");
        return def;
    }
    float v = number(k, def);
    // number() has already reported a wrong type, so the is_number() test avoids a second fault
    // for it. A value out of range is reported but still returned: -3 yields a fault and -3. The
    // test sees the float, so 1e-60 has become 0 and is refused.
    if (has(k) && raw(k).is_number() && !(v > 0)) fail(k, "must be above 0");
    return v;
}

float Fields::nonNegative(const std::string& k, float def) const {
    float v = number(k, def);
    if (has(k) && raw(k).is_number() && v < 0) fail(k, "must be 0 or more");
    return v;
}

float Fields::unit(const std::string& k, float def) const {
    float v = number(k, def);
    // Both ends are allowed, so 0 and 1 pass. As in positive(), a value outside is returned along
    // with its fault.
    if (has(k) && raw(k).is_number() && (v < 0 || v > 1)) fail(k, "must lie between 0 and 1");
    return v;
}

int Fields::integer(const std::string& k, int def) const {
    if (!has(k)) return def;
    const json& v = o_.at(k);
    // The type is tested first, so the conversions run on whole numbers only. The parser stores
    // 5.0 as a floating-point number, so it is refused although its value is whole.
    if (!v.is_number_integer() || v.get<long long>() < -2147483647LL || v.get<long long>() > 2147483647LL) {
        fail(k, "must be a whole number");
        return def;
    }
    return static_cast<int>(v.get<long long>());
}

bool Fields::boolean(const std::string& k, bool def) const {
    if (!has(k)) return def;
    const json& v = o_.at(k);
    if (!v.is_boolean()) {
        fail(k, "must be true or false, not " + typeName(v));
        return def;
    }
    return v.get<bool>();
}

// Null stands for both absent and wrong type; an absent optional field leaves no fault, a wrong
// type does even when optional. The pointer leads into the parsed document, so it must not be used
// after that document is gone or changed.
const json* Fields::typed(const std::string& k, bool required, bool (json::*is)() const noexcept,
                          const char* typeWanted) const {
    if (!has(k)) {
        if (required) fail(k, "missing");
        return nullptr;
    }
    const json& v = o_.at(k);
    if (!(v.*is)()) {
        fail(k, std::string("must be ") + typeWanted + ", not " + typeName(v));
        return nullptr;
    }
    return &v;
}

std::string Fields::string(const std::string& k, bool required) const {
    const json* v = typed(k, required, &json::is_string, "a string");
    if (!v) return "";
    std::string s = v->get<std::string>();
    // An empty text is a fault only for a required field. Since absent and mistyped fields also
    // return "", an optional field's caller cannot tell them apart by the result.
    if (required && s.empty()) fail(k, "must not be empty");
    return s;
}

const json* Fields::array(const std::string& k, bool required) const {
    return typed(k, required, &json::is_array, "an array");
}

const json* Fields::object(const std::string& k, bool required) const {
    return typed(k, required, &json::is_object, "an object");
}

bool Fields::numbers(const std::string& k, size_t nMin, size_t nMax, std::vector<float>& out) const {
    // The field is optional here: when it is absent the result is false with no fault, and `out`
    // keeps its old contents, so a caller can fill in defaults beforehand.
    const json* a = array(k, false);
    if (!a) return false;
    if (a->size() < nMin || a->size() > nMax) {
        fail(k, nMin == nMax ? "needs " + std::to_string(nMin) + " numbers"
                             : "needs " + std::to_string(nMin) + " to " + std::to_string(nMax) + " numbers");
        return false;
    }
    // From here on `out` is overwritten. If a later element is bad, it holds the numbers before
    // that one, so it must not be used after a false result.
    out.clear();
    for (const auto& v : *a) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            fail(k, "must hold numbers only");
            return false;
        }
        if (std::fabs(v.get<double>()) > kMaxMagnitude) {
            fail(k, "must hold numbers between -1e9 and 1e9");
            return false;
        }
        out.push_back(v.get<float>());
    }
    return true;
}

bool Fields::points(const std::string& k, std::vector<Vec2>& out) const {
    const json* a = array(k, true);
    if (!a) return false;
    // The count is checked before the loop, so an oversized list costs no reading and leaves `out`
    // as it was.
    if (a->size() > kMaxPoints) {
        fail(k, "holds " + std::to_string(a->size()) + " points; at most " + std::to_string(kMaxPoints) + " are read");
        return false;
    }
    out.clear();
    for (size_t i = 0; i < a->size(); ++i) {
        const json& p = (*a)[i];
        // The order matters: size and elements are looked at only once the value is known to be an
        // array, and numbers are converted only once both are known to be numbers.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
            !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>()) ||
            std::fabs(p[0].get<double>()) > kMaxMagnitude || std::fabs(p[1].get<double>()) > kMaxMagnitude) {
            // The fault names the element, counted from 0: a bad third point of "path" is reported
            // as "path[2]".
            fail(k + "[" + std::to_string(i) + "]", "must be a pair of numbers [x, y]");
            return false;
        }
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return true;
}

namespace {

enum class FileState { Ok, Outside, Missing };

FileState fileState(Resources& res, const std::string& full, bool image) {
    // Tested first, so a path outside the folder is reported as such and its existence is not
    // looked up.
    if (!res.resolve(full)) return FileState::Outside;
    if (image) {
        auto v = res.variantFor(full);
        // The variant's path can differ from the one named, so it has to resolve inside the folder
        // too, and it is the one that must exist.
        if (!res.resolve(v.first) || !res.exists(v.first)) return FileState::Missing;
        return FileState::Ok;
    }
    return res.exists(full) ? FileState::Ok : FileState::Missing;
}

}  // namespace

bool checkFile(Resources& res, const Fields& f, const std::string& key, const std::string& given,
               const std::string& full, bool image) {
    switch (fileState(res, full, image)) {
        case FileState::Ok: return true;
        // Quotes the text as given in the file, whereas a missing file is reported by the full
        // path that was looked up.
        case FileState::Outside: f.fail(key, quote(given) + " lies outside the resource folder"); return false;
        case FileState::Missing: f.fail(key, "no file " + quote(full)); return false;
    }
    return false;
}

}  // namespace eng
