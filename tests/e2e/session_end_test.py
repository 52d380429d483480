"""Starts the real felvora (on Qt's offscreen platform, no display needed) in a temporary working
directory and ends it as a logout or `kill` does, with SIGTERM, SIGHUP or SIGINT: the settings are
saved as a close saves them, and the exit status tells whether they were."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

FELVORA = sys.argv.pop(1)

STORED = ("[nastaven\xed]\r\nlev\xfd okraj okna=300\r\nhorn\xed okraj okna=200\r\n"
          "kritick\xfd bod=95\r\n").encode("cp1250")
# The stored keys stay as they were and the length, missing before, is saved with its default.
SAVED = STORED + "d\xe9lka=100\r\n".encode("cp1250")


def catches(pid, signal_number):
    """Whether the process has a handler for the signal (its SigCgt mask in /proc)."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("SigCgt:"):
                return bool(int(line.split()[1], 16) >> (signal_number - 1) & 1)
    return False


def start(workdir):
    runtime = os.path.join(workdir, "runtime")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LANG="cs_CZ.UTF-8", LC_ALL="cs_CZ.UTF-8",
               XDG_RUNTIME_DIR=runtime)
    # Started as from a terminal: SIGINT not ignored, whatever the test runner's own setting.
    program = subprocess.Popen([FELVORA], cwd=workdir, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True,
                               preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    deadline = time.monotonic() + 30
    while not catches(program.pid, signal.SIGTERM):
        if time.monotonic() > deadline or program.poll() is not None:
            program.kill()
            raise AssertionError("the program never got ready for SIGTERM")
        time.sleep(0.02)
    return program


def own_lines(stderr):
    """The program's own lines on stderr, without what Qt's platform plugin may say."""
    return [line for line in stderr.splitlines() if line.startswith("felvora:")]


def finish(program):
    """The program's output once it has ended; a program that does not end is killed."""
    try:
        return program.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        program.kill()
        program.communicate()
        raise AssertionError("the program did not end") from None


class SessionEnd(unittest.TestCase):
    def test_each_ending_signal_saves_the_settings(self):
        for ending in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(ending.name), tempfile.TemporaryDirectory() as workdir:
                settings = os.path.join(workdir, "Felvora.ini")
                with open(settings, "wb") as file:
                    file.write(STORED)
                program = start(workdir)
                program.send_signal(ending)
                _, stderr = finish(program)
                self.assertEqual((program.returncode, own_lines(stderr)), (0, []))
                with open(settings, "rb") as file:
                    self.assertEqual(file.read(), SAVED)

    def test_a_refused_save_is_one_line_and_a_failure_status(self):
        with tempfile.TemporaryDirectory() as workdir:
            settings = os.path.join(workdir, "Felvora.ini")
            os.mkdir(settings)  # a folder where the file should be: every save is refused
            program = start(workdir)
            program.send_signal(signal.SIGTERM)
            _, stderr = finish(program)
            self.assertEqual(program.returncode, 1)
            self.assertEqual(own_lines(stderr), [f"felvora: Unable to write to {settings}; "
                                                 "the settings were not saved."])
            self.assertTrue(os.path.isdir(settings))


if __name__ == "__main__":
    unittest.main()
