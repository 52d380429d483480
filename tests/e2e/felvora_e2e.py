"""Starts the real felvora in a temporary working directory, types into it like a person, reads
the window through AT-SPI as a screen reader does and closes it like a window manager's close
button; then checks the settings file it left."""

import contextlib
import os
import stat
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi
from gi.repository import Gio, GLib
from Xlib import X, Xatom, display, protocol

FELVORA = sys.argv.pop(1)

# Controls are found by what they are. AT-SPI spells some roles differently from one version to
# the next (a push button is "push button" on Debian 12, "button" on Debian 13).
BUTTON_ROLES = {"push button", "button"}
FRAME_ROLES = {"frame", "window"}
COMBO_BOX_ROLES = {"combo box"}


def switch_accessibility_on():
    subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
         "string:IsEnabled", "variant:boolean:true"],
        check=True, stdout=subprocess.DEVNULL)
    pyatspi.Registry.getDesktop(0)  # brings the registry up before the program asks for it
    time.sleep(1)


def wait_for(what, probe, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)
    time.sleep(0.2)


def labels_of(node):
    """The names of the labels a screen reader reads for the node (its labelled-by relation)."""
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def program_environment(**changes):
    env = dict(os.environ, LANG="cs_CZ.UTF-8", LC_ALL="cs_CZ.UTF-8", **changes)
    env.pop("QT_QPA_PLATFORM", None)
    return env


