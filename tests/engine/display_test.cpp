/*
 * Builds small trees of display objects without an engine and queries them directly. Positions are
 * followed from a child through its groups to content coordinates and back, and child order is
 * read by index. Touches go through a helper that collects the objects under a point and offers
 * each an event in turn, so stacking, visibility and listeners together settle who is called.
 * Listeners are also driven on a single object that has no parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display.hpp"

using namespace eng;

TEST(Display, ContentCoordinatesThroughRotatedAndScaledGroups) {
    auto root = newGroup(nullptr);
    auto layer = newGroup(root.get());
    layer->x = 160;
    layer->y = 192;
    layer->rotation = 90;  // clockwise: +x of the layer points down the screen
    auto inner = newGroup(layer.get());
    inner->xScale = 2;
    auto dot = newCircle(inner.get(), 10, 0, 3);
    // The dot's 10 is doubled by inner to 20, the quarter turn points that 20 down the screen, and
    // the layer's offset gives (160, 192 + 20).
    Vec2 p = dot->localToContent({0, 0});
    EXPECT_NEAR(p.x, 160, 1e-4);
    EXPECT_NEAR(p.y, 212, 1e-4);
    Vec2 back = dot->contentToLocal(p);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // One unit down the screen is half a unit along the dot's own x, well within radius 3. Ten
    // units to the right fall on its unscaled y axis, so that point misses.
    EXPECT_TRUE(dot->hitTest({160, 213}));
    EXPECT_FALSE(dot->hitTest({170, 212}));
}

TEST(Display, OrderAndRemoval) {
    auto g = newGroup(nullptr);
    auto a = newRect(g.get(), 0, 0, 1, 1);
    auto b = newRect(g.get(), 0, 0, 1, 1);
    auto c = newRect(g.get(), 0, 0, 1, 1);
    a->toFront();
    EXPECT_EQ(g->indexOf(a.get()), 2);
    a->toBack();
    EXPECT_EQ(g->indexOf(a.get()), 0);
    b->removeSelf();
    b->removeSelf();
    EXPECT_EQ(g->numChildren(), 2u);
    EXPECT_TRUE(b->isRemoved());
    EXPECT_EQ(b->parent(), nullptr);
    auto other = newGroup(nullptr);
    other->insert(c);  // moving an object takes it out of its old group
    EXPECT_EQ(g->numChildren(), 1u);
    EXPECT_EQ(c->parent(), other.get());
    g->insert(g);  // a group never goes into itself
    EXPECT_EQ(g->numChildren(), 1u);
}

namespace {
// Dispatches like the engine: front-most first, stop at the first that handles it.
std::vector<std::string> touchAt(Group& root, Vec2 p) {
    std::vector<DisplayObject*> hits;
    collectTouchTargets(root, p, hits);
    std::vector<std::string> called;
    for (auto* h : hits) {
        // Skipped before the name is recorded, so the result names only objects that were really
        // called.
        if (!h->hasTouchListeners()) continue;
        TouchEvent ev;
        ev.x = p.x;
        ev.y = p.y;
        called.push_back(h->name);
        if (h->dispatchTouch(ev)) break;
    }
    return called;
}
}  // namespace

TEST(Display, TouchGoesFrontToBackUntilHandled) {
    auto root = newGroup(nullptr);
    auto back = newRect(root.get(), 100, 100, 200, 200);
    back->name = "back";
    back->addTouchListener("t", [](const TouchEvent&) { return true; });
    auto passes = newCircle(root.get(), 100, 100, 30);
    passes->name = "passes";
    passes->addTouchListener("t", [](const TouchEvent&) { return false; });
    auto noListener = newRect(root.get(), 100, 100, 20, 20);  // no listener: transparent to touches
    auto hidden = newRect(root.get(), 100, 100, 10, 10);
    hidden->name = "hidden";
    hidden->isVisible = false;
    hidden->addTouchListener("t", [](const TouchEvent&) { return true; });
    (void)noListener;

    EXPECT_EQ(touchAt(*root, {100, 100}), (std::vector<std::string>{"passes", "back"}));
    // Rects are placed by their centre: back covers 0 to 200 on both axes, so (10, 10) hits it but
    // lies outside the circle of radius 30.
    EXPECT_EQ(touchAt(*root, {10, 10}), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(touchAt(*root, {300, 300}).empty());

    hidden->isHitTestable = true;  // invisible but hit-testable catches it
    EXPECT_EQ(touchAt(*root, {100, 100}), (std::vector<std::string>{"hidden"}));
}

TEST(Display, ListenersAreKeyedAndMayRemoveThemselves) {
    auto r = newRect(nullptr, 0, 0, 10, 10);
    int calls = 0;
    r->addTouchListener("once", [&](const TouchEvent&) {
        ++calls;
        r->removeTouchListener("once");
        return true;
    });
    TouchEvent ev;
    EXPECT_TRUE(r->dispatchTouch(ev));
    // With its only listener gone the object handles nothing, so the answer turns false.
    EXPECT_FALSE(r->dispatchTouch(ev));
    EXPECT_EQ(calls, 1);
    r->addTouchListener("a", [](const TouchEvent&) { return false; });
    r->addTouchListener("a", [](const TouchEvent&) { return true; });  // same key replaces
    EXPECT_TRUE(r->dispatchTouch(ev));
    EXPECT_TRUE(r->hasTouchListener("a"));
}
