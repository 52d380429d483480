// Makes the page's HTML from the form's description, at build time: each control as the element
// of its kind at its place, under its name, as the windows make theirs; and the characters of the
// settings file's code page, the only ones the page's boxes can hold, for the web font to keep.
//   page_maker TEMPLATE PAGE CHARACTERS
// The template's line "@FORM@" becomes the form's elements and "@TITLE@" its title.

#include "form/layout.h"
#include "text/cp1250.h"
#include "text/utf8.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

using namespace form::layout;

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string px(int value) {
    return std::to_string(value) + "px";
}

// The control's place in the client area; a caption at least as wide as its text, but never past
// the right edge.
std::string placeOf(const ControlLayout &control) {
    const Place &at = control.place;
    std::string style = "left:" + px(at.left) + ";top:" + px(at.top) + ";";
    if (isCaption(control.kind))
        style += "min-width:" + px(at.width) + ";max-width:" + px(clientWidth - at.left) + ";";
    else
        style += "width:" + px(at.width) + ";";
    return style + "height:" + px(at.height);
}

std::string spoken(const ControlLayout &control) {
    return *control.spokenName ? " aria-label=\"" + escaped(control.spokenName) + "\"" : "";
}

// The attributes of a box of one line that takes a number.
const char *const numberBox =
    " type=\"text\" inputmode=\"decimal\" autocomplete=\"off\" spellcheck=\"false\"";

std::string element(const ControlLayout &control) {
    const std::string id = control.name;
    const std::string place = " style=\"" + placeOf(control) + "\"";
    switch (control.kind) {
    case Kind::label:
        if (control.names != controlCount)
            return "<label id=\"" + id + "\" class=\"caption\" for=\"" +
                   controls[control.names].name + "\"" + place + ">" + escaped(control.caption) +
                   "</label>";
        return "<span id=\"" + id + "\" class=\"caption\"" + place + ">" +
               escaped(control.caption) + "</span>";
    case Kind::creditLine:
        return "<p id=\"" + id + "\" class=\"caption credit\"" + place + ">" +
               escaped(control.caption) + "</p>";
    case Kind::lengthBox:
        return "<input id=\"" + id + "\" class=\"field\"" + numberBox + spoken(control) + place +
               ">";
    case Kind::kpointBox: {
        // An edit field with its own list: the arrow opens it, as the desktop's combo box.
        std::string labelledBy;
        for (const ControlLayout &each : controls) {
            if (each.names == control.control)
                labelledBy = each.name;
        }
        std::string list = "<ul id=\"" + id + "-list\" class=\"rows\" role=\"listbox\"" +
                           (labelledBy.empty() ? "" : " aria-labelledby=\"" + labelledBy + "\"") +
                           " style=\"--row:" + px(rowHeight(control.kind)) +
                           ";--rows:" + std::to_string(rowsShown) + "\" hidden>";
        int index = 0;
        for (const char *item : kpoints) {
            list += "<li id=\"" + id + "-" + std::to_string(index++) +
                    "\" role=\"option\" aria-selected=\"false\">" + escaped(item) + "</li>";
        }
        list += "</ul>";
        return "<div class=\"combo\"" + place + "><input id=\"" + id +
               "\" class=\"field\" role=\"combobox\" aria-expanded=\"false\" aria-controls=\"" +
               id + "-list\" aria-autocomplete=\"none\"" + numberBox + spoken(control) +
               "><span class=\"arrow\" aria-hidden=\"true\"></span>" + list + "</div>";
    }
    case Kind::marksList:
        return "<select id=\"" + id + "\" class=\"field list\"" + spoken(control) + place +
               "></select>";
    case Kind::pointsBox:
        return "<input id=\"" + id + "\" class=\"field points\" type=\"text\" readonly" +
               (isTabStop(control.kind) ? "" : " tabindex=\"-1\"") + spoken(control) + place + ">";
    case Kind::button:
        // Not a tab stop, disabled until the first check passes; the caption as it is written,
        // its leading blank too.
        return "<button id=\"" + id + "\" class=\"button\" type=\"button\"" +
               (isTabStop(control.kind) ? "" : " tabindex=\"-1\"") +
               (startsEnabled(control.kind) ? "" : " disabled") + spoken(control) + place +
               "><span class=\"glyph\" aria-hidden=\"true\"></span><span class=\"text\">" +
               escaped(control.caption) + "</span></button>";
    }
    return {};
}

// The fourteen controls in their order. A caption that names no field and stands just before the
// marks lists names them as a group (each list keeps its own spoken name).
std::string formMarkup() {
    std::string out;
    bool inGroup = false;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlLayout &control = controls[i];
        const bool groupCaption = control.kind == Kind::label && control.names == controlCount &&
                                  i + 1 < controls.size() &&
                                  controls[i + 1].kind == Kind::marksList;
        if (groupCaption) {
            out += "<div role=\"group\" aria-labelledby=\"" + std::string(control.name) + "\">\n";
            inGroup = true;
        }
        out += element(control) + "\n";
        const bool lastOfGroup =
            control.kind == Kind::marksList &&
            (i + 1 == controls.size() || controls[i + 1].kind != Kind::marksList);
        if (inGroup && lastOfGroup) {
            out += "</div>\n";
            inGroup = false;
        }
    }
    return out;
}

// The code page's printable characters, one a line as U+XXXX.
std::string characters() {
    std::string out;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const std::string utf8 = text::cp1250::toUtf8(std::string(1, static_cast<char>(byte)));
        std::size_t position = 0;
        const char32_t codePoint = text::utf8::nextCodePoint(utf8, position);
        char line[16];
        std::snprintf(line, sizeof line, "U+%04X\n", static_cast<unsigned>(codePoint));
        out += line;
    }
    return out;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::cerr << "usage: page_maker TEMPLATE PAGE CHARACTERS\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "page_maker: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream page;
    std::string line;
    while (std::getline(in, line)) {
        if (line == "@FORM@") {
            page << formMarkup();
            continue;
        }
        for (std::size_t at; (at = line.find("@TITLE@")) != std::string::npos;)
            line.replace(at, 7, escaped(title));
        page << line << "\n";
    }
    std::ofstream(argv[2], std::ios::binary) << page.str();
    std::ofstream(argv[3], std::ios::binary) << characters();
    return 0;
}
