#include "win32/layout.h"

namespace layout {

namespace {

constexpr DWORD child = WS_CHILD | WS_VISIBLE;
constexpr DWORD label = child | SS_LEFT | SS_NOPREFIX;
constexpr DWORD marksList =
    child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

} // namespace

const std::array<ControlLayout, controlCount> controls = {{
    {Label1, L"Static", L"Délka skoku :", label, {10, 10, 66, 13}},
    {delka, L"Edit", L"", child | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, {10, 24, 60, 21}},
    {Label6, L"Static", L"m", label, {73, 28, 8, 13}},
    {Label2, L"Static", L"Kritický bod můstku:", label, {101, 10, 95, 13}},
    {kritic,
     L"ComboBox",
     L"",
     child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
     {101, 24, 75, 21}},
    {Label7, L"Static", L"m", label, {179, 28, 8, 13}},
    {Label3, L"Static", L"Střední známky za styl :", label, {10, 55, 112, 13}},
    {prvni, L"ComboBox", L"", marksList, {10, 70, 57, 22}},
    {druha, L"ComboBox", L"", marksList, {76, 70, 57, 22}},
    {treti, L"ComboBox", L"", marksList, {142, 70, 57, 22}},
    {Label4, L"Static", L"Počet bodů :", label, {10, 104, 61, 13}},
    {body, L"Edit", L"", child | ES_READONLY | ES_AUTOHSCROLL, {10, 119, 70, 21}},
    {VypBut, L"Button", L" Vypočti", child | WS_DISABLED | BS_OWNERDRAW, {108, 116, 91, 25}},
    {Label5, L"Static", L"© 2026 Felvora", child | SS_CENTER | SS_NOPREFIX, {49, 154, 121, 13}},
}};

} // namespace layout
