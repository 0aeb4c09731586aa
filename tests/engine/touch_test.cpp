#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/engine.hpp"

using namespace eng;

// Every event of a touch goes to what takes touches under the finger at that
// moment, front-most first: also a touch that began on nothing, and also when
// the stage changed since the touch began.
TEST(TouchDelivery, EveryEventOfATouchGoesToWhatIsUnderTheFingerNow) {
    EngineConfig cfg;
    cfg.device = DeviceInfo::forKind("phone");
    cfg.device.resourceDir = HALT_SOURCE_RESOURCES;
    Engine e(makeHeadlessBackend(), cfg);
    e.console().setEcho(false);
    std::vector<std::string> got;
    auto listen = [&got](const std::shared_ptr<DisplayObject>& o, const std::string& name) {
        o->addTouchListener("t", [&got, name](const TouchEvent& ev) {
            got.push_back(name + " " + touchPhaseName(ev.phase));
            return true;
        });
    };
    auto back = newRect(&e.stage(), 160, 240, 320, 480);
    listen(back, "back");
    // An invisible circle in front that swallows what falls inside it.
    auto zone = newCircle(&e.stage(), 160, 240, 24);
    zone->isVisible = false;
    zone->isHitTestable = true;
    listen(zone, "zone");
    auto late = newRect(&e.stage(), 60, 60, 40, 40);
    auto send = [&](TouchPhase phase, float x, float y) {
        got.clear();
        e.queueTouch(phase, x, y);
        e.step();
        return got;
    };
    using Got = std::vector<std::string>;

    EXPECT_EQ(send(TouchPhase::Began, -50, -50), Got{});
    EXPECT_EQ(send(TouchPhase::Moved, 100, 240), Got{"back moved"});
    EXPECT_EQ(send(TouchPhase::Moved, 160, 240), Got{"zone moved"});
    EXPECT_EQ(send(TouchPhase::Moved, 100, 240), Got{"back moved"});
    listen(late, "late");  // starts listening during the touch
    EXPECT_EQ(send(TouchPhase::Moved, 60, 60), Got{"late moved"});
    late->toBack();
    EXPECT_EQ(send(TouchPhase::Moved, 60, 60), Got{"back moved"});
    back->isVisible = false;
    EXPECT_EQ(send(TouchPhase::Moved, 60, 60), Got{"late moved"});
    back->isVisible = true;
    zone->removeSelf();
    EXPECT_EQ(send(TouchPhase::Moved, 160, 240), Got{"back moved"});
    EXPECT_EQ(send(TouchPhase::Ended, 160, 240), Got{"back ended"});
}
