// The level results screen.
#pragma once

namespace halt {

class App;

void showMenuOver(App& app);

}  // namespace halt
