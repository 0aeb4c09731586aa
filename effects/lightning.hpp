// util: the lightning bolt that runs from a screen edge to the finger on every
// menu button press.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Engine;
class Group;
}  // namespace eng

namespace halt {

// What newLightning made; callers may ignore it.
struct LightningBolt {
    std::shared_ptr<eng::Group> group;  // the bolt's lines; removed with the bolt
    std::string frameListenerKey;       // unique per bolt
};

// Draws a flickering bolt from (x1, y1) to (x2, y2), content points, into
// `parent`, or on top of everything when there is none. Returns at once: the
// bolt redraws itself in 14 consecutive frames, each frame black or white and
// with its own zigzag, and removes itself (lines, group and frame listener) in
// the 15th. Several bolts can run at the same time.
LightningBolt newLightning(eng::Engine& engine, float x1, float y1, float x2, float y2,
                           eng::Group* parent = nullptr);

// The bolt's random draws. Every draw seeds a fresh generator with the seed and
// uses only its first value: std::mt19937 seeded with the seed (taken modulo
// 2^32), r = first output / 2^32, so 0 <= r < 1 and the same seed always gives
// the same r. A frame's seed is its time stamp in whole milliseconds.
double lightningSeededValue(int64_t seed);
// A whole number from m to n: m + floor(r * (n - m + 1)).
int lightningRandomInt(int64_t seed, int m, int n);
// An angle from 0 to 0.5 radians: 0.5 * r.
double lightningRandomAngle(int64_t seed);

}  // namespace halt
