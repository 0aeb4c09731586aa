// vector2d: the small 2D vector helpers the lightning bolt is built with. They
// work on the engine's point type, so a bolt's points go to its lines as they are.
//
// Screen coordinates: x to the right, y down, so a positive rotation turns
// clockwise on screen. Sub, Normalize and Perpendicular return new vectors;
// mult, add and rotate change the vector in place and return it for chaining.
#pragma once

#include "engine/display.hpp"

namespace halt {

using Vector2D = eng::Vec2;

namespace vector2d {

// a - b
Vector2D Sub(Vector2D a, Vector2D b);
// Length 1 in v's direction; the zero vector stays zero.
Vector2D Normalize(Vector2D v);
// (v.y, -v.x): v turned a quarter turn counter-clockwise on screen.
Vector2D Perpendicular(Vector2D v);

float magnitude(Vector2D v);
Vector2D& mult(Vector2D& v, double s);
Vector2D& add(Vector2D& v, Vector2D w);
// By theta radians: x' = x cos - y sin, y' = x sin + y cos.
Vector2D& rotate(Vector2D& v, double theta);

}  // namespace vector2d

}  // namespace halt
