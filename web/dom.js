// What the page's C++ asks of the document (dom.h), over the page's script (page.js).
mergeInto(LibraryManager.library, {
  felvora_dom_bind: function (control, name) {
    felvoraPage.bind(control, UTF8ToString(name));
  },
  felvora_dom_text: function (control) {
    return felvoraPage.allocateText(felvoraPage.textOf(control));
  },
  felvora_dom_show_text: function (control, text, size) {
    felvoraPage.showText(control, UTF8ToString(text, size));
  },
  felvora_dom_fill_list: function (control, items, size) {
    var lines = UTF8ToString(items, size).split('\n');
    lines.pop(); // after the last line end
    felvoraPage.fillList(control, lines);
  },
  felvora_dom_select_whole: function (control) {
    felvoraPage.selectWhole(control);
  },
  felvora_dom_enable: function (control, enabled) {
    felvoraPage.enable(control, enabled !== 0);
  },
  felvora_dom_enabled: function (control) {
    return felvoraPage.enabled(control) ? 1 : 0;
  },
  felvora_dom_list_open: function () {
    return felvoraPage.listOpen() ? 1 : 0;
  },
  felvora_dom_show_failure: function (message, size) {
    felvoraPage.showFailure(UTF8ToString(message, size));
  },
  felvora_dom_print_line: function (line, size) {
    console.log(UTF8ToString(line, size));
  },
  felvora_dom_announce: function (text, size) {
    felvoraPage.announce(UTF8ToString(text, size));
  },
  felvora_dom_separator: function () {
    return felvoraPage.allocateText(felvoraPage.separator());
  },
  felvora_dom_stored_bytes: function (size) {
    var bytes = felvoraPage.storedBytes();
    var at = _malloc(bytes.length + 1);
    for (var i = 0; i < bytes.length; i++)
      HEAPU8[at + i] = bytes.charCodeAt(i);
    HEAPU32[size >> 2] = bytes.length;
    return at;
  },
  felvora_dom_store_bytes: function (bytes, size) {
    return felvoraPage.storeBytes(felvoraPage.latin1(HEAPU8.subarray(bytes, bytes + size))) ? 1 : 0;
  },
  felvora_dom_ready: function () {
    felvoraPage.ready();
  },
});
