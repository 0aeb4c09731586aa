// Display tree: groups, images, texts, lines, circles and rectangles.
//
// Every object lives in exactly one group (or none, once removed). Positions are
// in the parent's coordinates, rotation is in degrees clockwise (y points down),
// and an object's own content is drawn around its anchor point. Objects are held
// by shared_ptr; the tree owns its children, callers may keep extra references.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/listeners.hpp"

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
};

// Row-major 2x3 affine transform: [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;  // this after o
    Affine inverse() const;
    static Affine make(float x, float y, float rotationDeg, float sx, float sy);
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

enum class BlendMode { Normal, Add };

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* touchPhaseName(TouchPhase p);
bool parseTouchPhase(const std::string& s, TouchPhase& out);

class DisplayObject;
class Body;
class Physics;

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;            // content coordinates of the finger now
    float xStart = 0, yStart = 0;  // where this touch began
    int id = 0;                    // finger id
    DisplayObject* target = nullptr;  // the object whose listener is being called
};

// Answers true when the touch is handled and must go no further.
using TouchListener = std::function<bool(const TouchEvent&)>;

// Numeric properties that tweens can drive.
enum class Prop { X, Y, Rotation, XScale, YScale, Alpha };

class Group;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    enum class Kind { Group, Image, Sprite, Text, Line, Circle, Rect };

    explicit DisplayObject(Kind k) : kind_(k) {}
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return kind_; }

    float x = 0, y = 0;
    float rotation = 0;  // degrees, clockwise
    float xScale = 1, yScale = 1;
    float alpha = 1;
    float anchorX = 0.5f, anchorY = 0.5f;
    bool isVisible = true;
    bool isHitTestable = false;  // receives touches even while invisible
    BlendMode blendMode = BlendMode::Normal;
    std::string name;  // unique name, for scene look-ups and automation

    float& prop(Prop p);

    // Size of the object's own content in local (unscaled) units.
    virtual float width() const { return 0; }
    virtual float height() const { return 0; }

    Group* parent() const { return parent_; }
    bool isRemoved() const { return removed_; }
    // Takes the object out of its group for good; its tweens end and its
    // listeners are dropped. Safe to call twice, and from inside a listener.
    void removeSelf();
    void toFront();
    void toBack();

    Affine localTransform() const;
    Affine contentTransform() const;  // local -> content coordinates
    Vec2 localToContent(Vec2 p) const { return contentTransform().apply(p); }
    Vec2 contentToLocal(Vec2 p) const { return contentTransform().inverse().apply(p); }
    // Visible here and in every ancestor (the stage included).
    bool effectivelyVisible() const;
    float effectiveAlpha() const;

    // Local bounds of the object's own content (anchor applied).
    virtual bool localBounds(float& x0, float& y0, float& x1, float& y1) const;
    // Is the content point inside this object's own shape?
    virtual bool hitTest(Vec2 contentPoint) const;
    // Content-space centre of the object's own bounds.
    Vec2 contentCentre() const;

    // Listeners are keyed so that the game can remove exactly the one it added.
    void addTouchListener(const std::string& key, TouchListener fn);
    void removeTouchListener(const std::string& key);
    bool hasTouchListener(const std::string& key) const;
    bool hasTouchListeners() const { return !touchListeners_.empty(); }
    // Calls the listeners in the order they were added; true when one handled
    // it, or when a listener removed the object.
    bool dispatchTouch(TouchEvent ev);

    // Free-form user data for callers that need to tag objects.
    int64_t userTag = 0;

    // The physics body attached to this object, if any. Owned by the physics
    // world, which sets and clears this pointer; never owned here.
    Body* body() const { return body_; }

protected:
    virtual void onRemoved();

private:
    friend class Group;
    friend class Physics;
    Kind kind_;
    Group* parent_ = nullptr;
    bool removed_ = false;
    Body* body_ = nullptr;
    Listeners<TouchListener> touchListeners_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
public:
    Group() : DisplayObject(Kind::Group) {}
    ~Group() override;
    void insert(const ObjectPtr& child);               // on top
    void insert(size_t index, const ObjectPtr& child);  // at index (0 = bottom)
    // Detaches the child without removing it for good (it may be inserted again).
    void detach(DisplayObject* child);
    size_t numChildren() const { return children_.size(); }
    const std::vector<ObjectPtr>& children() const { return children_; }
    ObjectPtr child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    int indexOf(const DisplayObject* child) const;
    // Depth-first search for a descendant with this unique name.
    DisplayObject* findByName(const std::string& name) const;

    bool localBounds(float& x0, float& y0, float& x1, float& y1) const override;
    bool hitTest(Vec2 contentPoint) const override;

protected:
    void onRemoved() override;

private:
    friend class DisplayObject;
    // The group's local transform as a hit-test pass first worked it out
    // (see HitTestPass); valid while localPass_ is the pass under way.
    Affine passLocal() const;
    std::vector<ObjectPtr> children_;
    mutable uint64_t localPass_ = 0;
    mutable Affine passLocal_{};
};