def accessibility_bus():
    """A connection of our own to the accessibility bus, for calls with a time limit."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
        GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


class Felvora:
    def __init__(self, workdir, arguments=(), **environment):
        self.process = subprocess.Popen([FELVORA, *arguments], cwd=workdir,
                                        env=program_environment(**environment))
        self.x = display.Display()
        self.app = wait_for("the program on the accessibility bus", self._find_application)
        self.window = wait_for("the program's X window", self._find_window)

    def _find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def _find_window(self):
        """The program's top-level window: a child of the root, or of a window manager's frame."""
        pid_atom = self.x.intern_atom("_NET_WM_PID")
        candidates = list(self.x.screen().root.query_tree().children)
        for frame in list(candidates):
            candidates.extend(frame.query_tree().children)
        for window in candidates:
            prop = window.get_full_property(pid_atom, Xatom.CARDINAL)
            if (prop and prop.value[0] == self.process.pid
                    and window.get_attributes().map_state == X.IsViewable):
                return window
        return None

    def nodes(self, roles):
        return [n for n in descendants(self.app) if n.getRoleName() in roles]

    def node(self, roles, name=None):
        for n in self.nodes(roles):
            if name is None or n.name == name:
                return n
        raise AssertionError(f"no {' or '.join(sorted(roles))} named {name!r}")

    def box(self, label):
        """The edit box that the label names: a text a screen reader can edit, read with it."""
        for n in descendants(self.app):
            if "EditableText" in n.get_interfaces() and label in labels_of(n):
                return n
        raise AssertionError(f"no edit box labelled {label!r}")

    def text_of(self, label):
        text = self.box(label).queryText()
        return text.getText(0, text.characterCount)

    def enabled(self, name):
        return self.node(BUTTON_ROLES, name).getState().contains(pyatspi.STATE_ENABLED)

    def qt_version(self):
        return tuple(int(part) for part in self.app.get_toolkit_version().split(".")[:2])

    def window_pixels(self):
        """The window's pixels as (red, green, blue) triples."""
        geometry = self.window.get_geometry()
        image = self.window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap,
                                      0xFFFFFFFF)
        data = image.data
        return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]

    def frame_position(self):
        """Where the window's outer frame stands on the screen (the window itself without a
        window manager)."""
        origin = self.window.translate_coords(self.x.screen().root, 0, 0)
        extents = self.window.get_full_property(
            self.x.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
        left, top = (extents.value[0], extents.value[2]) if extents else (0, 0)
        return (-origin.x - left, -origin.y - top)

    def wait_for_frame(self):
        wait_for("the frame", lambda: self.window.get_full_property(
            self.x.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL))

    def size(self):
        geometry = self.window.get_geometry()
        return (geometry.width, geometry.height)

    def states(self):
        """The window's _NET_WM_STATE atoms, by name."""
        prop = self.window.get_full_property(self.x.intern_atom("_NET_WM_STATE"), Xatom.ATOM)
        return {self.x.get_atom_name(atom) for atom in (prop.value if prop else [])}

    def client_offset(self, node):
        """Where a control stands in the window's client area."""
        origin = self.window.translate_coords(self.x.screen().root, 0, 0)
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (extents.x + origin.x, extents.y + origin.y)

    def ask_window_manager(self, message, *data):
        """Sends the window manager a request about the window, as a pager or a taskbar does."""
        atoms = [self.x.intern_atom(item) if isinstance(item, str) else item for item in data]
        event = protocol.event.ClientMessage(
            window=self.window, client_type=self.x.intern_atom(message),
            data=(32, (atoms + [0] * 5)[:5]))
        self.x.screen().root.send_event(
            event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.flush()

    def close(self):
        """Asks the window to close, as a window manager's close button does."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=self.window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(event)
        self.x.flush()


@contextlib.contextmanager
def window_manager():
    """Openbox, for as long as the block runs."""
    x = display.Display()
    check = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
    # A window manager that ran before leaves its mark on the root window.
    x.screen().root.delete_property(check)
    x.sync()
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        wait_for("the window manager",
                 lambda: x.screen().root.get_full_property(check, Xatom.WINDOW))
        yield
    finally:
        x.close()
        manager.terminate()
        manager.wait()


class ProgramTest(unittest.TestCase):
    """A temporary working directory for the program, and the program stopped afterwards."""

    def setUp(self):
        self.workdir = tempfile.TemporaryDirectory()
        self.settings = os.path.join(self.workdir.name, "Felvora.ini")

    def tearDown(self):
        self.stop_program()
        self.workdir.cleanup()

    def stop_program(self):
        program = getattr(self, "program", None)
        if program is None:
            return
        if program.process.poll() is None:
            program.process.kill()
            program.process.wait()
        if hasattr(program, "x"):
            program.x.close()
        self.program = None

    def close_and_expect_file(self, expected, settings=None):
        """Closes the window like a person and checks the settings file it leaves."""
        self.program.close()
        self.assertEqual(self.program.process.wait(timeout=10), 0)
        with open(settings or self.settings, "rb") as f:
            self.assertEqual(f.read(), expected)


class EndToEnd(ProgramTest):
    def test_first_run_calculates_and_leaves_the_settings_file(self):
        self.program = felvora = Felvora(self.workdir.name)
        wait_for("the length box", lambda: felvora.text_of("Délka skoku :") == "100")
        self.assertEqual(felvora.node(FRAME_ROLES).name, "Felvora")
        self.assertEqual(felvora.frame_position(), (150, 80))
        self.assertEqual(felvora.text_of("Počet bodů :"), "")
        self.assertTrue(felvora.enabled("Vypočti"))
        self.assertFalse(os.path.exists(self.settings))

        # Without a window manager, give the window the keyboard as one would; the length box
        # has the window's focus from the start.
        xdotool("windowfocus", "--sync", str(felvora.window.id))
        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("type", "--delay", "30", "abc")
        self.assertEqual(felvora.text_of("Délka skoku :"), "abc")
        self.assertFalse(felvora.enabled("Vypočti"))
        xdotool("key", "--clearmodifiers", "Return")
        self.assertEqual(felvora.text_of("Počet bodů :"), "")

        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("type", "--delay", "30", "101,5")
        self.assertTrue(felvora.enabled("Vypočti"))
        xdotool("key", "--clearmodifiers", "Return")
        wait_for("the points", lambda: felvora.text_of("Počet bodů :") == "92,3")

        self.close_and_expect_file(
            b"[nastaven\xed]\r\nlev\xfd okraj okna=150\r\nhorn\xed okraj okna=80\r\n"
            b"kritick\xfd bod=120\r\nd\xe9lka=101,5\r\n")

    def test_starts_where_the_stored_settings_say(self):
        stored = (b"[jine]\r\nx=1\r\n[nastaven\xed]\r\nlev\xfd okraj okna=300\r\n"
                  b"horn\xed okraj okna=222\r\nkritick\xfd bod=abc\r\nd\xe9lka=98\r\n")
        with open(self.settings, "wb") as f:
            f.write(stored)
        self.program = felvora = Felvora(self.workdir.name)
        wait_for("the length box", lambda: felvora.text_of("Délka skoku :") == "98")
        self.assertEqual(felvora.frame_position(), (300, 222))
        self.assertFalse(felvora.enabled("Vypočti"))
        # Nothing changed, so closing writes back the very same bytes.
        self.close_and_expect_file(stored)

    def test_window_offers_the_icon_family(self):
        """Docks and task switchers take the window's icon at the size they need; the larger
        sizes are in the icon theme."""
        self.program = felvora = Felvora(self.workdir.name)
        family = [(size, size) for size in (16, 22, 24, 32, 48, 64)]

        def sizes():
            icon = felvora.window.get_full_property(
                felvora.x.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL)
            found, at = [], 0
            while icon and at < len(icon.value):
                width, height = icon.value[at], icon.value[at + 1]
                found.append((width, height))
                at += 2 + width * height
            return sorted(found)
        # Given once the window has been painted.
        try:
            wait_for("the icon family", lambda: sizes() == family, timeout=5)
        except AssertionError:
            self.assertEqual(sizes(), family)

    def test_frame_keeps_its_place_under_a_window_manager(self):
        """The stored edges are the frame's: a run that changes nothing must not move the
        window by the frame's width."""
        with window_manager():
            stored = (b"[nastaven\xed]\r\nlev\xfd okraj okna=300\r\nhorn\xed okraj okna=200\r\n"
                      b"kritick\xfd bod=120\r\nd\xe9lka=100\r\n")
            with open(self.settings, "wb") as f:
                f.write(stored)
            self.program = felvora = Felvora(self.workdir.name)
            felvora.wait_for_frame()
            self.assertEqual(felvora.frame_position(), (300, 200))
            self.close_and_expect_file(stored)

    def test_window_can_be_resized_but_not_maximised(self):
        """No maximize box: a window manager that maximises all the same (openbox does, on a
        double click on the caption) sees the window keep its size; resizing works, and the
        controls keep their places."""
        with window_manager():
            self.program = felvora = Felvora(self.workdir.name)
            felvora.wait_for_frame()
            length = felvora.box("Délka skoku :")
            self.assertEqual(felvora.client_offset(length), (10, 24))

            felvora.ask_window_manager("_NET_WM_STATE", 1, "_NET_WM_STATE_MAXIMIZED_VERT",
                                       "_NET_WM_STATE_MAXIMIZED_HORZ")
            for _ in range(10):  # a maximised window would stay so; watch it for a second
                time.sleep(0.1)
                self.assertEqual(felvora.size(), (210, 171))
                self.assertFalse(felvora.states() & {"_NET_WM_STATE_MAXIMIZED_VERT",
                                                     "_NET_WM_STATE_MAXIMIZED_HORZ"})

            xdotool("windowsize", str(felvora.window.id), "320", "260")
            wait_for("the new size", lambda: felvora.size() == (320, 260))
            self.assertEqual(felvora.client_offset(length), (10, 24))


class ScreenReader(ProgramTest):
    """What a screen reader such as Orca reads, asks and hears."""

    def start(self):
        self.program = felvora = Felvora(self.workdir.name)
        wait_for("the length box", lambda: felvora.text_of("Délka skoku :") == "100")
        return felvora

    def test_each_marks_list_is_named_by_a_label_of_its_own(self):
        felvora = self.start()
        lists = felvora.nodes(COMBO_BOX_ROLES)
        self.assertEqual([labels_of(n) for n in lists],
                         [["Kritický bod můstku:"], ["První známka za styl"],
                          ["Druhá známka za styl"], ["Třetí známka za styl"]])
        # The labels are for screen readers only: nobody sees them.
        for name in ("První známka za styl", "Druhá známka za styl", "Třetí známka za styl"):
            label = felvora.node({"label"}, name)
            self.assertFalse(label.getState().contains(pyatspi.STATE_SHOWING))

    def test_points_box_is_read_with_its_label(self):
        felvora = self.start()
        points = felvora.box("Počet bodů :")
        self.assertEqual(points.name, "Počet bodů :")
        self.assertTrue(points.getState().contains(pyatspi.STATE_READ_ONLY))

    def test_word_at_the_end_of_the_length_box_comes_at_once(self):
        """Orca asks for the word at the caret when Ctrl+Right reaches the end of the box; with
        Qt 6.4's own line edit that question never returned and froze the program."""
        felvora = self.start()
        length = felvora.box("Délka skoku :")
        bus = accessibility_bus()
        for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
                         pyatspi.TEXT_BOUNDARY_SENTENCE_START):
            with self.subTest(boundary=boundary):
                try:
                    reply = bus.call_sync(
                        length.app.bus_name, length.path, "org.a11y.atspi.Text",
                        "GetTextAtOffset", GLib.Variant("(iu)", (3, int(boundary))),
                        GLib.VariantType("(sii)"), Gio.DBusCallFlags.NONE, 5000, None)
                except GLib.Error as error:
                    self.fail(f"no answer within 5 s: {error.message}")
                self.assertEqual(reply.unpack(), ("", 3, 3))
        # Inside the text the word is the whole number.
        text = length.queryText()
        self.assertEqual(text.getTextAtOffset(1, pyatspi.TEXT_BOUNDARY_WORD_START)[0], "100")

    def listen_for_notices(self):
        """Returns a function that gives the notifications that have appeared so far, by the
        name each had when it appeared: what Orca 43 speaks of them."""
        shown = []

        def listener(event):
            # Read as the event is taken, as Orca does: the notice has another name by now.
            if event.detail1 == 1 and event.source.getRoleName() == "notification":
                shown.append(event.source.name)
        pyatspi.Registry.registerEventListener(listener, "object:state-changed:showing")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, listener,
                        "object:state-changed:showing")
        context = GLib.MainContext.default()

        def notices():
            while context.iteration(False):
                pass
            return shown
        return notices

    def test_length_is_read_whole(self):
        """Orca reads a text box by its runs of text attributes: a run that leaves out the last
        character made it read 100 as 10."""
        felvora = self.start()
        text = felvora.box("Délka skoku :").queryText()
        for offset in (0, 1, 2):
            with self.subTest(offset=offset):
                self.assertEqual(list(text.getAttributeRun(offset, False)[1:]), [0, 3])

    def test_marks_and_points_are_spoken_before_qt_6_8(self):
        """Orca 43 (Debian 12) ignores Qt 6.4's events for a combo box and for the points box;
        it speaks a notification that appears. Each marks list's value is one when the list takes
        the focus and when the user chooses another mark, and so are the new points."""
        felvora = self.start()
        if felvora.qt_version() >= (6, 8):
            self.skipTest("from Qt 6.8 on, Qt's own events are spoken")
        notices = self.listen_for_notices()
        xdotool("windowfocus", "--sync", str(felvora.window.id))
        xdotool("key", "--clearmodifiers", "Tab", "Tab")  # to the first marks list
        wait_for("the mark on taking the focus", lambda: notices() == ["20"], timeout=5)
        xdotool("key", "--clearmodifiers", "Down")
        wait_for("the new mark", lambda: notices() == ["20", "19,5"], timeout=5)
        xdotool("key", "--clearmodifiers", "Return")
        wait_for("the points", lambda: notices() == ["20", "19,5", "Počet bodů : 89,5"],
                 timeout=5)
        # Nobody sees the notification.
        notice = felvora.node({"notification"})
        extents = notice.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.assertEqual((extents.width, extents.height), (0, 0))

    def test_new_points_are_announced(self):
        felvora = self.start()
        if felvora.qt_version() < (6, 8):
            self.skipTest(f"Qt {felvora.app.get_toolkit_version()} offers no announcements")
        heard = []
        listener = heard.append
        pyatspi.Registry.registerEventListener(listener, "object:announcement")
        try:
            xdotool("windowfocus", "--sync", str(felvora.window.id))
            xdotool("key", "--clearmodifiers", "Return")
            context = GLib.MainContext.default()

            def announced():
                while context.iteration(False):
                    pass
                return [str(event.any_data) for event in heard]
            self.assertEqual(wait_for("the announcement", announced), ["Počet bodů : 90,0"])
        finally:
            pyatspi.Registry.deregisterEventListener(listener, "object:announcement")


