// The game's particle effects: smoke behind the menus, a shower of cups for a
// record, the puff of a death, and the rings that mark what a trap button changed.
#pragma once

#include <vector>

#include "engine/display.hpp"

namespace eng {
class Engine;
}

namespace halt {

// Defines the four particle types and creates their emitters (at load); the
// menu smoke goes into menuBackground, the others onto the stage.
void createParticleEffects(eng::Engine& engine, eng::Group& menuBackground);

// Loads the four particle images once, hidden off screen, so that the first
// effect of a level does not wait for them; the caller keeps what it returns.
std::vector<eng::ObjectPtr> preloadParticleImages(eng::Engine& engine);

}  // namespace halt
