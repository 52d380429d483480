/*
 * Holds the fixed description of the window as tables and answers questions about a control from
 * its kind alone, apart from widthOf, which works on sizes, and marks, which builds its list from
 * a separator. Nothing here keeps changing state, so the functions can be called in any order.
 */
#include "form/layout.h"

#include <algorithm>
#include <utility>

namespace form::layout {

// Rows stand in the order of Control because the form indexes the table with it: kritic is 4, so
// its row must be the fifth. Label3 names no single field, as it heads three lists that carry
// spoken names of their own. creditLine.data() can serve as a C string because the view covers a
// whole literal.
const std::array<ControlLayout, controlCount> controls = {{
    {Label1, "Label1", Kind::label, {10, 10, 66, 13}, "Délka skoku :", "", delka},
    {delka, "delka", Kind::lengthBox, {10, 24, 60, fieldHeight}, "", "", controlCount},
    {Label6, "Label6", Kind::label, {73, 28, 8, 13}, "m", "", controlCount},
    {Label2, "Label2", Kind::label, {101, 10, 95, 13}, "Kritický bod můstku:", "", kritic},
    {kritic, "kritic", Kind::kpointBox, {101, 24, 75, fieldHeight}, "", "", controlCount},
    {Label7, "Label7", Kind::label, {179, 28, 8, 13}, "m", "", controlCount},
    {Label3,
     "Label3",
     Kind::label,
     {10, 55, 112, 13},
     "Střední známky za styl :",
     "",
     controlCount},
    {prvni,
     "prvni",
     Kind::marksList,
     {10, 70, 57, marksFieldHeight},
     "",
     "První známka za styl",
     controlCount},
    {druha,
     "druha",
     Kind::marksList,
     {76, 70, 57, marksFieldHeight},
     "",
     "Druhá známka za styl",
     controlCount},
    {treti,
     "treti",
     Kind::marksList,
     {142, 70, 57, marksFieldHeight},
     "",
     "Třetí známka za styl",
     controlCount},
    {Label4, "Label4", Kind::label, {10, 104, 61, 13}, "Počet bodů :", "", body},
    {body, "body", Kind::pointsBox, {10, 119, 70, fieldHeight}, "", "", controlCount},
    {VypBut, "VypBut", Kind::button, {108, 116, 91, 25}, " Vypočti", "Vypočti", controlCount},
    {Label5, "Label5", Kind::creditLine, {49, 154, 121, 13}, creditLine.data(), "", controlCount},
}};

const std::array<const char *, 10> kpoints = {"70",  "90",  "95",  "110", "115",
                                              "116", "120", "175", "180", "185"};

std::vector<std::string> marks(std::string_view separator) {
    std::vector<std::string> items;
    items.reserve(41);
    // Counting in halves keeps the steps whole, 41 of them from 40 to 0: 37 gives 18 with
    // remainder 1, so "18,5" with a comma.
    for (int halves = 40; halves >= 0; --halves) {
        std::string item = std::to_string(halves / 2);
        if (halves % 2)
            item.append(separator).append("5");
        items.push_back(std::move(item));
    }
    return items;
}

bool isTabStop(Kind kind) {
    return kind == Kind::lengthBox || kind == Kind::kpointBox || kind == Kind::marksList;
}

bool startsEnabled(Kind kind) {
    return kind != Kind::button;
}

bool isCaption(Kind kind) {
    return kind == Kind::label || kind == Kind::creditLine;
}

int widthOf(const Place &scaled, int captionWidth, int clientWidth) {
    const int wanted = std::max(scaled.width, captionWidth);
    // With left 179 and client width 210, a caption of 40 is held to 31; a control starting beyond
    // the edge gets 0 rather than a negative width.
    return std::max(0, std::min(wanted, clientWidth - scaled.left));
}

Fill fillOf(Kind kind) {
    switch (kind) {
    case Kind::lengthBox:
        return Fill::window;
    case Kind::kpointBox:
    case Kind::marksList:
        return Fill::buttonHighlight;
    case Kind::pointsBox:
        return Fill::threeDLight;
    case Kind::button:
        return Fill::buttonFace;
    case Kind::label:
    case Kind::creditLine:
        break;
    }
    return Fill::background;
}

int typingLimit(Kind kind) {
    return kind == Kind::lengthBox ? lengthLimit : noLimit;
}

int rowHeight(Kind kind) {
    return kind == Kind::kpointBox ? kpointRowHeight : marksRowHeight;
}

} // namespace form::layout
