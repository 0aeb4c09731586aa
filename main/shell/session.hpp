// A whole running game: the engine on its backend, the application module on it,
// and the automation driver. The halt program makes one; tests make many.
#pragma once

#include <memory>
#include <string>

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "main/shell/app.hpp"
#include "main/shell/launch_options.hpp"

namespace halt {

struct Session {
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<App> app;
    std::unique_ptr<eng::Automation> automation;

    // Builds the engine for the options (headless or window) and loads the game.
    static std::unique_ptr<Session> create(const LaunchOptions& options, std::string& error);
    ~Session();
};

}  // namespace halt
