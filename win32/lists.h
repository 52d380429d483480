#pragma once

#include "form/layout.h"
#include "win32/windows_api.h"

#include <span>
#include <string>

// The drop-down boxes (the K-point box, the marks lists) on the Win32 API: their selection
// fields' and open lists' heights at the dpi, their rows, which the window measures and draws, and
// what they list.
namespace win32::lists {

// Gives the box's selection field its height at the dpi.
void setFieldHeight(HWND box, const form::layout::ControlLayout &list, UINT dpi);

// Gives the box's open list its rows' height and the height of rowsShown rows.
void setOpenHeight(HWND box, const form::layout::ControlLayout &list, UINT dpi);

// WM_MEASUREITEM of the list's rows or of its selection field (item -1), at the dpi.
void measure(MEASUREITEMSTRUCT &item, const form::layout::ControlLayout &list, UINT dpi);

// Draws one row of an owner-drawn list, or the selection field of a marks list: the row's text in
// the window's font, 2 pixels from its left edge over the lists' colour, or the selection colour
// for the chosen row of the open list.
void drawRow(const DRAWITEMSTRUCT &item, HFONT font, UINT dpi);

// Replaces the box's rows by the items, choosing none.
void setRows(HWND box, std::span<const std::wstring> items);
// Adds the items after the box's rows, keeping its choice.
void addRows(HWND box, std::span<const std::wstring> items);

// Whether the box's list is open.
bool isOpen(HWND box);

} // namespace win32::lists
