// Custom property records: the game's own data a scene sprite carries.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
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
// A value a record cannot take: the record throws it from
// setPropertiesFromDictionary, and the scene is refused with a line naming the
// object and "custom.values.<field>".
class CustomFieldError : public std::runtime_error {
public:
    CustomFieldError(std::string field, const std::string& problem)
        : std::runtime_error(problem), field_(std::move(field)) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

// A new record of the class, or null for a class the game does not know.
using CustomRecordFactory = std::function<std::unique_ptr<CustomRecord>(const std::string& className)>;

}  // namespace eng
