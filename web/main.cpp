// The page's entry and the events that its script (page.js) passes on: the form is made when the
// module has loaded, and every event of the user's goes to the form, which decides what runs.

#include "form/layout.h"
#include "form/typing.h"
#include "scoring/score.h"
#include "web/page.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

web::Page *page = nullptr; // for the page's whole life

form::layout::Control control(int index) {
    return static_cast<form::layout::Control>(index);
}

std::u16string typedText;  // what felvora_typed last accepted
std::string exportedBytes; // what felvora_export last gave

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void felvora_edited(int index) {
    page->form().edited(control(index));
}

EMSCRIPTEN_KEEPALIVE void felvora_chosen(int index, int item) {
    page->form().chosen(control(index), item);
}

// A character typed into a marks list (UTF-8), at `time` milliseconds of the page's clock.
EMSCRIPTEN_KEEPALIVE void felvora_typed_in_list(int index, const char *character, std::size_t size,
                                                double time) {
    page->form().typedInList(control(index), {character, size}, static_cast<std::int64_t>(time));
}

EMSCRIPTEN_KEEPALIVE void felvora_pressed(int index) {
    page->form().pressed(control(index));
}

EMSCRIPTEN_KEEPALIVE int felvora_enter(int withModifier) {
    return page->form().enter(withModifier != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void felvora_hidden() {
    page->hidden();
}

EMSCRIPTEN_KEEPALIVE void felvora_shown_again() {
    page->shownAgain();
}

EMSCRIPTEN_KEEPALIVE void felvora_language_changed() {
    page->form().regionalSettingsChanged();
}

// What the box of that index takes when the user types or pastes `inserted` (UTF-16, `size`
// units) over `replaced` of its `length` units: felvora_typed_size() units from the pointer.
EMSCRIPTEN_KEEPALIVE const char16_t *felvora_typed(int index, const char16_t *inserted,
                                                   std::size_t size, std::size_t length,
                                                   std::size_t replaced) {
    const int limit = form::layout::typingLimit(form::layout::controls[control(index)].kind);
    typedText = form::typing::accepted({inserted, size}, length, replaced, limit);
    return typedText.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t felvora_typed_size() {
    return typedText.size();
}

// A settings file brought in, `size` bytes.
EMSCRIPTEN_KEEPALIVE void felvora_import(const unsigned char *bytes, std::size_t size) {
    page->import(std::string(reinterpret_cast<const char *>(bytes), size));
}

// The settings file to take out, felvora_export_size() bytes from the pointer; null when the
// save was refused.
EMSCRIPTEN_KEEPALIVE const char *felvora_export() {
    const auto bytes = page->exported();
    if (!bytes)
        return nullptr;
    exportedBytes = *bytes;
    return exportedBytes.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t felvora_export_size() {
    return exportedBytes.size();
}

// For the benchmark: milliseconds that `rounds` input checks of one keystroke take here.
EMSCRIPTEN_KEEPALIVE double felvora_check_cost(int rounds) {
    volatile double probe = 0; // each check's result is kept, so that each one runs
    const double start = emscripten_get_now();
    for (int round = 0; round < rounds; ++round)
        probe = scoring::check("120", "100,5", ",").value_or(0);
    static_cast<void>(probe);
    return emscripten_get_now() - start;
}
}

int main() {
    page = new web::Page;
    return 0;
}
