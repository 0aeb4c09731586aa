// Dialogs: layout, theme art, touches and the stack of open dialogs.
//
// Layout, in theme points (every figure is multiplied by the dialog's scale):
// the panel's frame rim is 12 points wide in the art; title, text and buttons
// sit 8 points inside it on the left and right and 4 points below and above it.
// The title comes first, the text 6 points below it, the buttons 12 points
// below that, each 40 points high (one cell of the sheet) with 4 points between
// them and as wide as the inside of the panel. The panel is as high as that
// content, and centred on the visible screen.
#include "engine/dialog.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/engine.hpp"

namespace eng {

namespace {

constexpr int kSheetCells = 5;   // the widget sheet is 5 x 5 cells
constexpr float kCell = 40;      // one cell in points
constexpr float kFrameRim = 12;  // width of the panel's rim in the art
constexpr float kHMargin = 8;
constexpr float kGradientMargin = 4;
constexpr float kWindowTextSize = 16;
constexpr float kWidgetTextSize = 16;
constexpr float kTitleGap = 6;
constexpr float kButtonsGap = 12;
constexpr float kButtonGap = 4;
constexpr float kButtonH = kCell;
constexpr float kCaptionRaise = 1;  // captions stand a point above the button's middle
constexpr float kPressedDrop = 2;   // the pressed art lies this much lower
constexpr float kShadowSize = 4;
constexpr float kShadowAlpha = 0.32f;
constexpr float kBlockerAlpha = 0.04f;

const Color kTitleColor{0.98f, 0.98f, 0.98f, 1};
const Color kTitleEmboss{0.263f, 0.263f, 0.263f, 1};
const Color kTextColor{1, 1, 1, 1};
const Color kButtonTextColor{0, 0, 0, 1};
const Color kEmbossHigh{0.78f, 0.78f, 0.78f, 1};
const Color kEmbossLow{0, 0, 0, 1};

// Plain panels, for a theme without its widget sheet.
const Color kPlainPanel{0.16f, 0.18f, 0.21f, 1};
const Color kPlainRim{0.49f, 0.53f, 0.58f, 1};
const Color kPlainButton{1.0f, 0.77f, 0.42f, 1};
const Color kPlainButtonPressed{0.85f, 0.55f, 0.22f, 1};
const Color kPlainInk{0.09f, 0.08f, 0.11f, 1};

constexpr int kPanelCells[9] = {1, 2, 3, 6, 7, 8, 11, 12, 13};
constexpr int kButtonCells[3] = {21, 22, 23};
constexpr int kPressedCells[3] = {16, 17, 18};

std::string themeFile(const std::string& folder, const char* file) {
    if (folder.empty()) return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

bool usable(const std::shared_ptr<ImageData>& sheet) {
    return sheet && sheet->pixels() && !sheet->placeholder && sheet->pixelW >= kSheetCells &&
           sheet->pixelH >= kSheetCells;
}

// One cell of the sheet drawn into the box (x, y, w, h) of `parent`.
void cellImage(Group* parent, const std::shared_ptr<ImageData>& sheet, int cell, float x, float y, float w, float h) {
    if (!(w > 0 && h > 0)) return;
    auto img = std::make_shared<Image>();
    img->data = sheet;
    const int cw = sheet->pixelW / kSheetCells, ch = sheet->pixelH / kSheetCells;
    img->srcX = ((cell - 1) % kSheetCells) * cw;
    img->srcY = ((cell - 1) / kSheetCells) * ch;
    img->srcW = cw;
    img->srcH = ch;
    img->anchorX = img->anchorY = 0;
    img->x = x;
    img->y = y;
    img->w = w;
    img->h = h;
    parent->insert(img);
}

// A frame of nine cells: corners at their size `c`, edges and middle stretched.
void nineSlice(Group* parent, const std::shared_ptr<ImageData>& sheet, const int (&cells)[9], float w, float h,
               float c) {
    c = std::min({c, w / 2, h / 2});
    const float xs[3] = {0, c, w - c}, ws[3] = {c, w - 2 * c, c};
    const float ys[3] = {0, c, h - c}, hs[3] = {c, h - 2 * c, c};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) cellImage(parent, sheet, cells[r * 3 + col], xs[col], ys[r], ws[col], hs[r]);
}

// A button of three cells: the ends at their size, the middle stretched.
void threeSlice(Group* parent, const std::shared_ptr<ImageData>& sheet, const int (&cells)[3], float w, float h,
                float end) {
    end = std::min(end, w / 2);
    cellImage(parent, sheet, cells[0], 0, 0, end, h);
    cellImage(parent, sheet, cells[1], end, 0, w - 2 * end, h);
    cellImage(parent, sheet, cells[2], w - end, 0, end, h);
}

std::shared_ptr<Rect> plainRect(Group* parent, float x, float y, float w, float h, Color fill, Color stroke,
                                float strokeW) {
    auto r = newRect(parent, x, y, w, h);
    r->anchorX = r->anchorY = 0;
    r->fillColor = fill;
    r->strokeColor = stroke;
    r->strokeWidth = strokeW;
    return r;
}

// A text with its emboss: a copy one point below, in the emboss colour.
struct Embossed {
    std::shared_ptr<Text> emboss, text;
    // The height the text is drawn with on this screen: wrapping at the
    // screen's pixel size may break lines where the measure at one pixel per
    // point does not.
    float height(float pixelScale) const {
        if (!text) return 0;
        if (const Text::Rendered* r = text->rendered(pixelScale)) return static_cast<float>(r->pixelH) / r->pixelScale;
        return text->height();
    }
    void place(float x, float y, float offset) {
        text->x = emboss->x = x;
        text->y = y;
        emboss->y = y + offset;
    }
};

Embossed embossedText(Resources& res, Group* parent, const std::string& s, const std::string& font, float size,
                      float wrap, Color color, Color embossColor, float anchorY) {
    Embossed e;
    e.emboss = res.newText(parent, s, 0, 0, font, size, wrap);
    e.text = res.newText(parent, s, 0, 0, font, size, wrap);
    for (auto* t : {e.emboss.get(), e.text.get()}) {
        t->setAlign(Text::Align::Center);
        t->anchorX = 0.5f;
        t->anchorY = anchorY;
    }
    e.text->color = color;
    e.emboss->color = embossColor;
    return e;
}

}  // namespace

struct Dialogs::Button {
    GroupPtr group;
    GroupPtr normal, pressed;
    Embossed caption;
    float captionY = 0;
    std::shared_ptr<Rect> hit;  // invisible: the area that takes the press
    DialogBox box;              // in content coordinates
};

struct Dialogs::Dialog {
    int id = 0;
    DialogRequest request;
    DialogListener listener;
    GroupPtr root;
    DialogBox panel;
    std::vector<Button> buttons;
    int pressed = 0;  // the button under the pressing finger, 0 for none
    int armed = 0;    // the button the finger went down on, 0 for none
    int finger = 0;
};

Dialogs::Dialogs(Engine& engine) : engine_(engine), layer_(std::make_shared<Group>()) {
    // Whatever the game puts on the stage meanwhile, dialogs are drawn last.
    engine_.addUpdater(Phase::Particles, "dialogs", [this](const FrameEvent&) {
        if (layer_->parent() && layer_->parent()->children().back() != layer_) layer_->toFront();
    });
}

Dialogs::~Dialogs() {
    dialogs_.clear();
    if (Group* p = layer_->parent()) p->detach(layer_.get());
}

std::shared_ptr<ImageData> Dialogs::widgets(const std::string& theme) {
    auto sheet = engine_.resources().image(themeFile(theme, "gfx_widgets.png"));
    if (!usable(sheet)) {
        if (std::find(plainThemes_.begin(), plainThemes_.end(), theme) == plainThemes_.end()) {
            plainThemes_.push_back(theme);
            engine_.console().log("Dialogs: theme '" + theme + "' has no usable gfx_widgets.png; dialogs are drawn plain");
        }
        return nullptr;
    }
    return sheet;
}

bool Dialogs::loadTheme(const std::string& folder) {
    bool ok = widgets(folder) != nullptr;
    for (const char* file : {"gfx_mask.png", "gfx_icons.png"}) {
        auto img = engine_.resources().image(themeFile(folder, file));
        if (!img || img->placeholder) engine_.console().log("Dialogs: theme '" + folder + "' has no " + file);
    }
    return ok;
}

Dialogs::Dialog* Dialogs::find(const std::string& name) const {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        if ((*it)->request.name == name) return it->get();
    return nullptr;
}

Dialogs::Dialog* Dialogs::findId(int id) const {
    for (auto& d : dialogs_)
        if (d->id == id) return d.get();
    return nullptr;
}

int Dialogs::show(DialogRequest request, DialogListener onRelease) {
    Console& console = engine_.console();
    if (request.buttons.empty() || request.buttons.size() > 3) {
        console.log("Dialogs: dialog '" + request.name + "' needs one to three buttons, not " +
                    std::to_string(request.buttons.size()) + "; it is not shown");
        return 0;
    }
    if (!std::isfinite(request.widthFraction) || request.widthFraction <= 0 || request.widthFraction > 1) {
        console.log("Dialogs: dialog '" + request.name + "' has a width outside 0..1 of the screen; 0.9 is used");
        request.widthFraction = 0.9f;
    }
    if (!std::isfinite(request.scale) || request.scale <= 0 || request.scale > 8) {
        console.log("Dialogs: dialog '" + request.name + "' has an unusable scale; 1 is used");
        request.scale = 1;
    }
    if (!std::isfinite(request.fadeInMs) || request.fadeInMs < 0) request.fadeInMs = 0;

    auto d = std::make_unique<Dialog>();
    d->id = nextId_++;
    d->request = std::move(request);
    d->listener = std::move(onRelease);
    build(*d);

    if (!layer_->parent()) engine_.stage().insert(layer_);
    else layer_->toFront();
    layer_->insert(d->root);
    const int id = d->id;
    GroupPtr root = d->root;
    dialogs_.push_back(std::move(d));

    root->addTouchListener("dialog", [this, id](const TouchEvent& e) { return onTouch(id, e); });
    if (root->alpha < 1) {
        TweenParams p;
        p.timeMs = dialogs_.back()->request.fadeInMs;
        engine_.tweenTo(root, {{Prop::Alpha, 1}}, p);
    }
    return id;
}

void Dialogs::build(Dialog& d) {
    const DialogRequest& sp = d.request;
    const float s = sp.scale;
    const ContentArea& area = engine_.contentArea();
    const float visW = area.scale > 0 ? static_cast<float>(area.pixelW) / area.scale : static_cast<float>(area.contentW);
    const float visH = area.scale > 0 ? static_cast<float>(area.pixelH) / area.scale : static_cast<float>(area.contentH);
    const float cx = area.originX + visW / 2, cy = area.originY + visH / 2;
    Resources& res = engine_.resources();
    const std::shared_ptr<ImageData> sheet = widgets(sp.theme);

    d.root = std::make_shared<Group>();
    d.root->alpha = sp.fadeInMs > 0 ? 0 : 1;

    // The blocker: dark, all but transparent, and wider than the screen so
    // that a window made larger later is still covered.
    auto blocker = newRect(d.root.get(), cx, cy, visW * 3, visH * 3);
    blocker->fillColor = {0, 0, 0, kBlockerAlpha};
    blocker->isHitTestable = true;

    const float w = std::max(sp.widthFraction * visW, 2 * kCell * s);
    const float padX = (kFrameRim + kHMargin) * s;
    const float padY = (kFrameRim + kGradientMargin) * s;
    const float innerW = std::max(w - 2 * padX, 1.0f);

    auto shadow = newGroup(d.root.get());
    auto panel = newGroup(d.root.get());
    auto frame = newGroup(panel.get());

    // Content first, at panel-local y from the top; the frame is drawn under it afterwards.
    float y = padY;
    bool above = false;
    if (!sp.title.empty()) {
        Embossed t = embossedText(res, panel.get(), sp.title, sp.fontName, kWindowTextSize * s, innerW, kTitleColor,
                                  kTitleEmboss, 0);
        t.place(w / 2, y, s);
        y += t.height(area.scale);
        above = true;
    }
    if (!sp.text.empty()) {
        if (above) y += kTitleGap * s;
        Embossed t = embossedText(res, panel.get(), sp.text, sp.fontName, kWindowTextSize * s, innerW, kTextColor,
                                  kEmbossLow, 0);
        t.place(w / 2, y, s);
        y += t.height(area.scale);
        above = true;
    }
    if (above) y += kButtonsGap * s;
    std::vector<DialogBox> local;
    for (size_t i = 0; i < sp.buttons.size(); ++i) {
        if (i > 0) y += kButtonGap * s;
        local.push_back({padX, y, padX + innerW, y + kButtonH * s});
        y += kButtonH * s;
    }
    y += padY;
    const float h = std::max(y, 2 * kCell * s);

    const float x0 = cx - w / 2, y0 = cy - h / 2;
    panel->x = x0;
    panel->y = y0;
    d.panel = {x0, y0, x0 + w, y0 + h};

    // A soft shadow all round, no offset: layers one point apart, together
    // kShadowAlpha dark at the panel's edge. Each layer leaves its corners out,
    // so the shadow's corners come out rounded.
    const float layerAlpha = 1 - std::pow(1 - kShadowAlpha, 1.0f / kShadowSize);
    for (int i = 0; i < static_cast<int>(kShadowSize); ++i) {
        const float g = (kShadowSize - static_cast<float>(i)) * s;
        for (auto [rx, rw, rh] : {std::tuple{cx, w, h + 2 * g}, std::tuple{x0 - g / 2, g, h},
                                  std::tuple{x0 + w + g / 2, g, h}}) {
            auto r = newRect(shadow.get(), rx, cy, rw, rh);
            r->fillColor = {0, 0, 0, layerAlpha};
        }
    }

    if (sheet) {
        nineSlice(frame.get(), sheet, kPanelCells, w, h, kCell * s);
    } else {
        plainRect(frame.get(), 0, 0, w, h, kPlainPanel, kPlainRim, 2 * s);
    }

    d.buttons.resize(sp.buttons.size());
    for (size_t i = 0; i < local.size(); ++i) {
        Button& b = d.buttons[i];
        const DialogBox& lb = local[i];
        b.box = {x0 + lb.x0, y0 + lb.y0, x0 + lb.x1, y0 + lb.y1};
        b.group = newGroup(panel.get());
        b.group->x = lb.x0;
        b.group->y = lb.y0;
        buildButton(d, b, lb, sheet);
        b.caption = embossedText(res, b.group.get(), sp.buttons[i], sp.fontName, kWidgetTextSize * s, 0,
                                 kButtonTextColor, kEmbossHigh, 0.5f);
        b.captionY = lb.height() / 2 - kCaptionRaise * s;
        b.caption.place(lb.width() / 2, b.captionY, s);
    }
}

void Dialogs::buildButton(Dialog& d, Button& b, const DialogBox& box, const std::shared_ptr<ImageData>& sheet) {
    const float s = d.request.scale;
    const float w = box.width(), h = box.height();
    b.normal = newGroup(b.group.get());
    b.pressed = newGroup(b.group.get());
    b.pressed->isVisible = false;
    if (sheet) {
        threeSlice(b.normal.get(), sheet, kButtonCells, w, h, kCell * s);
        threeSlice(b.pressed.get(), sheet, kPressedCells, w, h, kCell * s);
    } else {
        const float inset = 3 * s;
        plainRect(b.normal.get(), 0, inset, w, h - 2 * inset, kPlainButton, kPlainInk, 1.5f * s);
        plainRect(b.pressed.get(), 0, inset + kPressedDrop * s, w, h - 2 * inset, kPlainButtonPressed, kPlainInk,
                  1.5f * s);
    }
    b.hit = newRect(b.group.get(), 0, 0, w, h);
    b.hit->anchorX = b.hit->anchorY = 0;
    b.hit->isVisible = false;
}

void Dialogs::setPressed(Dialog& d, int index) {
    if (d.pressed == index) return;
    d.pressed = index;
    const float s = d.request.scale;
    for (size_t i = 0; i < d.buttons.size(); ++i) {
        Button& b = d.buttons[i];
        const bool down = static_cast<int>(i) + 1 == index;
        b.normal->isVisible = !down;
        b.pressed->isVisible = down;
        b.caption.place(b.caption.text->x, b.captionY + (down ? kPressedDrop * s : 0), s);
    }
}

bool Dialogs::onTouch(int id, const TouchEvent& e) {
    Dialog* d = findId(id);
    if (!d) return true;
    int over = 0;
    for (size_t i = 0; i < d->buttons.size(); ++i)
        if (d->buttons[i].hit->hitTest({e.x, e.y})) over = static_cast<int>(i) + 1;
    switch (e.phase) {
        case TouchPhase::Began:
            if (d->armed) break;  // a second finger while one presses
            d->armed = over;
            d->finger = e.id;
            setPressed(*d, over);
            break;
        case TouchPhase::Moved:
            if (d->armed && e.id == d->finger) setPressed(*d, over == d->armed ? over : 0);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (d->armed && e.id == d->finger) {
                const int armed = d->armed;
                d->armed = 0;
                setPressed(*d, 0);
                if (e.phase == TouchPhase::Ended && over == armed) finish(id, armed, true);
            }
            break;
    }
    // Modal: nothing beneath ever sees the touch.
    return true;
}

void Dialogs::finish(int id, int index, bool callListener) {
    auto it = std::find_if(dialogs_.begin(), dialogs_.end(), [id](const auto& d) { return d->id == id; });
    if (it == dialogs_.end()) return;
    std::unique_ptr<Dialog> d = std::move(*it);
    dialogs_.erase(it);
    d->root->removeSelf();
    if (dialogs_.empty())
        if (Group* p = layer_->parent()) p->detach(layer_.get());
    if (callListener && d->listener) {
        DialogListener fn = std::move(d->listener);
        d.reset();
        fn(index);
    }
}

bool Dialogs::close(const std::string& name) {
    Dialog* d = find(name);
    if (!d) return false;
    finish(d->id, 0, false);
    return true;
}

bool Dialogs::isOpen(const std::string& name) const { return find(name) != nullptr; }

std::vector<OpenDialog> Dialogs::open() const {
    std::vector<OpenDialog> out;
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        out.push_back({(*it)->id, (*it)->request.name, (*it)->request.title, (*it)->request.text, (*it)->request.buttons});
    return out;
}

bool Dialogs::release(const std::string& name, int index) {
    Dialog* d = find(name);
    if (!d || index < 1 || index > static_cast<int>(d->buttons.size())) return false;
    finish(d->id, index, true);
    return true;
}

std::optional<DialogLayout> Dialogs::layout(const std::string& name) const {
    Dialog* d = find(name);
    if (!d) return std::nullopt;
    DialogLayout l;
    l.panel = d->panel;
    for (auto& b : d->buttons) l.buttons.push_back(b.box);
    l.pressed = d->pressed;
    return l;
}

Group* Dialogs::group(const std::string& name) const {
    Dialog* d = find(name);
    return d ? d->root.get() : nullptr;
}

}  // namespace eng
