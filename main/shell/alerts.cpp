#include "main/shell/alerts.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

bool nameTaken(const App& app, const std::string& name) {
    const auto& names = app.menu.userIsViewingAlert;
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Takes a dialog's entries off both stacks; answers its listener.
AlertListener takeEntries(App& app, const std::string& name) {
    auto& names = app.menu.userIsViewingAlert;
    auto& handlers = app.menu.alertHandler;
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return {};
    size_t i = static_cast<size_t>(it - names.begin());
    AlertListener l = i < handlers.size() ? handlers[i] : AlertListener{};
    names.erase(it);
    if (i < handlers.size()) handlers.erase(handlers.begin() + static_cast<long>(i));
    return l;
}

}  // namespace

void showGameAlert(App& app, const std::string& title, const std::string& text,
                   const std::vector<std::string>& buttons, AlertListener listener) {
    eng::Engine& engine = app.engine();
    // The title and a random number name the dialog; drawn again until no
    // open dialog has the same name, so the back key closes the right one.
    std::uniform_int_distribution<int> draw(1, 100000);
    std::string name;
    do {
        name = title + std::to_string(draw(engine.random()));
    } while (nameTaken(app, name));
    app.menu.userIsViewingAlert.insert(app.menu.userIsViewingAlert.begin(), name);
    app.menu.alertHandler.insert(app.menu.alertHandler.begin(), std::move(listener));

    eng::DialogRequest request;
    request.name = name;
    request.title = title;
    request.text = text;
    request.buttons = buttons;
    request.fontName = app.currentFont;
    request.theme = "themes/theme_7";
    request.widthFraction = app.isTablet ? 0.65f : 0.9f;
    request.scale = app.GUIScale;
    request.fadeInMs = 500;
    engine.dialogs().show(request, [&app, name](int index) {
        AlertListener l = takeEntries(app, name);
        if (l) l(AlertEvent{"clicked", index});
    });
}

void App::answerNewestAlert(int index) {
    if (menu.userIsViewingAlert.empty()) return;
    std::string name = menu.userIsViewingAlert.front();
    if (!engine_.dialogs().release(name, index)) {
        // The dialog is gone already: still take its entries off and answer it.
        AlertListener l = takeEntries(*this, name);
        if (l) l(AlertEvent{"clicked", index});
    }
}

nlohmann::json App::alertsDump() const {
    nlohmann::json list = nlohmann::json::array();
    auto open = engine_.dialogs().open();
    for (const auto& name : menu.userIsViewingAlert)
        for (const auto& d : open)
            if (d.name == name) list.push_back({{"name", d.name}, {"title", d.title}, {"text", d.text}, {"buttons", d.buttons}});
    return list;
}

}  // namespace halt
