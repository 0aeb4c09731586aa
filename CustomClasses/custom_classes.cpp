/*
 * Turns the custom properties of a scene object into typed records. customClassInstanceWithName
 * picks a record type by class name and returns it with its defaults; setPropertiesFromDictionary
 * then hands each known key, with the field itself, to a reader that overwrites the field in
 * place. A reader that throws ends the call there, so fields read earlier keep their new values
 * and later ones their defaults.
 */
#include "CustomClasses/custom_classes.hpp"

#include <cmath>
#include <string>

namespace halt {

namespace {

// Times are in milliseconds, at most a day; speeds and turns stay well below
// anything a level could use.
constexpr double kMaxMs = 24.0 * 60 * 60 * 1000;
constexpr double kMaxSpeed = 100000;
constexpr double kMaxHalts = 1000;

// Prints a bound without the six decimals std::to_string gives a double: 1000.0 becomes "1000",
// not "1000.000000". The cast drops any fraction, so limits passed to readNumber should be whole.
std::string shortNumber(double d) {
    std::string s = std::to_string(static_cast<long long>(d));
    return s;
}

// Field readers: a field left out keeps its default; one of the wrong type or
// out of range refuses the level, naming it.
void readNumber(const nlohmann::json& v, const char* key, double& out, double lo, double hi, bool whole = false) {
    // On a value that is not an object, find also returns end(), so the default stays. An explicit
    // null is found, and the type check refuses it.
    auto it = v.find(key);
    if (it == v.end()) return;
    if (!it->is_number()) throw eng::CustomFieldError(key, "must be a number, not " + std::string(it->type_name()));
    const double d = it->get<double>();
    // Both ends are allowed. NaN compares false with lo and hi, so isfinite has to catch it. With
    // whole set, 2.5 fails because its floor is 2, while 3.0 passes.
    if (!std::isfinite(d) || d < lo || d > hi || (whole && d != std::floor(d)))
        throw eng::CustomFieldError(key, std::string("must be ") + (whole ? "a whole number" : "a number") + " from " +
                                             shortNumber(lo) + " to " + shortNumber(hi));
    out = d;
}

void readFlag(const nlohmann::json& v, const char* key, bool& out) {
    auto it = v.find(key);
    if (it == v.end()) return;
    if (!it->is_boolean()) throw eng::CustomFieldError(key, "must be true or false, not " + std::string(it->type_name()));
    out = it->get<bool>();
}

void readName(const nlohmann::json& v, const char* key, std::string& out) {
    auto it = v.find(key);
    if (it == v.end()) return;
    if (!it->is_string()) throw eng::CustomFieldError(key, "must be a name, not " + std::string(it->type_name()));
    out = it->get<std::string>();
}

// The file keeps a list as an array whose first element is the list of names.
void readList(const nlohmann::json& v, const char* key, std::vector<std::string>& out) {
    auto it = v.find(key);
    // The emptiness test must come before [0], which is undefined on an empty const array. A flat
    // ["a", "b"] is passed over without an error; [["a", "b"]] is read.
    if (it == v.end() || !it->is_array() || it->empty() || !(*it)[0].is_array()) return;
    std::vector<std::string> names;
    for (const auto& n : (*it)[0])
        if (n.is_string()) names.push_back(n.get<std::string>());
    // Replaces the whole list, so [[]] leaves the field empty. Order and duplicates stay as in the
    // file.
    out = std::move(names);
}

}  // namespace

void LevelParameter::setPropertiesFromDictionary(const nlohmann::json& v) {
    readFlag(v, "paramStartLevelPhysicsOffscreen", paramStartLevelPhysicsOffscreen);
    readNumber(v, "paramNoOfHalts", paramNoOfHalts, 0, kMaxHalts, true);
}

void TrapButton::setPropertiesFromDictionary(const nlohmann::json& v) {
    readFlag(v, "isPressed", isPressed);
    readList(v, "pathStartSprites", pathStartSprites);
    readList(v, "pathPauseSprites", pathPauseSprites);
    readList(v, "resetTrapButtons", resetTrapButtons);
    readList(v, "setTrapButtons", setTrapButtons);
    readList(v, "laserStart", laserStart);
    readList(v, "laserStop", laserStop);
    readList(v, "turn180", turn180);
}

void LaserParameter::setPropertiesFromDictionary(const nlohmann::json& v) {
    readNumber(v, "delayTime", delayTime, 0, kMaxMs);
    readNumber(v, "beamTime", beamTime, 0, kMaxMs);
    readNumber(v, "chargeTime", chargeTime, 0, kMaxMs);
}

void MassiveGhost::setPropertiesFromDictionary(const nlohmann::json& v) {
    readFlag(v, "isGhost", isGhost);
    // Negative values are accepted here, unlike the laser times.
    readNumber(v, "ghostSpeed", ghostSpeed, -kMaxSpeed, kMaxSpeed);
    readNumber(v, "doRotation", doRotation, -kMaxSpeed, kMaxSpeed);
    readFlag(v, "gravityOff", gravityOff);
}

void ForceField::setPropertiesFromDictionary(const nlohmann::json& v) {
    readNumber(v, "speed", speed, -kMaxSpeed, kMaxSpeed);
    readFlag(v, "magnetic", magnetic);
}

void TargetPortal::setPropertiesFromDictionary(const nlohmann::json& v) { readName(v, "portalSprite", portalSprite); }

// Matching is exact and case-sensitive. An unknown name gives a null pointer, so check before
// filling the record. A new record type needs its own line here.
std::unique_ptr<CustomRecordBase> customClassInstanceWithName(const std::string& className) {
    if (className == LevelParameter::kClassName) return LevelParameter::customClassInstance();
    if (className == TrapButton::kClassName) return TrapButton::customClassInstance();
    if (className == LaserParameter::kClassName) return LaserParameter::customClassInstance();
    if (className == MassiveGhost::kClassName) return MassiveGhost::customClassInstance();
    if (className == ForceField::kClassName) return ForceField::customClassInstance();
    if (className == TargetPortal::kClassName) return TargetPortal::customClassInstance();
    return nullptr;
}

}  // namespace halt
