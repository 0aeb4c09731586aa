// Custom property records: the game's own data a scene sprite carries.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// The record a sprite carries as its custom properties. The game defines the
// classes; the loader asks the factory for one by class name and lets it read
// the values of the file (numbers, booleans, strings, and lists of names stored
// as an array whose first element is the list).
class CustomRecord {
public:
    virtual ~CustomRecord() = default;
    virtual std::string className() const = 0;
    virtual void setPropertiesFromDictionary(const nlohmann::json& values) = 0;
};
// A new record of the class, or null for a class the game does not know.
using CustomRecordFactory = std::function<std::unique_ptr<CustomRecord>(const std::string& className)>;

}  // namespace eng
