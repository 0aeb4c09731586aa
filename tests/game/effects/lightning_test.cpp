// The lightning bolt of menu button presses: its 15-frame life, the seeded
// zigzag with its branches, its colours, and its clean removal.
#include "effects/lightning.hpp"
#include "effects/vector2d.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/backend.hpp"
#include "engine/engine.hpp"

namespace {

using halt::LightningBolt;
using halt::Vector2D;
using namespace halt::vector2d;

std::unique_ptr<eng::Engine> makeEngine() {
    eng::EngineConfig cfg;
    cfg.device = eng::DeviceInfo::forKind("phone");
    cfg.device.resourceDir = HALT_SOURCE_RESOURCES;
    auto e = std::make_unique<eng::Engine>(eng::makeHeadlessBackend(), cfg);
    e->console().setEcho(false);
    return e;
}

std::vector<eng::Line*> linesOf(const eng::Group& g) {
    std::vector<eng::Line*> out;
    for (auto& c : g.children()) {
        EXPECT_EQ(c->kind(), eng::DisplayObject::Kind::Line);
        out.push_back(static_cast<eng::Line*>(c.get()));
    }
    return out;
}

// The seed of the frame being drawn: its time stamp in whole milliseconds.
int64_t seedNow(const eng::Engine& e) { return static_cast<int64_t>(std::floor(e.nowMs())); }

bool isWhiteFrame(const eng::Engine& e) { return halt::lightningRandomInt(seedNow(e), 0, 1) == 1; }

void expectPoint(const eng::Vec2& p, double x, double y, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-3) << what;
    EXPECT_NEAR(p.y, y, 1e-3) << what;
}

class Lightning : public ::testing::Test {
protected:
    std::unique_ptr<eng::Engine> e = makeEngine();
};

TEST(LightningDraws, AreSeededWholeNumbersAndAngles) {
    for (int64_t seed = 0; seed < 2000; seed += 7) {
        double r = halt::lightningSeededValue(seed);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1);
        EXPECT_EQ(halt::lightningSeededValue(seed), r);  // repeatable
        EXPECT_EQ(halt::lightningRandomInt(seed, -40, 40), -40 + static_cast<int>(std::floor(r * 81)));
        EXPECT_EQ(halt::lightningRandomInt(seed, 1, 2), 1 + static_cast<int>(std::floor(r * 2)));
        EXPECT_DOUBLE_EQ(halt::lightningRandomAngle(seed), 0.5 * r);
    }
    // The first value of std::mt19937 seeded with the default seed.
    EXPECT_DOUBLE_EQ(halt::lightningSeededValue(5489), 3499211612.0 / 4294967296.0);
}

TEST_F(Lightning, IsDrawnInFourteenFramesAndRemovedInTheFifteenth) {
    LightningBolt bolt = halt::newLightning(*e, 0, 210, 200, 300);
    ASSERT_TRUE(bolt.group);
    EXPECT_EQ(bolt.group->parent(), &e->stage());
    EXPECT_TRUE(e->hasFrameListener(bolt.frameListenerKey));
    EXPECT_EQ(bolt.group->numChildren(), 0u);  // nothing until the first frame

    for (int frame = 1; frame <= 14; ++frame) {
        e->step();
        ASSERT_FALSE(bolt.group->isRemoved()) << "frame " << frame;
        EXPECT_GT(bolt.group->numChildren(), 0u) << "frame " << frame;
        EXPECT_TRUE(e->hasFrameListener(bolt.frameListenerKey));
    }
    e->step();
    EXPECT_TRUE(bolt.group->isRemoved());
    EXPECT_EQ(bolt.group->numChildren(), 0u);
    EXPECT_EQ(e->stage().indexOf(bolt.group.get()), -1);
    EXPECT_FALSE(e->hasFrameListener(bolt.frameListenerKey));
    e->step();  // nothing is left to run
    EXPECT_FALSE(e->hasFrameListener(bolt.frameListenerKey));
}

