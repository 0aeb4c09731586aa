// The game's particle effects: smoke behind the menus, a shower of cups for a
// record, the puff of a death, and the rings that mark what a trap button changed.
#pragma once

namespace halt {

class App;

// Defines the four particle types and creates their emitters (at load).
void createParticleEffects(App& app);

}  // namespace halt
