"""Starts the real felvora without a display: --help and --version answer, and a start with no
window system to show the window on ends with one line on stderr and a failure status, not with
an abort."""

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
                    answer = run([], env)
                    # A negative status is a signal, such as the abort of a failed start.
                    self.assertEqual(answer.returncode, 1)
                    self.assertEqual(answer.stdout, "")
                    lines = answer.stderr.splitlines()
                    self.assertEqual(len(lines), 1, answer.stderr)
                    self.assertTrue(lines[0].startswith("felvora: "), lines[0])


if __name__ == "__main__":
    unittest.main(verbosity=2)
