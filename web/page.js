// The page's script: the document's side of the form's view (dom.js calls it), and the user's
// events passed on to the form (main.cpp), which decides what they run. Every rule is the form's;
// here are only the document's means: elements, the list of K-points, the error box, the
// browser's language and storage, the settings file taken out and brought in.
var felvoraPage = (function () {
  'use strict';
  var storageKey = 'Felvora.ini'; // the settings file's bytes, one character a byte
  var root = document.documentElement;
  var form = null;                // the document's elements, once it is parsed
  var elements = [];              // by the form's index of each control
  var indexOf = new Map();        // element -> index
  var started = false;
  var kpoint = null;              // the K-point box's own list (bound to the element of that id)
  var errorBox = null;
  var errorText = null;
  var failures = [];              // messages waiting for the error box
  var focusBefore = null;         // whose focus the error box gives back
  var said = null;
  var selected = null;            // the box whose whole text the form selected: it takes the focus

  function latin1(bytes) {
    var text = '';
    for (var at = 0; at < bytes.length; at += 8192)
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
    return text;
  }

  function allocateText(text) {
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  }

  function isList(element) {
    return element.tagName === 'SELECT';
  }

  // The K-point box's list: opened by its arrow, Alt+Down or F4, chosen from by mouse or keys.
  function KpointList(input) {
    var list = document.getElementById(input.getAttribute('aria-controls'));
    var arrow = input.parentElement.querySelector('.arrow');
    var self = { open: false, active: -1 };
    function rows() { return list.children; }
    function current() {
      for (var i = 0; i < rows().length; i++) {
        if (rows()[i].textContent === input.value)
          return i;
      }
      return -1;
    }
    function highlight(index) {
      self.active = index;
      for (var i = 0; i < rows().length; i++)
        rows()[i].setAttribute('aria-selected', i === index ? 'true' : 'false');
      if (index >= 0) {
        var row = rows()[index];
        input.setAttribute('aria-activedescendant', row.id);
        // The row scrolled into the list's view, the page staying where it is.
        if (row.offsetTop < list.scrollTop)
          list.scrollTop = row.offsetTop;
        else if (row.offsetTop + row.offsetHeight > list.scrollTop + list.clientHeight)
          list.scrollTop = row.offsetTop + row.offsetHeight - list.clientHeight;
      } else {
        input.removeAttribute('aria-activedescendant');
      }
    }
    function show(open) {
      self.open = open;
      list.hidden = !open;
      input.setAttribute('aria-expanded', open ? 'true' : 'false');
      highlight(open ? current() : -1);
    }
    function choose(index) {
      show(false);
      _felvora_chosen(indexOf.get(input), index);
    }
    self.fill = function (items) {
      list.textContent = '';
      items.forEach(function (item, index) {
        var row = document.createElement('li');
        row.id = input.id + '-' + index;
        row.setAttribute('role', 'option');
        row.setAttribute('aria-selected', 'false');
        row.textContent = item;
        list.appendChild(row);
      });
    };
    arrow.addEventListener('mousedown', function (event) {
      event.preventDefault();
      input.focus();
      show(!self.open);
    });
    list.addEventListener('mousedown', function (event) {
      event.preventDefault();
      var row = event.target.closest('li');
      if (row)
        choose(Array.prototype.indexOf.call(rows(), row));
    });
    input.addEventListener('blur', function () { show(false); });
    input.addEventListener('keydown', function (event) {
      var vertical = event.key === 'ArrowDown' || event.key === 'ArrowUp';
      if ((event.altKey && vertical) || event.key === 'F4') {
        event.preventDefault();
        show(!self.open);
      } else if (vertical && !event.ctrlKey && !event.shiftKey && !event.metaKey) {
        // Closed, the arrows choose the next item at once, as the desktop's box does; open,
        // they move through the list.
        event.preventDefault();
        var from = self.open ? self.active : current();
        var next = Math.max(0, Math.min(rows().length - 1,
          event.key === 'ArrowDown' ? from + 1 : (from < 0 ? 0 : from - 1)));
        if (self.open)
          highlight(next);
        else if (next !== from)
          choose(next);
      } else if (self.open && event.key === 'Enter') {
        event.preventDefault();
        if (self.active >= 0)
          choose(self.active);
        else
          show(false);
      } else if (self.open && event.key === 'Escape') {
        event.preventDefault();
        show(false);
      }
    });
    return self;
  }

  // The typing rule of the form's boxes (form::typing::accepted), on what the user inserts.
  function accepted(index, inserted, length, replaced) {
    var at = _malloc(2 * inserted.length + 2);
    for (var i = 0; i < inserted.length; i++)
      HEAPU16[(at >> 1) + i] = inserted.charCodeAt(i);
    var out = _felvora_typed(index, at, inserted.length, length, replaced);
    _free(at);
    return String.fromCharCode.apply(null, HEAPU16.subarray(out >> 1, (out >> 1) + _felvora_typed_size()));
  }

  var shaping = false; // the accepted text is being inserted
  function watchTyping(input, index) {
    var uncancelled = false; // an insertion the browser would not let the page cancel
    input.addEventListener('beforeinput', function (event) {
      if (shaping || !event.inputType.startsWith('insert'))
        return;
      var inserted = event.data !== null ? event.data
        : (event.dataTransfer ? event.dataTransfer.getData('text/plain') : '');
      if (!event.cancelable) {
        uncancelled = true; // shaped once it has been inserted
        return;
      }
      var start = input.selectionStart, end = input.selectionEnd;
      var shaped = accepted(index, inserted, input.value.length, end - start);
      if (shaped === inserted)
        return;
      event.preventDefault();
      if (shaped === '' && start === end)
        return;
      shaping = true;
      // As the user's own insertion, so that undo takes it back.
      if (!document.execCommand('insertText', false, shaped)) {
        input.setRangeText(shaped, start, end, 'end');
        _felvora_edited(index);
      }
      shaping = false;
    });
    // A phone's keyboard composes its text, and a composition cannot be refused before it is
    // inserted: once it ends, the rule is applied to the box's whole text. An insertion that made
    // it too long is undone, and characters the code page cannot hold become "?".
    var before = input.value; // the text before the latest insertion
    function shapeWhole() {
      uncancelled = false;
      var shaped = accepted(index, input.value, 0, 0);
      if (shaped.length < input.value.length)
        input.value = before;
      else if (shaped !== input.value)
        input.value = shaped;
    }
    input.addEventListener('focus', function () { before = input.value; });
    input.addEventListener('compositionstart', function () { before = input.value; });
    input.addEventListener('compositionend', function () {
      shapeWhole();
      before = input.value;
      _felvora_edited(index);
    });
    input.addEventListener('input', function (event) {
      if (!event.isComposing) {
        if (uncancelled)
          shapeWhole();
        before = input.value;
      }
      _felvora_edited(index);
    });
  }

  function bind(index, name) {
    var element = document.getElementById(name);
    elements[index] = element;
    indexOf.set(element, index);
    if (element.getAttribute('role') === 'combobox')
      kpoint = KpointList(element);
    if (element.tagName === 'INPUT' && !element.readOnly)
      watchTyping(element, index);
    if (isList(element)) {
      element.addEventListener('change', function () {
        _felvora_chosen(index, element.selectedIndex);
      });
      // A typed character chooses the mark the form's type-ahead means, not the list's own
      // search; Space still opens the list, as the browser has it.
      element.addEventListener('keydown', function (event) {
        if (Array.from(event.key).length !== 1 || event.key === ' ' || event.ctrlKey || event.altKey ||
            event.metaKey)
          return;
        event.preventDefault();
        var character = allocateText(event.key);
        _felvora_typed_in_list(index, character, lengthBytesUTF8(event.key), event.timeStamp);
        _free(character);
      });
    }
    if (element.tagName === 'BUTTON')
      element.addEventListener('click', function () { _felvora_pressed(index); });
  }

  function textOf(index) {
    var element = elements[index];
    if (isList(element))
      return element.selectedIndex >= 0 ? element.options[element.selectedIndex].text : '';
    return element.value !== undefined ? element.value : element.textContent;
  }

  function showText(index, text) {
    var element = elements[index];
    if (isList(element)) {
      var chosen = -1;
      for (var i = 0; i < element.options.length; i++) {
        if (element.options[i].text === text)
          chosen = i;
      }
      element.selectedIndex = chosen;
      return;
    }
    element.value = text;
  }

  function fillList(index, items) {
    var element = elements[index];
    if (!isList(element)) {
      kpoint.fill(items);
      return;
    }
    var options = document.createDocumentFragment();
    items.forEach(function (item) { options.appendChild(new Option(item, item)); });
    element.textContent = '';
    element.appendChild(options);
    element.selectedIndex = -1;
  }

  function announce(text) {
    if (said.textContent !== text) {
      said.textContent = text;
      return;
    }
    said.textContent = ''; // the same points again are said again
    requestAnimationFrame(function () { said.textContent = text; });
  }

  // The error box: modal, one message at a time, the focus given back when it closes.
  function showFailure(message) {
    failures.push(message);
    if (!errorBox.open)
      nextFailure();
  }
  function nextFailure() {
    if (!errorBox.open)
      focusBefore = document.activeElement;
    errorText.textContent = failures.shift();
    errorBox.showModal();
    document.getElementById('error-ok').focus();
  }

  // The decimal separator of the browser's language: as the page last read it (index.html), or
  // read now; read again once the form takes input, and on each change of the language.
  var decimalSeparator = Module['separator'] || felvoraSeparator();
  function readSeparatorAgain() {
    var now = felvoraSeparator();
    try {
      localStorage.setItem('felvora-separator', now);
    } catch (e) {
      // read again at the next start
    }
    if (now !== decimalSeparator) {
      decimalSeparator = now;
      if (started)
        _felvora_language_changed();
    }
  }

  function storedBytes() {
    try {
      return localStorage.getItem(storageKey) || '';
    } catch (e) {
      return ''; // storage blocked: the defaults, as with no file
    }
  }
  function storeBytes(bytes) {
    try {
      localStorage.setItem(storageKey, bytes);
      return true;
    } catch (e) {
      return false; // full, or blocked
    }
  }

  // The document's elements, and the page's events on them.
  function whenParsed() {
    form = document.getElementById('Form1');
    errorBox = document.getElementById('error-box');
    errorText = document.getElementById('error-text');
    said = document.getElementById('said');
    errorBox.addEventListener('close', function () {
      if (failures.length) {
        nextFailure();
        return;
      }
      if (focusBefore && focusBefore.focus)
        focusBefore.focus();
      focusBefore = null;
    });
    document.getElementById('error-ok').addEventListener('click', function () { errorBox.close(); });

    // Enter is the form's: the default button, unless a modifier is held or a list is open. Taken
    // before the focused element sees it, so that the K-point list still has it when open.
    document.addEventListener('keydown', function (event) {
      if (!started || errorBox.open || event.key !== 'Enter' || event.isComposing)
        return;
      if (!form.contains(event.target) && event.target !== document.body)
        return; // the settings controls below the form keep their own Enter
      var modifier = event.shiftKey || event.ctrlKey || event.altKey || event.metaKey;
      if (_felvora_enter(modifier ? 1 : 0) || event.target.tagName === 'BUTTON')
        event.preventDefault();
    }, true);

    // A page cannot refuse to be closed: the values are saved whenever it is hidden or left, and a
    // refused save is shown when it is seen again.
    document.addEventListener('visibilitychange', function () {
      if (!started)
        return;
      if (document.visibilityState === 'hidden')
        _felvora_hidden();
      else
        _felvora_shown_again();
    });
    window.addEventListener('pagehide', function () {
      if (started)
        _felvora_hidden();
    });
    window.addEventListener('pageshow', function (event) {
      if (started && event.persisted)
        _felvora_shown_again();
    });
    window.addEventListener('languagechange', readSeparatorAgain);

    // The settings file taken out and brought in, as its bytes.
    document.getElementById('settings-export').addEventListener('click', function () {
      var at = _felvora_export();
      if (!at)
        return;
      var bytes = HEAPU8.slice(at, at + _felvora_export_size());
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = storageKey;
      link.click();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    });
    var importer = document.getElementById('settings-import');
    importer.addEventListener('change', function () {
      var file = importer.files[0];
      if (!file)
        return;
      file.arrayBuffer().then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        var at = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, at);
        _felvora_import(at, bytes.length);
        _free(at);
        importer.value = '';
        root.dataset.imported = String(Number(root.dataset.imported || 0) + 1);
      });
    });

    window.addEventListener('load', function () {
      if ('serviceWorker' in navigator)
        navigator.serviceWorker.register('sw.js');
    });
  }
  // The page's script stands after its elements (index.html): they are there when it runs, and
  // the form is made at once, before the page is first drawn.
  whenParsed();

  return {
    bind: bind,
    textOf: textOf,
    showText: showText,
    fillList: fillList,
    selectWhole: function (index) {
      selected = elements[index];
      if (started)
        selected.select();
    },
    enable: function (index, on) { elements[index].disabled = !on; },
    enabled: function (index) { return !elements[index].disabled; },
    listOpen: function () { return kpoint !== null && kpoint.open; },
    showFailure: showFailure,
    announce: announce,
    separator: function () { return decimalSeparator; },
    storedBytes: storedBytes,
    storeBytes: storeBytes,
    latin1: latin1,
    allocateText: allocateText,
    ready: function () {
      started = true;
      form.inert = false;
      // The box the form selected takes the focus, its whole text selected: the page laid out
      // once, here.
      if (selected) {
        selected.focus({ preventScroll: true });
        selected.select();
      }
      root.dataset.ready = '';
      performance.mark('felvora-ready'); // for the benchmark: navigation to a form taking input
      setTimeout(readSeparatorAgain, 0);
    },
  };
})();
