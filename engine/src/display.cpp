// Display tree: transforms, grouping, order, removal, hit tests and touch listeners.
#include "engine/display.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

// Matching is exact and case-sensitive; on an unknown word `out` keeps its old value.
bool parseTouchPhase(const std::string& s, TouchPhase& out) {
    if (s == "began") out = TouchPhase::Began;
    else if (s == "moved") out = TouchPhase::Moved;
    else if (s == "ended") out = TouchPhase::Ended;
    else if (s == "cancelled") out = TouchPhase::Cancelled;
    else return false;
    return true;
}

// The product applies `o` first and this transform second, so a parent goes on the left and its
// child on the right.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A transform squashed flat, such as one with a scale of 0, has no inverse. The all-zero
    // result sends every point to (0, 0) instead of dividing by zero.
    if (std::fabs(det) < 1e-12f) return Affine{0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation is chosen so that the point (tx, ty) goes back to (0, 0); it uses the
    // inverted a to d, which must be set first.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine Affine::make(float x, float y, float rotationDeg, float sx, float sy) {
    // Most objects stand unturned: there cos is exactly 1 and sin the (signed)
    // zero of the angle itself, the same figures the library would give.
    if (rotationDeg == 0) {
        const float sn = rotationDeg * kDegToRad;
        return Affine{sx, sn * sx, -sn * sy, sy, x, y};
    }
    // The order is scale, then turn, then move: with a scale of 2 and 90 degrees, the point (1, 0)
    // lands at about (x, y + 2).
    float rad = rotationDeg * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return Affine{cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

namespace {
// Counts changes that can alter which objects take touches or in what order: inserting, detaching,
// reordering and adding a listener. Removing a listener does not count, so a list gathered earlier
// may still name objects that no longer listen. Relaxed order suffices for the number itself but
// publishes no other data between threads.
std::atomic<uint64_t> takersVersion{0};
void takersChanged() { takersVersion.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

uint64_t touchTakersVersion() { return takersVersion.load(std::memory_order_relaxed); }

DisplayObject::~DisplayObject() = default;

// Gives a reference to the live field, so writing through it changes the object at once. It must
// not be kept beyond the object's life.
float& DisplayObject::prop(Prop p) {
    switch (p) {
        case Prop::X: return x;
        case Prop::Y: return y;
        case Prop::Rotation: return rotation;
        case Prop::XScale: return xScale;
        case Prop::YScale: return yScale;
        case Prop::Alpha: return alpha;
    }
    return x;
}

// Removal goes further than Group::detach(): it also marks the object as removed and drops its
// touch listeners. A second call does nothing until insert() clears the mark.
void DisplayObject::removeSelf() {
    if (removed_) return;
    // Keep ourselves alive until the end of this call: the parent may hold the last reference.
    auto keep = shared_from_this();
    if (parent_) parent_->detach(this);
    onRemoved();
}

void DisplayObject::onRemoved() {
    removed_ = true;
    touchListeners_.clear();
}

void DisplayObject::toFront() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](const ObjectPtr& p) { return p.get() == this; });
    if (it == v.end()) return;
    // The copy holds a reference while the slot is erased; otherwise the object could be destroyed
    // in the middle of its own method.
    auto keep = *it;
    v.erase(it);
    v.push_back(keep);
    takersChanged();
}

void DisplayObject::toBack() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](const ObjectPtr& p) { return p.get() == this; });
    if (it == v.end()) return;
    auto keep = *it;
    v.erase(it);
    // Index 0 is the back of the group and the last child the front, the order that collect()
    // relies on.
    v.insert(v.begin(), keep);
    takersChanged();
}

Affine DisplayObject::localTransform() const { return Affine::make(x, y, rotation, xScale, yScale); }

namespace {
// The hit-test pass under way (0: none), and the depth of nested passes.
thread_local uint64_t currentPass = 0;
// Nested passes share the number of the outermost one, so transforms cached by the outer pass
// remain usable in the inner ones.
thread_local int passDepth = 0;
thread_local uint64_t passesBegun = 0;
}  // namespace

HitTestPass::HitTestPass() {
    // Numbers start at 1, which leaves 0 free for "no pass". A fresh number makes all older cached
    // transforms stale without visiting any group.
    if (passDepth++ == 0) currentPass = ++passesBegun;
}

