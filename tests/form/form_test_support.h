// The form's tests without any window or file: a view of the form over a table, and a store
// that keeps the settings file's bytes in memory, through the same code as the browser's.
#pragma once

#include "form/view.h"
#include "settings/remembered_bytes.h"
#include "settings/store.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace form_test {

namespace layout = form::layout;

// The form's view as a table: each control's text, a list's items, whether each control is
// enabled, what was selected, the error boxes and lines shown, the window's place.
class FakeView : public form::View {
public:
    FakeView() {
        for (const auto &control : layout::controls)
            enabled[control.control] = layout::startsEnabled(control.kind);
    }

    std::string textOf(layout::Control control) const override { return texts[control]; }
    void showText(layout::Control control, std::string_view text) override {
        texts[control] = text;
        const auto &list = items[control];
        const bool fixedList = layout::controls[control].kind == layout::Kind::marksList;
        if (fixedList && std::find(list.begin(), list.end(), text) == list.end())
            texts[control].clear();      // a list that is not editable shows only its own items
        selected = layout::controlCount; // a new text has nothing selected
    }
    void fillList(layout::Control control, const std::vector<std::string> &filled) override {
        items[control] = filled;
        if (layout::controls[control].kind == layout::Kind::marksList)
            texts[control].clear();
    }
    void selectWhole(layout::Control control) override { selected = control; }
    void enableControl(layout::Control control, bool on) override { enabled[control] = on; }
    bool controlEnabled(layout::Control control) const override { return enabled[control]; }
    bool listOpen() const override { return aListOpen; }
    void showFailure(std::string_view message) override { failures.emplace_back(message); }
    void printLine(std::string_view line) override { lines.emplace_back(line); }
    std::string separator() const override { return decimalSeparator; }
    form::Position windowPosition() const override { return position; }
    void placeWindow(form::Position where) override { position = where; }
    std::vector<form::Area> screens() const override { return desktop; }
    form::Frame frame() const override { return {218, 198, 20}; }

    std::array<std::string, layout::controlCount> texts;
    std::array<std::vector<std::string>, layout::controlCount> items;
    std::array<bool, layout::controlCount> enabled{};
    layout::Control selected = layout::controlCount; // whose whole text is selected
    bool aListOpen = false;
    std::string decimalSeparator = ",";
    form::Position position;
    std::vector<form::Area> desktop;   // the screens' work areas; none known
    std::vector<std::string> failures; // the error boxes' messages
    std::vector<std::string> lines;    // the lines for whoever started the program
};

// The settings file's bytes in memory. A refusing store takes no save, as a read-only file.
class MemoryStore : public settings::Store {
public:
    explicit MemoryStore(std::string fileBytes = {}) : bytes(std::move(fileBytes)) {}

    settings::Remembered load() override { return settings::rememberedIn(bytes); }
    void save(const settings::Remembered &values) override {
        auto saved = refusing ? std::nullopt : settings::withRemembered(bytes, values);
        if (!saved)
            throw settings::WriteRefused(where);
        bytes = std::move(*saved);
        ++saves;
    }

    std::string bytes;
    bool refusing = false;
    int saves = 0;
    std::string where = "Felvora.ini";
};

} // namespace form_test
