#include "main/menus/menus.hpp"

#include "main/shell/app.hpp"

namespace halt {

// The menu screens arrive with the menus; until then the back key on them is
// swallowed and nothing happens.
void backKeyOnMenu(App&, const std::string&) {}

}  // namespace halt