HitTestPass::~HitTestPass() {
    if (--passDepth == 0) currentPass = 0;
}

// Within a pass a group's transform is computed once and then reused by all objects below it. A
// group moved after that first use is seen at its old place until a new outermost pass begins.
Affine Group::passLocal() const {
    if (currentPass == 0) return localTransform();
    if (localPass_ != currentPass) {
        passLocal_ = localTransform();
        localPass_ = currentPass;
    }
    return passLocal_;
}

Affine DisplayObject::contentTransform() const {
    Affine t = localTransform();
    // Works from the object outwards. A child at x = 10 in a group at x = 100 with scale 2 comes
    // out at 2 * 10 + 100 = 120.
    for (const Group* p = parent_; p; p = p->parent()) t = p->passLocal() * t;
    return t;
}

bool DisplayObject::effectivelyVisible() const {
    for (const DisplayObject* o = this; o; o = o->parent())
        if (!o->isVisible) return false;
    return true;
}

// Alphas multiply up the tree: 0.5 inside a group of 0.5 gives 0.25.
float DisplayObject::effectiveAlpha() const {
    float a = 1;
    for (const DisplayObject* o = this; o; o = o->parent()) a *= o->alpha;
    return a;
}

// The box lies around the anchor, which is the local origin: a width of 100 with anchorX 0.5 spans
// -50 to 50. One positive side is enough for true, so a box with width but no height still counts.
bool DisplayObject::localBounds(float& x0, float& y0, float& x1, float& y1) const {
    float w = width(), h = height();
    x0 = -anchorX * w;
    y0 = -anchorY * h;
    x1 = x0 + w;
    y1 = y0 + h;
    return w > 0 || h > 0;
}

bool DisplayObject::hitTest(Vec2 contentPoint) const {
    float x0, y0, x1, y1;
    if (!localBounds(x0, y0, x1, y1)) return false;
    // The point is taken into local space, so a turned or scaled object is tested against its own
    // upright box. Points on the edge count as inside.
    Vec2 p = contentToLocal(contentPoint);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

Vec2 DisplayObject::contentCentre() const {
    float x0, y0, x1, y1;
    if (!localBounds(x0, y0, x1, y1)) return localToContent({0, 0});
    return localToContent({(x0 + x1) / 2, (y0 + y1) / 2});
}

void DisplayObject::addTouchListener(const std::string& key, TouchListener fn) {
    touchListeners_.add(key, std::move(fn));
    takersChanged();
}

void DisplayObject::removeTouchListener(const std::string& key) { touchListeners_.remove(key); }

bool DisplayObject::hasTouchListener(const std::string& key) const { return touchListeners_.has(key); }

bool DisplayObject::dispatchTouch(TouchEvent ev) {
    ev.target = this;
    // A listener may remove this object and with it the last other reference; this one keeps the
    // members valid until the return.
    auto keep = shared_from_this();
    // Only a removal during this dispatch counts as handling the touch, so the earlier state has
    // to be noted first.
    const bool wasRemoved = removed_;
    bool handled = touchListeners_.dispatchUntil([&](const TouchListener& fn) { return fn(ev); });
    // An object removed by its own listener has handled the touch: nothing
    // that lay below it gets the touch.
    return handled || (removed_ && !wasRemoved);
}

Group::~Group() {
    // Children held elsewhere outlive the group, and their raw parent pointer would otherwise
    // dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(const ObjectPtr& child) { insert(children_.size(), child); }

// Adds a child or moves it here from its present parent, which may be this same group. Null, the
// group itself and its own ancestors are ignored.
void Group::insert(size_t index, const ObjectPtr& child) {
    if (!child || child.get() == this) return;
    for (const Group* p = this; p; p = p->parent())
        if (p == child.get()) return;  // would make a cycle
    auto keep = child;
    if (child->parent_) child->parent_->detach(child.get());
    // An object removed earlier may come back this way, but the listeners dropped at its removal
    // are not restored.
    child->removed_ = false;
    child->parent_ = this;
    // The index applies after the child has left its old place. With A, B, C here, insert(2, A)
    // first leaves B, C and then gives B, C, A; an append of A asks for 3 and is clamped to 2.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), keep);
    takersChanged();
}

// Only unlinks the child, which keeps its listeners and can be inserted elsewhere. The erase may
// release the last reference, so callers that still need the child must hold their own.
void Group::detach(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const ObjectPtr& p) { return p.get() == child; });
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    children_.erase(it);
    takersChanged();
}

