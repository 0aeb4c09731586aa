// Dialogs: modal message boxes above everything on the stage.
//
// A dialog is a title, a text and one to three buttons stacked one per line,
// on a panel drawn from a widget theme: a folder with the widget sheet
// "gfx_widgets.png" (5 x 5 cells of 40 x 40 points, numbered from 1 row by
// row), the mask "gfx_mask.png" and the icon sheet "gfx_icons.png". The panel is
// nine cells of the sheet (1 2 3 / 6 7 8 / 11 12 13), a button its left end,
// middle and right end (21 22 23, pressed 16 17 18). A theme without a usable
// widget sheet gives plain drawn panels and a console line, never a failure.
//
// While a dialog is open a full-screen blocker under it swallows every touch,
// so nothing beneath reacts; the newest dialog lies on top of the older ones.
// Pressing a button shows it pressed; releasing the finger on that button
// closes the dialog and then calls its listener with the button's number
// (1 for the top one); releasing anywhere else does nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"

namespace eng {

class Engine;
struct ImageData;

struct DialogRequest {
    std::string name;                  // identifies the dialog for close, isOpen and release
    std::string title;
    std::string text;                  // may be empty
    std::vector<std::string> buttons;  // 1 to 3 captions, top to bottom
    std::string fontName;
    std::string theme = "themes/theme_7";  // folder of the theme's images
    float widthFraction = 0.9f;            // of the screen width
    float scale = 1;                       // of margins, cells and text sizes
    double fadeInMs = 500;
};

// Gets the 1-based number of the released button.
using DialogListener = std::function<void(int index)>;

// An open dialog, as the automation dump shows it.
struct OpenDialog {
    int id = 0;
    std::string name, title, text;
    std::vector<std::string> buttons;
};

// Where a dialog stands, in content coordinates.
struct DialogBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};
struct DialogLayout {
    DialogBox panel;
    std::vector<DialogBox> buttons;  // top to bottom
    int pressed = 0;                 // the button shown pressed, 0 for none
};

class Dialogs {
public:
    explicit Dialogs(Engine& engine);
    ~Dialogs();
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    // Reads the theme's three images ahead of the first dialog. Answers whether
    // the widget sheet can be used; every missing image gets a console line.
    bool loadTheme(const std::string& folder);

    // Opens a dialog on top of the others and returns at once with its id
    // (from 1 up). A request without buttons or with more than three is refused
    // with a console line and gives 0.
    int show(DialogRequest request, DialogListener onRelease = {});
    // Closes the newest dialog of that name at once; its listener is not called.
    bool close(const std::string& name);
    bool isOpen(const std::string& name) const;
    // The open dialogs, newest first.
    std::vector<OpenDialog> open() const;
    size_t count() const { return dialogs_.size(); }
    // As if button `index` (1-based) of the newest dialog of that name had been
    // released: closes it, then calls its listener. False when there is no such
    // dialog or button.
    bool release(const std::string& name, int index);
    // The panel and button boxes of the newest dialog of that name, and which
    // button is shown pressed.
    std::optional<DialogLayout> layout(const std::string& name) const;
    // The dialog's root group (blocker, panel and buttons), for tests and effects.
    Group* group(const std::string& name) const;

private:
    struct Button;
    struct Dialog;
    Dialog* find(const std::string& name) const;
    Dialog* findId(int id) const;
    void build(Dialog& d);
    void buildButton(Dialog& d, Button& b, const DialogBox& box, const std::shared_ptr<ImageData>& sheet);
    bool onTouch(int id, const TouchEvent& e);
    void setPressed(Dialog& d, int index);
    void finish(int id, int index, bool callListener);
    std::shared_ptr<ImageData> widgets(const std::string& theme);

    Engine& engine_;
    GroupPtr layer_;  // on the stage while a dialog is open, kept front-most
    std::vector<std::unique_ptr<Dialog>> dialogs_;  // oldest first
    std::vector<std::string> plainThemes_;          // themes already reported unusable
    int nextId_ = 1;
};

}  // namespace eng
