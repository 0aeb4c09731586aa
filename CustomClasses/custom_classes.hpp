// The property classes a level designer attaches to level objects, and their
// factory. Each record is filled with its class defaults and then reads the
// values the scene file gives: numbers as reals, flags as booleans, names as
// strings, and a list property from an array whose first element is the list.
// A value of the wrong type keeps the default.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene.hpp"

namespace halt {

using CustomRecordBase = eng::CustomRecord;

// Carried by the exit spiral of every level.
struct LevelParameter : CustomRecordBase {
    static constexpr const char* kClassName = "LevelParameter";
    bool paramStartLevelPhysicsOffscreen = false;
    double paramNoOfHalts = 0;
    static std::unique_ptr<LevelParameter> customClassInstance() { return std::make_unique<LevelParameter>(); }
    std::string className() const override { return kClassName; }
    void setPropertiesFromDictionary(const nlohmann::json& values) override;
};

// Carried by every trap button: what it does to other objects, by unique name.
struct TrapButton : CustomRecordBase {
    static constexpr const char* kClassName = "TrapButton";
    bool isPressed = false;
    std::vector<std::string> pathStartSprites, pathPauseSprites, resetTrapButtons, setTrapButtons, laserStart,
        laserStop, turn180;
    static std::unique_ptr<TrapButton> customClassInstance() { return std::make_unique<TrapButton>(); }
    std::string className() const override { return kClassName; }
    void setPropertiesFromDictionary(const nlohmann::json& values) override;
};

// Carried by every laser; times in milliseconds.
struct LaserParameter : CustomRecordBase {
    static constexpr const char* kClassName = "LaserParameter";
    double delayTime = 0, beamTime = 0, chargeTime = 0;
    static std::unique_ptr<LaserParameter> customClassInstance() { return std::make_unique<LaserParameter>(); }
    std::string className() const override { return kClassName; }
    void setPropertiesFromDictionary(const nlohmann::json& values) override;
};

// May be carried by a hostile: makes it a ghost.
struct MassiveGhost : CustomRecordBase {
    static constexpr const char* kClassName = "MassiveGhost";
    bool isGhost = false;
    double ghostSpeed = 0;
    double doRotation = 0;
    bool gravityOff = false;
    static std::unique_ptr<MassiveGhost> customClassInstance() { return std::make_unique<MassiveGhost>(); }
    std::string className() const override { return kClassName; }
    void setPropertiesFromDictionary(const nlohmann::json& values) override;
};

// Carried by every force field: pushes along the field's own up direction.
struct ForceField : CustomRecordBase {
    static constexpr const char* kClassName = "ForceField";
    double speed = 0;
    bool magnetic = false;
    static std::unique_ptr<ForceField> customClassInstance() { return std::make_unique<ForceField>(); }
    std::string className() const override { return kClassName; }
    void setPropertiesFromDictionary(const nlohmann::json& values) override;
};

// Carried by every portal: where the hero comes out.
struct TargetPortal : CustomRecordBase {
    static constexpr const char* kClassName = "TargetPortal";
    std::string portalSprite;
    static std::unique_ptr<TargetPortal> customClassInstance() { return std::make_unique<TargetPortal>(); }
    std::string className() const override { return kClassName; }
    void setPropertiesFromDictionary(const nlohmann::json& values) override;
};

// A new record of the named class with its defaults; nothing for any other name.
std::unique_ptr<CustomRecordBase> customClassInstanceWithName(const std::string& className);

}  // namespace halt
