// Tips and the offers to a player who keeps failing arrive with the dialogs;
// until then play starts at once and every retry restarts the level.
#include "main/gameplay/gameplay.hpp"
#include "main/shell/app.hpp"

namespace halt {

void showTipIfAny(App&) {}
bool showHelpOfferIfDue(App&) { return false; }

}  // namespace halt