int Group::indexOf(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// Searches depth first from the back: a child is compared before its contents, and the first match
// wins when names repeat. The group's own name is not compared.
DisplayObject* Group::findByName(const std::string& n) const {
    for (const auto& c : children_) {
        if (c->name == n) return c.get();
        if (c->kind() == Kind::Group)
            if (auto* f = static_cast<Group*>(c.get())->findByName(n)) return f;
    }
    return nullptr;
}

// Joins the children's boxes in this group's coordinates, hidden children included. When no child
// has bounds the outputs are left unset, so callers must check the result.
bool Group::localBounds(float& x0, float& y0, float& x1, float& y1) const {
    bool any = false;
    for (const auto& c : children_) {
        float cx0, cy0, cx1, cy1;
        if (!c->localBounds(cx0, cy0, cx1, cy1)) continue;
        Affine t = c->localTransform();
        // All four corners are needed because a turned child's extremes can lie at any of them: a
        // 100 x 20 box turned by 90 degrees covers 20 x 100.
        Vec2 pts[4] = {t.apply({cx0, cy0}), t.apply({cx1, cy0}), t.apply({cx0, cy1}), t.apply({cx1, cy1})};
        for (auto& p : pts) {
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            } else {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
        }
    }
    return any;
}

// Tests the children themselves rather than the joined box, so a gap between two children is not a
// hit.
bool Group::hitTest(Vec2 contentPoint) const {
    for (const auto& c : children_)
        if ((c->isVisible || c->isHitTestable) && c->hitTest(contentPoint)) return true;
    return false;
}

void Group::onRemoved() {
    // Removing a group removes everything in it for good.
    auto kids = children_;
    // The children stay in the group with their parent pointers intact; they are marked as removed
    // and lose their listeners, down through nested groups.
    for (auto& c : kids) c->onRemoved();
    DisplayObject::onRemoved();
}

bool Circle::hitTest(Vec2 contentPoint) const {
    Vec2 p = contentToLocal(contentPoint);
    // The centre sits at the local origin only for anchors of 0.5. With anchors of 0 and a radius
    // of 10 it is at (10, 10).
    float cx = (0.5f - anchorX) * radius * 2, cy = (0.5f - anchorY) * radius * 2;
    float dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

bool Line::localBounds(float& x0, float& y0, float& x1, float& y1) const {
    if (points.empty()) return false;
    x0 = x1 = points[0].x;
    y0 = y1 = points[0].y;
    for (auto& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Half the stroke is added on every side, so a level line still has height: (0, 0) to (100, 0)
    // at width 4 gives -2 to 102 by -2 to 2.
    float h = lineWidth / 2;
    x0 -= h;
    y0 -= h;
    x1 += h;
    y1 += h;
    return true;
}

float Line::width() const {
    float x0, y0, x1, y1;
    return localBounds(x0, y0, x1, y1) ? x1 - x0 : 0;
}

float Line::height() const {
    float x0, y0, x1, y1;
    return localBounds(x0, y0, x1, y1) ? y1 - y0 : 0;
}

std::shared_ptr<Group> newGroup(Group* parent) {
    auto g = std::make_shared<Group>();
    if (parent) parent->insert(g);
    return g;
}

// cx and cy become the position of the anchor, so they name the centre only while the anchors are
// 0.5. Without a parent the caller holds the sole reference.
std::shared_ptr<Rect> newRect(Group* parent, float cx, float cy, float w, float h) {
    auto r = std::make_shared<Rect>();
    r->x = cx;
    r->y = cy;
    r->w = w;
    r->h = h;
    if (parent) parent->insert(r);
    return r;
}

std::shared_ptr<Circle> newCircle(Group* parent, float cx, float cy, float rad) {
    auto c = std::make_shared<Circle>();
    c->x = cx;
    c->y = cy;
    c->radius = rad;
    if (parent) parent->insert(c);
    return c;
}

std::shared_ptr<Line> newLine(Group* parent, float x0, float y0, float x1, float y1) {
    auto l = std::make_shared<Line>();
    l->points = {{x0, y0}, {x1, y1}};
    if (parent) parent->insert(l);
    return l;
}

namespace {
void collect(DisplayObject& o, Vec2 p, std::vector<DisplayObject*>& out) {
    // Failing this test cuts off the whole subtree: a visible child in a hidden group is not
    // reached unless the group is hit-testable.
    if (!o.isVisible && !o.isHitTestable) return;
    if (o.kind() == DisplayObject::Kind::Group) {
        auto& g = static_cast<Group&>(o);
        // Comparing sizes afterwards tells whether anything inside was hit. The group is added
        // after its contents, so the inner objects come first in the list.
        size_t before = out.size();
        // Front-most child first.
        const auto& kids = g.children();
        for (size_t i = kids.size(); i-- > 0;) collect(*kids[i], p, out);
        // A group with listeners receives touches that fall on any of its children.
        if (g.hasTouchListeners() && out.size() > before) out.push_back(&g);
        else if (g.hasTouchListeners() && out.size() == before && g.hitTest(p)) out.push_back(&g);
        return;
    }
    // Leaves are listed whether or not they have listeners, since a hit on one also brings in the
    // listening groups around it.
    if (o.hitTest(p)) out.push_back(&o);
}
}  // namespace

// Appends to `out` without clearing it; the targets run from front to back.
void collectTouchTargets(Group& root, Vec2 contentPoint, std::vector<DisplayObject*>& out) {
    collect(root, contentPoint, out);
}

namespace {
// The same walk as collect(), without the point and the visibility.
void collectTakers(DisplayObject& o, std::vector<std::weak_ptr<DisplayObject>>& out) {
    // Hidden objects are gathered too, because setting isVisible does not change
    // touchTakersVersion(). The weak references let a kept list outlive its objects.
    if (o.kind() == DisplayObject::Kind::Group) {
        const auto& kids = static_cast<Group&>(o).children();
        for (size_t i = kids.size(); i-- > 0;) collectTakers(*kids[i], out);
    }
    if (o.hasTouchListeners()) out.push_back(o.weak_from_this());
}

// Would collect() give anything from `o` or what lies in it? Stops at the first.
bool anyCollected(const DisplayObject& o, Vec2 p) {
    // These conditions must stay in step with collect(), or takesTouchAt() would disagree with the
    // list that collectTouchTargets() builds.
    if (!o.isVisible && !o.isHitTestable) return false;
    if (o.kind() != DisplayObject::Kind::Group) return o.hitTest(p);
    const auto& g = static_cast<const Group&>(o);
    const auto& kids = g.children();
    for (size_t i = kids.size(); i-- > 0;)
        if (anyCollected(*kids[i], p)) return true;
    return g.hasTouchListeners() && g.hitTest(p);
}
}  // namespace

void collectTouchTakers(Group& root, std::vector<std::weak_ptr<DisplayObject>>& out) { collectTakers(root, out); }

// Answers for one object what collectTouchTargets() would find, without building the list.
// Listeners on a group `o` are not checked here, so its answer matches only when it has some.
bool takesTouchAt(const DisplayObject& o, const Group& root, Vec2 contentPoint) {
    // collect() reaches the object only through groups that are visible or
    // hit-testable, all the way up to the root.
    const DisplayObject* up = &o;
    for (; up && up != &root; up = up->parent())
        if (!up->isVisible && !up->isHitTestable) return false;
    // The loop ends at null when the object is not under `root`. It also stops before testing
    // `root` itself, hence the separate check.
    if (up != &root || (!root.isVisible && !root.isHitTestable)) return false;
    if (o.kind() != DisplayObject::Kind::Group) return o.hitTest(contentPoint);
    // A group takes the touch when anything in it would be collected (or its
    // own bounds are under the point, when nothing in it is).
    const auto& g = static_cast<const Group&>(o);
    const auto& kids = g.children();
    for (size_t i = kids.size(); i-- > 0;)
        if (anyCollected(*kids[i], contentPoint)) return true;
    return g.hitTest(contentPoint);
}

}  // namespace eng
