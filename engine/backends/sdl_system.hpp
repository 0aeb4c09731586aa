// What SDL says of the machine, for both backends: the folders the program
// finds its resources in and keeps the user's data in, and the user's locales.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct DeviceInfo;

// Sets the resource folder, when empty, to "<the program's folder>/resources"
// if that exists, and the documents folder, when empty, to the per-user data
// folder (made if missing). Either stays empty when the system has none.
void fillSystemFolders(DeviceInfo& device, const std::string& organisation, const std::string& application);
// The user's preferred locales, best first ("de_DE", "nl"); empty when unknown.
std::vector<std::string> systemPreferredLocales();
// Sets the device locale to the first of `locales`; no change when there is none.
void setDeviceLocale(DeviceInfo& device, const std::vector<std::string>& locales);

}  // namespace eng
