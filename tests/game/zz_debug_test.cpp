/*
 * Feeds a hand-made contact between the hero and a portal to the collision handler, then prints
 * the portal animation's state frame by frame.
 */
#include <gtest/gtest.h>
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "tests/support/game_fixture.hpp"
TEST(ZZDebug, Portal) {
    testsupport::Game g;
    g.play("portals.plhs");
    auto& level = g.app().level;
    auto hero = level.myBlob;
    hero->x = 136 - 128; hero->y = 0;
    hero->body()->setLinearVelocity(-30, 0);
    // Built by hand, so no physics step has to bring the two together first.
    eng::CollisionEvent e; e.spriteA = hero.get(); e.spriteB = level.levelLoader->spriteNamed("Portal_1").get(); e.phase = eng::ContactEvent::Phase::Began;
    halt::heroPortalCollision(g.app(), e);
    // Steps before printing, so row 0 shows the state one frame after the contact.
    for (int i = 0; i < 40; ++i) { g.frames(1); printf("%d do %d f %.2f sp %.2f hero %.1f,%.1f vis %d in %d\n", i, g.app().game.doPortalAnimation, g.app().game.portalAnimFrame, g.app().game.portalAnimSpeed, hero->x, hero->y, hero->isVisible, g.app().game.portalAnimIn->frame()); }
}
