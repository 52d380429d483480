"""Starts the real felvora without a display: --help and --version answer, and a start with no
window system to show the window on, or an X display that cannot be reached, ends with one line
on stderr and a failure status, not with an abort; a bad command line is refused first, in
English."""

import os
import subprocess
import sys
import tempfile
import unittest

FELVORA = sys.argv.pop(1)
VERSION = sys.argv.pop(1)


def without_display(**changes):
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                           "XDG_SESSION_TYPE")}
    env.update(changes)
    return env


def run(arguments, env):
    with tempfile.TemporaryDirectory() as workdir:
        return subprocess.run([FELVORA, *arguments], cwd=workdir, env=env, capture_output=True,
                              text=True, timeout=30)


def unused_display_number():
    """An X display number that no server listens on, here or in the abstract socket space."""
    with open("/proc/net/unix") as sockets:
        listening = sockets.read()
    for number in range(99, 1000):
        if f"/tmp/.X11-unix/X{number}" not in listening and not os.path.exists(
                f"/tmp/.X11-unix/X{number}"):
            return number
    raise AssertionError("every X display number from 99 to 999 is taken")


class CommandLineWithoutDisplay(unittest.TestCase):
    def test_help_lists_the_options_and_needs_no_display(self):
        for option in ("--help", "-h"):
            with self.subTest(option):
                answer = run([option], without_display())
                self.assertEqual(answer.returncode, 0)
                self.assertEqual(answer.stderr, "")
                self.assertTrue(answer.stdout.startswith("Usage: felvora [options]\n"))
                for listed in ("--help", "--version", "--config-folder", "-stylesheet"):
                    self.assertIn(listed, answer.stdout)

    def test_version_needs_no_display(self):
        for option in ("--version", "-v"):
            with self.subTest(option):
                answer = run([option], without_display())
                self.assertEqual((answer.returncode, answer.stdout, answer.stderr),
                                 (0, f"felvora {VERSION}\n", ""))

    def assert_one_line_refusal(self, answer, line=None):
        # A negative status is a signal, such as the abort of a failed start.
        self.assertEqual(answer.returncode, 1)
        self.assertEqual(answer.stdout, "")
        lines = answer.stderr.splitlines()
        self.assertEqual(len(lines), 1, answer.stderr)
        self.assertTrue(lines[0].startswith("felvora: "), lines[0])
        if line is not None:
            self.assertEqual(lines[0], line)

    def test_unreachable_x_display_is_reported_in_one_line(self):
        number = unused_display_number()
        self.assert_one_line_refusal(run([], without_display(DISPLAY=f":{number}")),
                                     f"felvora: could not connect to display :{number}")
        self.assert_one_line_refusal(run(["-display", f":{number}"], without_display()),
                                     f"felvora: could not connect to display :{number}")

    def test_bad_command_line_is_refused_first_and_in_english(self):
        cases = {
            "unknown option": (["--no-such-option"], "Unknown option 'no-such-option'."),
            "Qt's option without its value": (["-style"], "Missing value after '-style'."),
            "our option with a value": (["--config-folder=x"],
                                        "Unexpected value after '--config-folder'."),
            "argument": (["100"], "Unexpected argument '100'."),
        }
        displays = {"no display": without_display(),
                    "unreachable X display": without_display(DISPLAY=f":{unused_display_number()}")}
        for case, (arguments, refusal) in cases.items():
            for where, env in displays.items():
                with self.subTest(case, display=where):
                    env = dict(env, LANG="cs_CZ.UTF-8", LC_ALL="cs_CZ.UTF-8")
                    self.assert_one_line_refusal(run(arguments, env),
                                                 f"felvora: {refusal} Try --help.")

    def test_no_window_system_is_reported_in_one_line(self):
        with tempfile.TemporaryDirectory() as runtime:
            cases = {
                "no display at all": without_display(),
                "Wayland display that is not there": without_display(
                    WAYLAND_DISPLAY="wayland-felvora-test", XDG_RUNTIME_DIR=runtime),
                "Wayland session without a runtime folder": without_display(
                    XDG_SESSION_TYPE="wayland", XDG_RUNTIME_DIR=""),
            }
            for case, env in cases.items():
                with self.subTest(case):
                    self.assert_one_line_refusal(run([], env))


if __name__ == "__main__":
    unittest.main(verbosity=2)
