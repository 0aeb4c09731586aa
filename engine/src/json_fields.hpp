// Reading the fields of our JSON files (scene files, sheet documents) with
// defaults, and naming every fault by file, object and field.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"
#include "engine/physics.hpp"

namespace eng {

class Resources;

// At most this many faults are listed for one file.
constexpr size_t kMaxErrors = 50;

// Limits of a scene file, far above anything we ship (one layer, 29 objects,
// one shape a body): a file past one is refused before its parts are read.
constexpr size_t kMaxSceneLayers = 64;
constexpr size_t kMaxSceneObjects = 10000;
constexpr size_t kMaxShapesPerBody = kMaxBodyShapes;
constexpr size_t kMaxPoints = 4096;  // of a polygon, chain or path
// A sheet document has at most this many sheets, sprites or animations of a
// sheet, frames of an animation.
constexpr size_t kMaxSheetMembers = 10000;

std::string quote(const std::string& s);
// "a number", "an array", ... for a fault message.
std::string typeName(const nlohmann::json& v);

// Collects the faults of one file.
class Checker {
public:
    Checker(std::string head, std::vector<std::string>& errors) : head_(std::move(head)), errors_(errors) {}
    void fail(const std::string& object, const std::string& field, const std::string& problem);
    size_t count() const { return errors_.size(); }
    // Parses the file's text, which must hold one JSON object; false (with a
    // fault) when it does not.
    bool parseObject(const std::string& text, nlohmann::json& root);

private:
    std::string head_;
    std::vector<std::string>& errors_;
};

// The fields of one JSON object, read with defaults; wrong types are faults.
class Fields {
public:
    Fields(Checker& c, const nlohmann::json& o, std::string object, std::string prefix = "")
        : c_(c), o_(o), object_(std::move(object)), prefix_(std::move(prefix)) {}

    const std::string& object() const { return object_; }
    void rename(std::string object) { object_ = std::move(object); }
    std::string field(const std::string& k) const { return prefix_ + k; }
    void fail(const std::string& k, const std::string& problem) const { c_.fail(object_, field(k), problem); }
    bool has(const std::string& k) const { return o_.contains(k); }
    const nlohmann::json& raw(const std::string& k) const { return o_.at(k); }

    // Every field not named is a fault.
    void allow(std::initializer_list<const char*> keys) const;

    float number(const std::string& k, float def) const;
    float positive(const std::string& k, float def, bool required = false) const;
    float nonNegative(const std::string& k, float def) const;
    float unit(const std::string& k, float def) const;
    int integer(const std::string& k, int def) const;
    bool boolean(const std::string& k, bool def) const;
    std::string string(const std::string& k, bool required) const;
    const nlohmann::json* array(const std::string& k, bool required) const;
    const nlohmann::json* object(const std::string& k, bool required) const;
    // An array of `n` numbers (or between nMin and nMax).
    bool numbers(const std::string& k, size_t nMin, size_t nMax, std::vector<float>& out) const;
    // An array of [x, y] pairs.
    bool points(const std::string& k, std::vector<Vec2>& out) const;

private:
    // The value of a field that must be present (when `required`) and of one type.
    const nlohmann::json* typed(const std::string& k, bool required, bool (nlohmann::json::*is)() const noexcept,
                                const char* typeWanted) const;

    Checker& c_;
    const nlohmann::json& o_;
    std::string object_, prefix_;
};

// Does the file (or, for an image, a variant of it) a field names exist inside
// the resource folder? A fault on `key` when not.
bool checkFile(Resources& res, const Fields& f, const std::string& key, const std::string& given,
               const std::string& full, bool image);

}  // namespace eng
