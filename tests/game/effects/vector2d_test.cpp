// Vector2D: the vector helpers the lightning bolt is built with.
#include "effects/vector2d.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

using halt::Vector2D;

struct Case {
    std::string name;
    std::function<Vector2D()> op;
    double x, y;
};

class Vector2DCases : public ::testing::TestWithParam<Case> {};

TEST_P(Vector2DCases, GivesTheExpectedVector) {
    const Case& c = GetParam();
    Vector2D v = c.op();
    EXPECT_NEAR(v.x, c.x, 1e-12);
    EXPECT_NEAR(v.y, c.y, 1e-12);
}

const double kPi = std::numbers::pi;

INSTANTIATE_TEST_SUITE_P(
    Operations, Vector2DCases,
    ::testing::Values(
        Case{"New", [] { return Vector2D(3, -4); }, 3, -4},
        Case{"Sub", [] { return Vector2D::Sub({5, 7}, {2, 10}); }, 3, -3},
        Case{"NormalizeDiagonal", [] { return Vector2D::Normalize({3, 4}); }, 0.6, 0.8},
        Case{"NormalizeNegative", [] { return Vector2D::Normalize({0, -2.5}); }, 0, -1},
        Case{"NormalizeZeroStaysZero", [] { return Vector2D::Normalize({0, 0}); }, 0, 0},
        Case{"PerpendicularOfRightPointsUp", [] { return Vector2D::Perpendicular({1, 0}); }, 0, -1},
        Case{"Perpendicular", [] { return Vector2D::Perpendicular({2, 5}); }, 5, -2},
        Case{"Mult", [] { return Vector2D(2, -3).mult(0.5); }, 1, -1.5},
        Case{"Add", [] { return Vector2D(2, -3).add({-1, 4}); }, 1, 1},
        // y points down on screen: a quarter turn takes right to down (clockwise).
        Case{"RotateQuarterTurn", [] { return Vector2D(1, 0).rotate(kPi / 2); }, 0, 1},
        Case{"RotateHalfTurn", [] { return Vector2D(2, 1).rotate(kPi); }, -2, -1},
        Case{"RotateBackwards", [] { return Vector2D(0, 1).rotate(-kPi / 2); }, 1, 0},
        Case{"RotateSmallAngle",
             [] { return Vector2D(3, 4).rotate(0.25); },
             3 * std::cos(0.25) - 4 * std::sin(0.25), 3 * std::sin(0.25) + 4 * std::cos(0.25)},
        Case{"ChainedInPlace", [] { return Vector2D(1, 0).rotate(kPi / 2).mult(0.7).add({10, 10}); }, 10, 10.7}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(Vector2D, Magnitude) {
    EXPECT_DOUBLE_EQ(Vector2D(3, 4).magnitude(), 5);
    EXPECT_DOUBLE_EQ(Vector2D(0, 0).magnitude(), 0);
    EXPECT_DOUBLE_EQ(Vector2D(-5, 12).magnitude(), 13);
    EXPECT_NEAR(Vector2D::Normalize({-7, 0.3}).magnitude(), 1, 1e-12);
}

TEST(Vector2D, HelpersLeaveTheirArgumentsAlone) {
    Vector2D a(1, 2), b(4, 6);
    Vector2D d = Vector2D::Sub(b, a);
    Vector2D n = Vector2D::Normalize(d);
    Vector2D p = Vector2D::Perpendicular(n);
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.y, 2);
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.y, 4);
    EXPECT_NEAR(p.x, 0.8, 1e-12);
    EXPECT_NEAR(p.y, -0.6, 1e-12);
}

}  // namespace
