// Scene runtime: scene files (.plhs) and sprite sheet documents (.pshs), both our
// own JSON formats (docs/scene-format.md), and what they build. One header each:
// - custom_record.hpp: the game's property records that sprites carry;
// - sheet.hpp: sprite sheet documents, their sprites and animations;
// - sprite.hpp: sprites with sheet frames, animations and path movements;
// - parallax.hpp: parallax nodes;
// - scenes.hpp: loading, checking and building scenes, tag-pair collisions.
#pragma once

#include "engine/custom_record.hpp"
#include "engine/parallax.hpp"
#include "engine/scenes.hpp"
#include "engine/sheet.hpp"
#include "engine/sprite.hpp"