class CommandLine(ProgramTest):
    """The options that need a display: the program's own and Qt's."""

    def test_config_folder_keeps_the_settings_in_the_users_configuration_folder(self):
        home = os.path.join(self.workdir.name, "home")
        os.mkdir(home)
        absolute = os.path.join(self.workdir.name, "configuration")
        cases = [("XDG_CONFIG_HOME", absolute, os.path.join(absolute, "felvora")),
                 ("relative XDG_CONFIG_HOME", "configuration", os.path.join(home, ".config",
                                                                          "felvora"))]
        for case, config_home, folder in cases:
            with self.subTest(case):
                self.program = Felvora(self.workdir.name, ["--config-folder"], HOME=home,
                                       XDG_CONFIG_HOME=config_home)
                self.close_and_expect_file(
                    b"[nastaven\xed]\r\nlev\xfd okraj okna=150\r\nhorn\xed okraj okna=80\r\n"
                    b"kritick\xfd bod=120\r\nd\xe9lka=100\r\n",
                    os.path.join(folder, "Felvora.ini"))
                self.stop_program()
                # Made for its owner alone, with the folder above it that was missing too.
                for made in (folder, os.path.dirname(folder)):
                    self.assertEqual(stat.S_IMODE(os.stat(made).st_mode), 0o700)
                self.assertFalse(os.path.exists(self.settings))

    def test_stylesheet_option_is_taken_up(self):
        sheet = os.path.join(self.workdir.name, "red.qss")
        with open(sheet, "w") as f:
            f.write("QLabel { background-color: rgb(255, 0, 0); }\n")
        self.program = felvora = Felvora(self.workdir.name, ["-stylesheet", sheet])

        def red_share():
            pixels = felvora.window_pixels()
            return pixels.count((255, 0, 0)) / len(pixels)
        # The labels fill about a sixth of the window.
        wait_for("red labels", lambda: red_share() > 0.1)

    def test_unknown_option_is_refused_in_one_line(self):
        run = subprocess.run([FELVORA, "--no-such-option"], cwd=self.workdir.name,
                             env=program_environment(), capture_output=True, text=True,
                             timeout=30)
        self.assertEqual(run.returncode, 1)
        # In one language, English, whatever the user's locale, and before any window opens.
        self.assertEqual(run.stderr, "felvora: Unknown option 'no-such-option'. Try --help.\n")


if __name__ == "__main__":
    switch_accessibility_on()
    unittest.main(verbosity=2)
