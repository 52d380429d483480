"""Starts the real felvora in a temporary working directory, types into it like a person, reads
the window through AT-SPI and closes it like a window manager's close button; then checks the
settings file it left."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi
from Xlib import X, Xatom, display, protocol

FELVORA = sys.argv.pop(1)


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


class Felvora:
    def __init__(self, workdir):
        env = dict(os.environ, LANG="cs_CZ.UTF-8", LC_ALL="cs_CZ.UTF-8")
        env.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen([FELVORA], cwd=workdir, env=env)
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

    def node(self, role, name=None):
        for n in descendants(self.app):
            if n.getRoleName() == role and (name is None or n.name == name):
                return n
        raise AssertionError(f"no {role} named {name!r}")

    def text_of(self, role, name):
        text = self.node(role, name).queryText()
        return text.getText(0, text.characterCount)

    def enabled(self, name):
        return self.node("push button", name).getState().contains(pyatspi.STATE_ENABLED)

    def frame_position(self):
        """Where the window's outer frame stands on the screen (the window itself without a
        window manager)."""
        origin = self.window.translate_coords(self.x.screen().root, 0, 0)
        extents = self.window.get_full_property(
            self.x.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
        left, top = (extents.value[0], extents.value[2]) if extents else (0, 0)
        return (-origin.x - left, -origin.y - top)

    def close(self):
        """Asks the window to close, as a window manager's close button does."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=self.window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(event)
        self.x.flush()


class EndToEnd(unittest.TestCase):
    def setUp(self):
        self.workdir = tempfile.TemporaryDirectory()
        self.settings = os.path.join(self.workdir.name, "Felvora.ini")

    def tearDown(self):
        if self.program.process.poll() is None:
            self.program.process.kill()
            self.program.process.wait()
        self.workdir.cleanup()

    def close_and_expect_file(self, expected):
        """Closes the window like a person and checks the settings file it leaves."""
        self.program.close()
        self.assertEqual(self.program.process.wait(timeout=10), 0)
        with open(self.settings, "rb") as f:
            self.assertEqual(f.read(), expected)

    def test_first_run_calculates_and_leaves_the_settings_file(self):
        self.program = felvora = Felvora(self.workdir.name)
        wait_for("the length box", lambda: felvora.text_of("text", "Délka skoku :") == "100")
        self.assertEqual(felvora.node("frame").name, "Felvora")
        self.assertEqual(felvora.frame_position(), (150, 80))
        self.assertEqual(felvora.text_of("text", "Počet bodů :"), "")
        self.assertTrue(felvora.enabled("Vypočti"))
        self.assertFalse(os.path.exists(self.settings))

        # Without a window manager, give the window the keyboard as one would; the length box
        # has the window's focus from the start.
        xdotool("windowfocus", "--sync", str(felvora.window.id))
        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("type", "--delay", "30", "abc")
        self.assertEqual(felvora.text_of("text", "Délka skoku :"), "abc")
        self.assertFalse(felvora.enabled("Vypočti"))
        xdotool("key", "--clearmodifiers", "Return")
        self.assertEqual(felvora.text_of("text", "Počet bodů :"), "")

        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("type", "--delay", "30", "101,5")
        self.assertTrue(felvora.enabled("Vypočti"))
        xdotool("key", "--clearmodifiers", "Return")
        wait_for("the points", lambda: felvora.text_of("text", "Počet bodů :") == "92,3")

        self.close_and_expect_file(
            b"[nastaven\xed]\r\nlev\xfd okraj okna=150\r\nhorn\xed okraj okna=80\r\n"
            b"kritick\xfd bod=120\r\nd\xe9lka=101,5\r\n")

    def test_starts_where_the_stored_settings_say(self):
        stored = (b"[jine]\r\nx=1\r\n[nastaven\xed]\r\nlev\xfd okraj okna=300\r\n"
                  b"horn\xed okraj okna=222\r\nkritick\xfd bod=abc\r\nd\xe9lka=98\r\n")
        with open(self.settings, "wb") as f:
            f.write(stored)
        self.program = felvora = Felvora(self.workdir.name)
        wait_for("the length box", lambda: felvora.text_of("text", "Délka skoku :") == "98")
        self.assertEqual(felvora.frame_position(), (300, 222))
        self.assertFalse(felvora.enabled("Vypočti"))
        # Nothing changed, so closing writes back the very same bytes.
        self.close_and_expect_file(stored)

    def test_frame_keeps_its_place_under_a_window_manager(self):
        """The stored edges are the frame's: a run that changes nothing must not move the
        window by the frame's width."""
        manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            x = display.Display()
            check = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
            wait_for("the window manager",
                     lambda: x.screen().root.get_full_property(check, Xatom.WINDOW))
            stored = (b"[nastaven\xed]\r\nlev\xfd okraj okna=300\r\nhorn\xed okraj okna=200\r\n"
                      b"kritick\xfd bod=120\r\nd\xe9lka=100\r\n")
            with open(self.settings, "wb") as f:
                f.write(stored)
            self.program = felvora = Felvora(self.workdir.name)
            wait_for("the frame", lambda: felvora.window.get_full_property(
                felvora.x.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL))
            self.assertEqual(felvora.frame_position(), (300, 200))
            self.close_and_expect_file(stored)
        finally:
            manager.terminate()
            manager.wait()


if __name__ == "__main__":
    switch_accessibility_on()
    unittest.main(verbosity=2)
