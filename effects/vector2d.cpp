/*
 * Plain float arithmetic on points, with scaling and rotation worked out in double and narrowed
 * only when stored.
 */
#include "effects/vector2d.hpp"

#include <cmath>

namespace halt::vector2d {

Vector2D Sub(Vector2D a, Vector2D b) { return {a.x - b.x, a.y - b.y}; }

Vector2D Normalize(Vector2D v) {
    const float len = magnitude(v);
    // Without this test a zero vector would divide 0 by 0 and give NaN coordinates.
    if (len == 0) return {0, 0};
    return {v.x / len, v.y / len};
}

Vector2D Perpendicular(Vector2D v) { return {v.y, -v.x}; }

float magnitude(Vector2D v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vector2D& mult(Vector2D& v, double s) {
    v.x = static_cast<float>(v.x * s);
    v.y = static_cast<float>(v.y * s);
    return v;
}

Vector2D& add(Vector2D& v, Vector2D w) {
    v.x += w.x;
    v.y += w.y;
    return v;
}

Vector2D& rotate(Vector2D& v, double theta) {
    const double c = std::cos(theta), s = std::sin(theta);
    // Both results are computed before v is written, since ny still needs the old x. For example,
    // (1, 0) turned by pi/2 becomes about (0, 1).
    const double nx = v.x * c - v.y * s;
    const double ny = v.x * s + v.y * c;
    v.x = static_cast<float>(nx);
    v.y = static_cast<float>(ny);
    return v;
}

}  // namespace halt::vector2d
