// Where the window opens: as stored when a person can take it by its title bar on some screen,
// otherwise whole on the nearest screen.
#include "form/placement.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using form::Area;
using form::Position;

// The window's frame at 100 %: 218 x 198 with a 20-pixel title bar.
constexpr form::Frame frame{218, 198, 20};

struct PlaceCase {
    const char *name;
    Position stored;
    std::vector<Area> screens;
    Position expected;
};

class Placed : public testing::TestWithParam<PlaceCase> {};

TEST_P(Placed, WhereAPersonCanReachIt) {
    const PlaceCase &c = GetParam();
    EXPECT_EQ(form::reachablePosition(c.stored, frame, c.screens), c.expected);
}

const std::vector<Area> one = {{0, 0, 1280, 1024}};
// Two screens side by side, the right one lower and with a task bar along its top.
const std::vector<Area> two = {{0, 0, 1280, 1024}, {1280, 330, 1920, 1050}};

INSTANTIATE_TEST_SUITE_P(
    Form, Placed,
    testing::Values(
        PlaceCase{"the_default", {150, 80}, one, {150, 80}},
        PlaceCase{"stored_far_right_and_below", {5000, 5000}, one, {1062, 826}},
        PlaceCase{"stored_far_left_and_above", {-3000, -3000}, one, {0, 0}},
        PlaceCase{"forty_pixels_of_the_title_bar_show", {1240, 1014}, one, {1240, 1014}},
        PlaceCase{"thirty_nine_show", {1241, 500}, one, {1062, 500}},
        PlaceCase{"only_the_lower_half_of_the_title_bar_shows", {100, -10}, one, {100, -10}},
        PlaceCase{"less_than_half_of_it", {100, -11}, one, {100, 0}},
        PlaceCase{"the_frame_below_the_title_bar_does_not_count", {100, -150}, one, {100, 0}},
        PlaceCase{"on_the_second_screen", {2000, 400}, two, {2000, 400}},
        PlaceCase{"from_a_monitor_that_is_gone", {2000, 400}, one, {1062, 400}},
        PlaceCase{"above_the_second_screens_work_area", {2000, 100}, two, {2000, 330}},
        PlaceCase{"the_nearest_of_two", {3500, 1500}, two, {2982, 1182}},
        PlaceCase{"no_screen_known", {5000, 5000}, {}, {5000, 5000}},
        PlaceCase{"a_screen_smaller_than_the_window", {500, 500}, {{0, 0, 100, 100}}, {0, 0}},
        PlaceCase{"beyond_any_integer_sum", {2147483647, -2147483647 - 1}, one, {1062, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
