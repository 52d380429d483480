// The scenario table through the form itself, over a view that is a table and a store in memory:
// on every build, arm64 and Windows too.
#include "form/form.h"
#include "form/typing.h"
#include "scenario.h"

#include "form_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace form_test;
using form::layout::Control;

class FakeDriver : public scenario::Driver {
public:
    void start(const scenario::Scenario &s) override {
        hadFile_ = s.fileBefore.has_value();
        store_.bytes = s.fileBefore.value_or("");
        store_.refusing = s.refusing;
        view_.decimalSeparator = s.separator;
        form_.FormCreate(view_);
    }

    // Key by key, each under the typing rule, the first replacing the selected whole text; into a
    // marks list a key a tenth of a second.
    void type(Control control, const std::string &text) override {
        if (form::layout::controls[control].kind == form::layout::Kind::marksList) {
            for (const char key : text)
                form_.typedInList(control, std::string(1, key), clock_ += 100);
            return;
        }
        std::string &shown = view_.texts[control];
        std::size_t replaced = shown.size();
        const int limit = form::layout::typingLimit(form::layout::controls[control].kind);
        for (const char key : text) {
            const std::u16string typed(1, static_cast<char16_t>(key));
            const std::u16string in = form::typing::accepted(typed, shown.size(), replaced, limit);
            if (in.empty() && replaced == 0)
                continue; // the box took nothing: no change
            if (replaced)
                shown.clear();
            replaced = 0;
            for (const char16_t c : in)
                shown += static_cast<char>(c);
            form_.edited(control);
        }
    }

    void choose(Control control, const std::string &item) override {
        const auto items = form_.itemsOf(control);
        const auto at = std::find(items.begin(), items.end(), item);
        ASSERT_NE(at, items.end()) << item;
        if (form::layout::controls[control].kind == form::layout::Kind::marksList)
            view_.texts[control] = item; // a list shows its choice; the K-point's field the form
        form_.chosen(control, static_cast<int>(at - items.begin()));
    }

    void enter(bool shift) override { form_.enter(shift); }
    void click(Control control) override { form_.pressed(control); }
    void close() override { closed_ = form_.closeAsked(); }

    std::string textOf(Control control) override { return view_.texts[control]; }
    bool enabled(Control control) override { return view_.enabled[control]; }
    std::string errorBox() override {
        std::string shown;
        if (view_.failures.size() > answered_)
            shown = view_.failures.back();
        answered_ = view_.failures.size();
        return shown;
    }
    bool windowOpen() override { return !closed_; }
    std::string filePath() override { return store_.where; }
    std::optional<std::string> fileBytes() override {
        if (!hadFile_ && store_.saves == 0)
            return std::nullopt;
        return store_.bytes;
    }
    std::optional<int> exitStatus() override {
        return closed_ ? std::optional<int>(form_.exitStatus()) : std::nullopt;
    }

private:
    FakeView view_;
    MemoryStore store_;
    form::Form form_{store_};
    bool hadFile_ = false;
    bool closed_ = false;
    std::size_t answered_ = 0;
    std::int64_t clock_ = 0;
};

class Scenario : public ::testing::TestWithParam<scenario::Scenario> {};

TEST_P(Scenario, ThroughTheForm) {
    FakeDriver driver;
    scenario::run(driver, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Form, Scenario, ::testing::ValuesIn(scenario::scenarios()),
                         [](const auto &info) { return scenario::nameOf(info.param); });

} // namespace