// White frames split three times without branches (8 main segments); black
// frames branch at every split: 27 lines, of which 9 are the thin branches of
// the last generation and 18 are thick (earlier branches are split like the
// main line).
TEST_F(Lightning, EachFrameIsBlackOrWhiteWithItsOwnShape) {
    LightningBolt bolt = halt::newLightning(*e, 0, 210, 200, 300);
    int white = 0, black = 0;
    for (int frame = 1; frame <= 14; ++frame) {
        e->step();
        const float c = isWhiteFrame(*e) ? 1.f : 0.f;
        int thick = 0, thin = 0;
        for (eng::Line* l : linesOf(*bolt.group)) {
            EXPECT_EQ(l->color.r, c);
            EXPECT_EQ(l->color.g, c);
            EXPECT_EQ(l->color.b, c);
            EXPECT_EQ(l->color.a, 1.f);
            EXPECT_EQ(l->alpha, 1.f);
            ASSERT_EQ(l->points.size(), 2u);
            if (l->lineWidth == 3)
                ++thick;
            else if (l->lineWidth == 1)
                ++thin;
            else
                ADD_FAILURE() << "width " << l->lineWidth;
        }
        if (c == 1) {
            ++white;
            EXPECT_EQ(thick, 8) << "frame " << frame;
            EXPECT_EQ(thin, 0) << "frame " << frame;
        } else {
            ++black;
            EXPECT_EQ(thick, 18) << "frame " << frame;
            EXPECT_EQ(thin, 9) << "frame " << frame;
        }
    }
    // The frame times of a fresh engine give both kinds of frame.
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
}

// A white frame is one unbroken zigzag from start to end, and its split points
// sit where the seeds put them: the i-th split of a generation moves its
// midpoint by the whole number drawn with seed t * i, along the perpendicular.
TEST_F(Lightning, WhiteFrameIsAnUnbrokenZigzagWithSeededOffsets) {
    const double x1 = 0, y1 = 210, x2 = 200, y2 = 300;
    LightningBolt bolt = halt::newLightning(*e, x1, y1, x2, y2);
    int checked = 0;
    for (int frame = 1; frame <= 14; ++frame) {
        e->step();
        if (!isWhiteFrame(*e)) continue;
        ++checked;
        const int64_t t = seedNow(*e);
        auto lines = linesOf(*bolt.group);
        ASSERT_EQ(lines.size(), 8u);
        expectPoint(lines.front()->points[0], x1, y1, "start");
        expectPoint(lines.back()->points[1], x2, y2, "end");
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            expectPoint(lines[i + 1]->points[0], lines[i]->points[1].x, lines[i]->points[1].y, "joint");

        auto split = [&](Vector2D a, Vector2D b, int64_t i, int range) {
            Vector2D m{(a.x + b.x) / 2, (a.y + b.y) / 2};
            Vector2D p = Perpendicular(Normalize(Sub(b, a)));
            return add(m, mult(p, halt::lightningRandomInt(t * i, -range, range)));
        };
        // First generation: one split (seed t). Second: the halves a->m1 and
        // m1->b are splits 1 and 2 (seeds t and 2t) with half the range.
        Vector2D a{static_cast<float>(x1), static_cast<float>(y1)}, b{static_cast<float>(x2), static_cast<float>(y2)};
        Vector2D m1 = split(a, b, 1, 40);
        expectPoint(lines[3]->points[1], m1.x, m1.y, "first split");
        Vector2D m2 = split(a, m1, 1, 20);
        expectPoint(lines[1]->points[1], m2.x, m2.y, "second generation, split 1");
        Vector2D m3 = split(m1, b, 2, 20);
        expectPoint(lines[5]->points[1], m3.x, m3.y, "second generation, split 2");
        // Third generation, split 4 (seed 4t) with range 10: m3 -> b.
        Vector2D m4 = split(m3, b, 4, 10);
        expectPoint(lines[7]->points[0], m4.x, m4.y, "third generation, split 4");
    }
    EXPECT_GT(checked, 0);
}

