/*
 * Asks SDL for folders and locales and copies the answers into standard strings, freeing SDL's own
 * memory before returning. A failed query becomes an empty string or list, and values already set
 * in the device are kept where the system offers nothing better.
 */
#include "sdl_system.hpp"

#include <SDL.h>

#include <filesystem>

#include "engine/device.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string resourceDirNextToProgram() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    const fs::path p = fs::path(base) / "resources";
    SDL_free(base);
    // With an error code, is_directory returns false on failure instead of throwing.
    std::error_code ec;
    return fs::is_directory(p, ec) ? p.string() : "";
}

std::string userDataDir(const std::string& organisation, const std::string& application) {
    char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!pref) return "";
    std::string s = pref;
    SDL_free(pref);
    return s;
}

}  // namespace

void fillSystemFolders(DeviceInfo& device, const std::string& organisation, const std::string& application) {
    if (device.resourceDir.empty()) device.resourceDir = resourceDirNextToProgram();
    if (device.documentsDir.empty()) device.documentsDir = userDataDir(organisation, application);
}

std::vector<std::string> systemPreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    // The list ends with an entry whose language is null; country may be null in a valid entry,
    // which then gives the language alone.
    for (const SDL_Locale* l = list; l->language; ++l) {
        std::string s = l->language;
        if (l->country) s += std::string("_") + l->country;
        out.push_back(s);
    }
    SDL_free(list);
    return out;
}

void setDeviceLocale(DeviceInfo& device, const std::vector<std::string>& locales) {
    if (locales.empty() || locales.front().empty()) return;
    const std::string& l = locales.front();
    const auto sep = l.find('_');
    // Without an underscore, sep is npos and substr takes the whole string: "de_DE" gives "de" and
    // "DE", "nl" gives "nl" and an empty country.
    device.localeLanguage = l.substr(0, sep);
    device.localeCountry = sep == std::string::npos ? "" : l.substr(sep + 1);
}

}  // namespace eng