using GroupPtr = std::shared_ptr<Group>;

class ImageCache;
struct ImageData;

// An image file drawn at a given content size.
class Image : public DisplayObject {
public:
    Image() : DisplayObject(Kind::Image) {}
    float width() const override { return w; }
    float height() const override { return h; }
    float w = 0, h = 0;
    std::shared_ptr<ImageData> data;  // may be a placeholder
    // Part of the image to draw, in the image's own pixels; whole image when w == 0.
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    Color tint;  // multiplies the image colour

protected:
    explicit Image(Kind k) : DisplayObject(k) {}
};

class FontLibrary;

class Text : public DisplayObject {
public:
    enum class Align { Left, Center, Right };
    explicit Text(FontLibrary* fonts) : DisplayObject(Kind::Text), fonts_(fonts) {}
    ~Text() override;
    void setText(const std::string& s);
    const std::string& text() const { return text_; }
    void setFont(const std::string& fontName, float size);
    const std::string& fontName() const { return font_; }
    float fontSize() const { return size_; }
    void setWrapWidth(float w);  // 0 = one line
    float wrapWidth() const { return wrap_; }
    void setAlign(Align a);
    Align align() const { return align_; }
    Color color;
    float width() const override;
    float height() const override;

    // Rendered pixels of the text (an SDL_Surface, owned here) at the given pixel
    // scale; kept until a field changes. Null when the text is empty.
    struct Rendered;
    const Rendered* rendered(float pixelScale) const;
    FontLibrary* fonts() const { return fonts_; }

private:
    void invalidate();
    void measure() const;
    FontLibrary* fonts_;
    std::string text_, font_;
    float size_ = 16, wrap_ = 0;
    Align align_ = Align::Left;
    mutable bool measured_ = false;
    mutable float mw_ = 0, mh_ = 0;
    mutable std::unique_ptr<Rendered> rendered_;
};

// What a text looks like in pixels, as the renderer needs it.
struct Text::Rendered {
    ~Rendered();
    void* surface = nullptr;  // SDL_Surface*, RGBA, owned
    uint64_t id = 0;          // unique per rendering, for texture caches
    float pixelScale = 1;     // pixels per content point it was rendered at
    int pixelW = 0, pixelH = 0;
};

class Shape : public DisplayObject {
public:
    Color fillColor{1, 1, 1, 1};
    Color strokeColor{0, 0, 0, 0};
    float strokeWidth = 0;
    bool hasFill = true;

protected:
    explicit Shape(Kind k) : DisplayObject(k) {}
};

class Rect : public Shape {
public:
    Rect() : Shape(Kind::Rect) {}
    float w = 0, h = 0;
    float width() const override { return w; }
    float height() const override { return h; }
};

class Circle : public Shape {
public:
    Circle() : Shape(Kind::Circle) {}
    float radius = 0;
    float width() const override { return radius * 2; }
    float height() const override { return radius * 2; }
    bool hitTest(Vec2 contentPoint) const override;
};

// A polyline through its points, in local coordinates (the anchor is ignored).
class Line : public DisplayObject {
public:
    Line() : DisplayObject(Kind::Line) {}
    std::vector<Vec2> points;
    float lineWidth = 1;
    Color color;
    void append(float px, float py) { points.push_back({px, py}); }
    bool localBounds(float& x0, float& y0, float& x1, float& y1) const override;
    float width() const override;
    float height() const override;
};

// Object constructors: each creates the object and inserts it into `parent`
// when one is given.
std::shared_ptr<Group> newGroup(Group* parent = nullptr);
std::shared_ptr<Rect> newRect(Group* parent, float cx, float cy, float w, float h);
std::shared_ptr<Circle> newCircle(Group* parent, float cx, float cy, float r);
std::shared_ptr<Line> newLine(Group* parent, float x0, float y0, float x1, float y1);

// Walks the tree front-most first and collects every object under the point that
// can receive touches (visible, or invisible but hit-testable), children before
// their group.
void collectTouchTargets(Group& root, Vec2 contentPoint, std::vector<DisplayObject*>& out);

// The objects with touch listeners, in the order collectTouchTargets would give
// them, whether they can take touches now or not.
void collectTouchTakers(Group& root, std::vector<std::weak_ptr<DisplayObject>>& out);
// Would collectTouchTargets(root, point) give `o`?
bool takesTouchAt(const DisplayObject& o, const Group& root, Vec2 contentPoint);
// While a pass is alive the caller promises that nothing on the stage moves:
// each group's local transform is then worked out once for all the objects
// tested in it, instead of once per object. The figures are the same, in the
// same order of arithmetic. Passes may nest; the outermost one counts.
class HitTestPass {
public:
    HitTestPass();
    ~HitTestPass();
    HitTestPass(const HitTestPass&) = delete;
    HitTestPass& operator=(const HitTestPass&) = delete;
};
// Counts every change that may change the answer of collectTouchTakers: an
// object inserted, taken out or moved in its group, a touch listener added.
uint64_t touchTakersVersion();

}  // namespace eng