// In a black frame every split grows a branch from its split point: the
// first half of the split, turned by 0.5 r and shortened to 0.7.
TEST_F(Lightning, BlackFrameBranchesFromEverySplitPoint) {
    const double x1 = 319, y1 = 290, x2 = 120, y2 = 240;
    LightningBolt bolt = halt::newLightning(*e, x1, y1, x2, y2);
    int checked = 0;
    for (int frame = 1; frame <= 14; ++frame) {
        e->step();
        if (isWhiteFrame(*e)) continue;
        ++checked;
        const double angle = halt::lightningRandomAngle(seedNow(*e));
        auto lines = linesOf(*bolt.group);
        ASSERT_EQ(lines.size(), 27u);
        // Each split appends first half, second half, branch: every third line
        // of the last generation is a branch from the end of the line before it.
        for (size_t i = 0; i < lines.size(); i += 3) {
            eng::Line* first = lines[i];
            eng::Line* branch = lines[i + 2];
            EXPECT_EQ(first->lineWidth, 3.f);
            EXPECT_EQ(lines[i + 1]->lineWidth, 3.f);
            ASSERT_EQ(branch->lineWidth, 1.f);
            expectPoint(branch->points[0], first->points[1].x, first->points[1].y, "branch root");
            Vector2D v{first->points[1].x - first->points[0].x, first->points[1].y - first->points[0].y};
            mult(rotate(v, angle), 0.7);
            expectPoint(branch->points[1], first->points[1].x + v.x, first->points[1].y + v.y, "branch tip");
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(Lightning, SameEndPointsAndTimeGiveTheSameBolt) {
    auto other = makeEngine();
    LightningBolt a = halt::newLightning(*e, 10, 0, 160, 240);
    LightningBolt b = halt::newLightning(*e, 10, 0, 160, 240);
    LightningBolt c = halt::newLightning(*other, 10, 0, 160, 240);
    EXPECT_NE(a.frameListenerKey, b.frameListenerKey);
    for (int frame = 1; frame <= 14; ++frame) {
        e->step();
        other->step();
        auto la = linesOf(*a.group), lb = linesOf(*b.group), lc = linesOf(*c.group);
        ASSERT_EQ(la.size(), lb.size());
        ASSERT_EQ(la.size(), lc.size());
        for (size_t i = 0; i < la.size(); ++i)
            for (size_t k = 0; k < 2; ++k) {
                EXPECT_EQ(la[i]->points[k].x, lb[i]->points[k].x);
                EXPECT_EQ(la[i]->points[k].y, lb[i]->points[k].y);
                EXPECT_EQ(la[i]->points[k].x, lc[i]->points[k].x);
                EXPECT_EQ(la[i]->points[k].y, lc[i]->points[k].y);
            }
    }
    e->step();
    EXPECT_FALSE(e->hasFrameListener(a.frameListenerKey));
    EXPECT_FALSE(e->hasFrameListener(b.frameListenerKey));
}

// Start and end in one point: every segment has length zero, no offset can be
// applied, and every point stays where it was.
TEST_F(Lightning, BetweenEqualPointsStaysInThatPoint) {
    LightningBolt bolt = halt::newLightning(*e, 100, 120, 100, 120);
    for (int frame = 1; frame <= 14; ++frame) {
        e->step();
        for (eng::Line* l : linesOf(*bolt.group))
            for (const eng::Vec2& p : l->points) {
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                expectPoint(p, 100, 120, "zero-length bolt");
            }
    }
    e->step();
    EXPECT_TRUE(bolt.group->isRemoved());
}

TEST_F(Lightning, DrawsIntoAGivenParentAndOtherwiseStaysOnTop) {
    auto layer = eng::newGroup(&e->stage());
    LightningBolt inside = halt::newLightning(*e, 0, 0, 50, 50, layer.get());
    LightningBolt onTop = halt::newLightning(*e, 0, 0, 50, 50);
    EXPECT_EQ(inside.group->parent(), layer.get());
    auto cover = eng::newRect(&e->stage(), 160, 240, 320, 480);  // made after the bolt
    e->step();
    EXPECT_EQ(e->stage().children().back().get(), onTop.group.get());
    EXPECT_GT(inside.group->numChildren(), 0u);
    for (int i = 0; i < 14; ++i) e->step();
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_TRUE(onTop.group->isRemoved());
    EXPECT_FALSE(cover->isRemoved());
}

}  // namespace
