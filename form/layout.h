#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The form, apart from any window toolkit: the window's fourteen controls, the kind of each,
// where it stands, what it says and how screen readers name it, and the lists, limits, heights
// and colours that go with them. Each window walks this description and makes its toolkit's
// control for each kind. Texts are UTF-8; places are pixels of the client area at 96 dots per
// inch.
namespace form::layout {

// The controls in z-order, the order in which they are made: a label comes just before the field
// it names (screen readers take the field's name from it), and Tab goes through the tab stops in
// this order: delka, kritic, prvni, druha, treti.
enum Control : int {
    Label1,
    delka,
    Label6,
    Label2,
    kritic,
    Label7,
    Label3,
    prvni,
    druha,
    treti,
    Label4,
    body,
    VypBut,
    Label5,
    controlCount
};

// The kinds of control in the window.
enum class Kind {
    label,      // a caption, at least as wide as its text
    creditLine, // the bold, centred credit line
    lengthBox,  // the length: an edit field, the user types at most lengthLimit characters
    kpointBox,  // the K-point: an edit field with the list of K-points, no typing limit
    marksList,  // a marks list: a drop-down list, not editable, whose rows the window draws
    pointsBox,  // the points: read-only, not a tab stop
    button,     // the calculate button with the check mark: the default button, not a tab stop,
                // disabled until the first check passes
};

// What a control's field is filled with: the window's own background, or one of the desktop's
// system colours, by their Windows names.
enum class Fill {
    background,      // the window's own grey, whatever the desktop's colours
    window,          // the desktop's field colour
    buttonHighlight, // the button highlight colour (the lists, as the K-point box)
    threeDLight,     // the 3-D light colour (the points)
    buttonFace,      // the button face
};

struct Place {
    int left, top, width, height;
};

struct ControlLayout {
    Control control;
    const char *name; // the control's name in the code
    Kind kind;
    Place place;
    const char *caption;    // a label's or the button's text; empty for a field
    const char *spokenName; // the name screen readers give it where no label names it, or empty
    Control names;          // for a label: the field it names, or controlCount
};

// The window's title.
inline constexpr std::string_view title = "Felvora";
// The credit line at the foot of the window.
inline constexpr std::string_view creditLine = "© 2026 Felvora";

inline constexpr int clientWidth = 210;
inline constexpr int clientHeight = 171;
inline constexpr int designDpi = 96;

// Heights of the fields: the edit boxes and the K-point box, and the marks lists' selection
// field.
inline constexpr int fieldHeight = 21;
inline constexpr int marksFieldHeight = 22;
// Rows of the K-point list and of the marks lists; rows the drop-downs show at a time.
inline constexpr int kpointRowHeight = 13;
inline constexpr int marksRowHeight = 16;
inline constexpr int rowsShown = 8;

inline constexpr int lengthLimit = 5; // characters the user can type into the length box
inline constexpr int noLimit = -1;

// The window's own background: red 174, green 181, blue 187.
struct Colour {
    int red, green, blue;
};
inline constexpr Colour background = {174, 181, 187};

// The fourteen controls in z-order.
extern const std::array<ControlLayout, controlCount> controls;

inline constexpr std::array<Control, 3> marksLists = {prvni, druha, treti};
// The drop-down boxes: the K-point box and the marks lists.
inline constexpr std::array<Control, 4> dropDownLists = {kritic, prvni, druha, treti};

// The K-point list, in metres.
extern const std::array<const char *, 10> kpoints;

// The marks list of prvni, druha and treti: 20 down to 0 in half points, written with the given
// decimal separator.
std::vector<std::string> marks(std::string_view separator);

// Whether Tab stops at a control of this kind.
bool isTabStop(Kind kind);

// Whether a control of this kind takes input when the window is made: all but the calculate
// button, which waits for the first check.
bool startsEnabled(Kind kind);

// Whether the control shows a caption (a label or the credit line) rather than a field.
bool isCaption(Kind kind);

// The width a control takes, in the window's pixels: its designed width, or its caption's where
// that is wider (a font slightly wider than the design's must not clip a label), but never past
// the client area's right edge.
int widthOf(const Place &scaled, int captionWidth, int clientWidth);

// What the control's field is filled with.
Fill fillOf(Kind kind);

// Characters the user can type into a box of this kind, or noLimit.
int typingLimit(Kind kind);

// The height of a drop-down list's rows, for the kinds that have one.
int rowHeight(Kind kind);

} // namespace form::layout
