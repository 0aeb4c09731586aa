#include "effects/vector2d.hpp"

#include <cmath>

namespace halt {

Vector2D Vector2D::Sub(const Vector2D& a, const Vector2D& b) { return {a.x - b.x, a.y - b.y}; }

Vector2D Vector2D::Normalize(const Vector2D& v) {
    double len = v.magnitude();
    if (len == 0) return {0, 0};
    return {v.x / len, v.y / len};
}

Vector2D Vector2D::Perpendicular(const Vector2D& v) { return {v.y, -v.x}; }

double Vector2D::magnitude() const { return std::sqrt(x * x + y * y); }

Vector2D& Vector2D::mult(double s) {
    x *= s;
    y *= s;
    return *this;
}

Vector2D& Vector2D::add(const Vector2D& w) {
    x += w.x;
    y += w.y;
    return *this;
}

Vector2D& Vector2D::rotate(double theta) {
    double c = std::cos(theta), s = std::sin(theta);
    double nx = x * c - y * s;
    double ny = x * s + y * c;
    x = nx;
    y = ny;
    return *this;
}

}  // namespace halt
