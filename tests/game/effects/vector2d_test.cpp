// vector2d: the vector helpers the lightning bolt is built with.
#include "effects/vector2d.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

using halt::Vector2D;
using namespace halt::vector2d;

// The vectors are the engine's float points.
constexpr double kTolerance = 1e-5;

// op is run inside the test body, so each vector is computed when its own test runs and not while
// the table is built. x and y are doubles, which lets a case state its expected value as a plain
// double expression.
struct Case {
    std::string name;
    std::function<Vector2D()> op;
    double x, y;
};

class Vector2DCases : public ::testing::TestWithParam<Case> {};

TEST_P(Vector2DCases, GivesTheExpectedVector) {
    const Case& c = GetParam();
    Vector2D v = c.op();
    EXPECT_NEAR(v.x, c.x, kTolerance);
    EXPECT_NEAR(v.y, c.y, kTolerance);
}

const double kPi = std::numbers::pi;

// (x, y) after an in-place operation.
Vector2D vec(float x, float y, void (*op)(Vector2D&)) {
    // op works on this local through its reference and returns nothing, so a case passes only if
    // the helper really changed the vector in place.
    Vector2D v{x, y};
    op(v);
    return v;
}

// The last argument turns each case's name into the test's name, so names must be unique and made
// of letters and digits. ChainedInPlace goes from (1, 0) to (0, 1), then to (0, 0.7) and (10,
// 10.7), which holds only if every link of the chain acts on the same v.
INSTANTIATE_TEST_SUITE_P(
    Operations, Vector2DCases,
    ::testing::Values(
        Case{"New", [] { return Vector2D{3, -4}; }, 3, -4},
        Case{"Sub", [] { return Sub({5, 7}, {2, 10}); }, 3, -3},
        Case{"NormalizeDiagonal", [] { return Normalize({3, 4}); }, 0.6, 0.8},
        Case{"NormalizeNegative", [] { return Normalize({0, -2.5}); }, 0, -1},
        Case{"NormalizeZeroStaysZero", [] { return Normalize({0, 0}); }, 0, 0},
        Case{"PerpendicularOfRightPointsUp", [] { return Perpendicular({1, 0}); }, 0, -1},
        Case{"Perpendicular", [] { return Perpendicular({2, 5}); }, 5, -2},
        Case{"Mult", [] { return vec(2, -3, [](Vector2D& v) { mult(v, 0.5); }); }, 1, -1.5},
        Case{"Add", [] { return vec(2, -3, [](Vector2D& v) { add(v, {-1, 4}); }); }, 1, 1},
        // y points down on screen: a quarter turn takes right to down (clockwise).
        Case{"RotateQuarterTurn", [] { return vec(1, 0, [](Vector2D& v) { rotate(v, kPi / 2); }); }, 0, 1},
        Case{"RotateHalfTurn", [] { return vec(2, 1, [](Vector2D& v) { rotate(v, kPi); }); }, -2, -1},
        Case{"RotateBackwards", [] { return vec(0, 1, [](Vector2D& v) { rotate(v, -kPi / 2); }); }, 1, 0},
        Case{"RotateSmallAngle",
             [] { return vec(3, 4, [](Vector2D& v) { rotate(v, 0.25); }); },
             3 * std::cos(0.25) - 4 * std::sin(0.25), 3 * std::sin(0.25) + 4 * std::cos(0.25)},
        Case{"ChainedInPlace", [] { return vec(1, 0, [](Vector2D& v) { add(mult(rotate(v, kPi / 2), 0.7), {10, 10}); }); }, 10, 10.7}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(Vector2D, Magnitude) {
    EXPECT_FLOAT_EQ(magnitude({3, 4}), 5);
    EXPECT_FLOAT_EQ(magnitude({0, 0}), 0);
    EXPECT_FLOAT_EQ(magnitude({-5, 12}), 13);
    EXPECT_NEAR(magnitude(Normalize({-7, 0.3f})), 1, kTolerance);
}

// The values run Sub = (3, 4), Normalize = (0.6, 0.8), Perpendicular = (0.8, -0.6). The inputs a
// and d are read again after they were passed on.
TEST(Vector2D, HelpersLeaveTheirArgumentsAlone) {
    Vector2D a{1, 2}, b{4, 6};
    Vector2D d = Sub(b, a);
    Vector2D n = Normalize(d);
    Vector2D p = Perpendicular(n);
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.y, 2);
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.y, 4);
    EXPECT_NEAR(p.x, 0.8, kTolerance);
    EXPECT_NEAR(p.y, -0.6, kTolerance);
}

}  // namespace
