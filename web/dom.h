#pragma once

#include <cstddef>

// What the page's C++ asks of the document (dom.js): its controls by the form's index of them,
// the error box, the browser's language and its storage. Texts are UTF-8 with their length in
// bytes; a text or bytes handed back are allocated with malloc and freed by the caller.
extern "C" {

// Binds the form's control of that index to the element whose id is the control's name.
void felvora_dom_bind(int control, const char *name);
char *felvora_dom_text(int control);
void felvora_dom_show_text(int control, const char *text, std::size_t size);
// Items one a line.
void felvora_dom_fill_list(int control, const char *items, std::size_t size);
void felvora_dom_select_whole(int control);
void felvora_dom_enable(int control, int enabled);
int felvora_dom_enabled(int control);
int felvora_dom_list_open(void);
void felvora_dom_show_failure(const char *message, std::size_t size);
void felvora_dom_print_line(const char *line, std::size_t size);
// Says the text to screen readers, as the points change.
void felvora_dom_announce(const char *text, std::size_t size);
// The decimal separator of the browser's language.
char *felvora_dom_separator(void);
// The settings file's bytes as the browser's storage keeps them (none: empty), and a new copy of
// them stored: 1, or 0 when the storage refuses it.
unsigned char *felvora_dom_stored_bytes(std::size_t *size);
int felvora_dom_store_bytes(const unsigned char *bytes, std::size_t size);
// The form is made: the page takes input.
void felvora_dom_ready(void);
}
