#include "tests/support/game_fixture.hpp"

#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"

namespace testsupport {

// As showWorldAndLoadLevel does, with a file of the test's choosing.
void Game::loadLevelFile(const std::string& file) {
    ASSERT_TRUE(halt::loadLevel(app(), file)) << file;
    // The world's background shows behind it, so the light takes the turning touches.
    if (auto& layer = app().menu.tableParallaxesMainLayer[1]) layer->isVisible = true;
    halt::resetHeroState(app());
    halt::showGameUI(app());
}

}  // namespace testsupport
