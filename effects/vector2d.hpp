// Vector2D: the small 2D vector the lightning bolt is built with.
//
// Screen coordinates: x to the right, y down, so a positive rotation turns
// clockwise on screen. The static helpers return new vectors; mult, add and
// rotate change the vector in place and return it for chaining.
#pragma once

namespace halt {

struct Vector2D {
    double x = 0, y = 0;

    Vector2D() = default;
    Vector2D(double px, double py) : x(px), y(py) {}

    // a - b
    static Vector2D Sub(const Vector2D& a, const Vector2D& b);
    // Length 1 in v's direction; the zero vector stays zero.
    static Vector2D Normalize(const Vector2D& v);
    // (v.y, -v.x): v turned a quarter turn counter-clockwise on screen.
    static Vector2D Perpendicular(const Vector2D& v);

    double magnitude() const;
    Vector2D& mult(double s);
    Vector2D& add(const Vector2D& w);
    // By theta radians: x' = x cos - y sin, y' = x sin + y cos.
    Vector2D& rotate(double theta);
};

}  // namespace halt
