#include "CustomClasses/custom_classes.hpp"

namespace halt {

namespace {

void readNumber(const nlohmann::json& v, const char* key, double& out) {
    auto it = v.find(key);
    if (it != v.end() && it->is_number()) out = it->get<double>();
}

void readFlag(const nlohmann::json& v, const char* key, bool& out) {
    auto it = v.find(key);
    if (it != v.end() && it->is_boolean()) out = it->get<bool>();
}

void readName(const nlohmann::json& v, const char* key, std::string& out) {
    auto it = v.find(key);
    if (it != v.end() && it->is_string()) out = it->get<std::string>();
}

// The file keeps a list as an array whose first element is the list of names.
void readList(const nlohmann::json& v, const char* key, std::vector<std::string>& out) {
    auto it = v.find(key);
    if (it == v.end() || !it->is_array() || it->empty() || !(*it)[0].is_array()) return;
    std::vector<std::string> names;
    for (const auto& n : (*it)[0])
        if (n.is_string()) names.push_back(n.get<std::string>());
    out = std::move(names);
}

}  // namespace

void LevelParameter::setPropertiesFromDictionary(const nlohmann::json& v) {
    readFlag(v, "paramStartLevelPhysicsOffscreen", paramStartLevelPhysicsOffscreen);
    readNumber(v, "paramNoOfHalts", paramNoOfHalts);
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
    readNumber(v, "delayTime", delayTime);
    readNumber(v, "beamTime", beamTime);
    readNumber(v, "chargeTime", chargeTime);
}

void MassiveGhost::setPropertiesFromDictionary(const nlohmann::json& v) {
    readFlag(v, "isGhost", isGhost);
    readNumber(v, "ghostSpeed", ghostSpeed);
    readNumber(v, "doRotation", doRotation);
    readFlag(v, "gravityOff", gravityOff);
}

void ForceField::setPropertiesFromDictionary(const nlohmann::json& v) {
    readNumber(v, "speed", speed);
    readFlag(v, "magnetic", magnetic);
}

void TargetPortal::setPropertiesFromDictionary(const nlohmann::json& v) { readName(v, "portalSprite", portalSprite); }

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
