/*
 * Draws a lightning bolt that is rebuilt from its two end points in each frame and then takes
 * itself away. newLightning shares a Bolt with a frame listener, which clears the last frame's
 * lines and calls drawBolt to split a straight line again and again, pushing each middle sideways.
 * All chance comes from the frame's time stamp, so no random state is kept between frames.
 */
#include "effects/lightning.hpp"

#include <cmath>
#include <deque>
#include <random>

#include "effects/vector2d.hpp"
#include "engine/engine.hpp"

namespace halt {

namespace {

constexpr float kMainLineWidth = 3;
constexpr float kBranchLineWidth = 1;
constexpr int kFrameCounterLimit = 12;
constexpr int kGenerations = 3;
constexpr int kFirstOffsetRange = 40;  // points; halved after every generation
constexpr double kBranchLengthFactor = 0.7;

// The end points are kept beside the drawn line because the next generation splits them.
struct Segment {
    Vector2D a, b;
    std::shared_ptr<eng::Line> line;
};

struct Bolt {
    eng::GroupPtr group;
    bool onTop = false;  // drawn on the stage, kept in front of everything
    Vector2D start, end;
    int frameCounter = 0;
    bool finished = false;
    std::deque<Segment> lines;  // oldest first
};

void removeLines(Bolt& bolt) {
    for (auto& s : bolt.lines) s.line->removeSelf();
    bolt.lines.clear();
}

void addLine(Bolt& bolt, const Vector2D& a, const Vector2D& b, float width, float c) {
    auto line = eng::newLine(bolt.group.get(), a.x, a.y, b.x, b.y);
    line->lineWidth = width;
    line->color = {c, c, c, 1};
    bolt.lines.push_back({a, b, line});
}

// One frame's bolt: it depends only on the end points and the time stamp.
void drawBolt(Bolt& bolt, int64_t t) {
    float c = static_cast<float>(lightningRandomInt(t, 0, 1));  // 0 = black, 1 = white
    addLine(bolt, bolt.start, bolt.end, kMainLineWidth, c);
    int range = kFirstOffsetRange;
    for (int gen = 0; gen < kGenerations; ++gen) {
        // The count is fixed before the loop: new lines go to the back of the queue and wait for
        // the next generation.
        const size_t k = bolt.lines.size();
        for (size_t i = 1; i <= k; ++i) {
            Segment seg = bolt.lines.front();
            bolt.lines.pop_front();
            Vector2D m{(seg.a.x + seg.b.x) / 2, (seg.a.y + seg.b.y) / 2};
            Vector2D p = vector2d::Perpendicular(vector2d::Normalize(vector2d::Sub(seg.b, seg.a)));
            // The index i gives each segment its own offset within a generation. The range goes
            // 40, 20, 10 points.
            int d = lightningRandomInt(t * static_cast<int64_t>(i), -range, range);
            vector2d::add(m, vector2d::mult(p, d));
            seg.line->removeSelf();
            addLine(bolt, seg.a, m, kMainLineWidth, c);
            addLine(bolt, m, seg.b, kMainLineWidth, c);
            // The seed is t alone, so all splits of a frame answer alike: three generations end
            // with 8 lines without branches or 27 with them.
            if (lightningRandomInt(t, 1, 2) == 1) {
                Vector2D v = vector2d::Sub(m, seg.a);
                vector2d::mult(vector2d::rotate(v, lightningRandomAngle(t)), kBranchLengthFactor);
                Vector2D tip = m;
                vector2d::add(tip, v);
                addLine(bolt, m, tip, kBranchLineWidth, c);
            }
        }
        range /= 2;
    }
}

}  // namespace

double lightningSeededValue(int64_t seed) {
    std::mt19937 source(static_cast<uint32_t>(static_cast<uint64_t>(seed)));
    // A double holds every 32-bit value exactly, so the quotient cannot round up to 1.
    return static_cast<double>(source()) / 4294967296.0;
}

int lightningRandomInt(int64_t seed, int m, int n) {
    // For -40 to 40 there are 81 values; r = 0.5 gives -40 + floor(40.5) = 0.
    return m + static_cast<int>(std::floor(lightningSeededValue(seed) * (n - m + 1)));
}

double lightningRandomAngle(int64_t seed) { return 0.5 * lightningSeededValue(seed); }

LightningBolt newLightning(eng::Engine& engine, float x1, float y1, float x2, float y2, eng::Group* parent) {
    auto bolt = std::make_shared<Bolt>();
    bolt->onTop = parent == nullptr;
    bolt->group = eng::newGroup(parent ? parent : &engine.stage());
    bolt->start = {x1, y1};
    bolt->end = {x2, y2};
    // Bolts that run at the same time need their own listener keys; the lowest
    // number no running bolt of this engine holds is free.
    std::string key;
    for (uint64_t n = 1; key.empty() || engine.hasFrameListener(key); ++n) key = "lightning_" + std::to_string(n);
    // The captured shared pointer keeps the Bolt alive after newLightning returns, even if the
    // caller drops the result.
    engine.addFrameListener(key, [bolt, key, &engine](const eng::FrameEvent& ev) {
        if (bolt->finished) {
            removeLines(*bolt);
            bolt->group->removeSelf();
            engine.removeFrameListener(key);
            return;
        }
        // Thirteen frames raise the counter from 0 to 13; the fourteenth passes the limit of 12
        // and sets `finished`, and the next one cleans up.
        if (bolt->frameCounter > kFrameCounterLimit) {
            bolt->frameCounter = 0;
            bolt->finished = true;  // this frame is still drawn
        } else {
            ++bolt->frameCounter;
        }
        removeLines(*bolt);
        if (bolt->onTop) bolt->group->toFront();
        drawBolt(*bolt, static_cast<int64_t>(std::floor(ev.timeMs)));
    });
    return {bolt->group, key};
}

}  // namespace halt
