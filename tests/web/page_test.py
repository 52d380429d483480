#!/usr/bin/python3
"""The page in Debian's headless Chromium, driven through Selenium with real key and mouse events:
a table of what a person does and what must follow, the settings file across a reload, taken out
and brought in, a refused save, the decimal separator of the browser's language, a reload with no
network, the accessibility tree that Chromium builds and axe-core's rules; each at the designed
size (100 %) and on a phone's screen of 360 x 740.

    page_test.py SITE SCENARIOS [unittest's options]

SITE is the folder of the built page (build-web/site), SCENARIOS the shared scenario table of every
front end (tests/scenarios) as JSON (build-web/scenarios.json). Each test starts a browser with a
profile of its own (so a first run has no settings) on a server of the test module's own on
127.0.0.1.
"""

import glob
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = os.path.dirname(os.path.dirname(HERE))
SITE = None  # from the command line
SHARED_SCENARIOS = None
WINDOWS_EDITION = os.path.join(PROJECT, 'tests', 'settings', 'fixtures', 'windows_edition.ini')
AXE = os.path.join(HERE, 'node_modules', 'axe-core', 'axe.min.js')

# The file a first run leaves: Windows-1250, CRLF, the four keys in their order.
FIRST_RUN_FILE = (b'[nastaven\xed]\r\nlev\xfd okraj okna=150\r\nhorn\xed okraj okna=80\r\n'
                  b'kritick\xfd bod=120\r\nd\xe9lka=100\r\n')

# The places of the controls in the client area at 100 %: left, top, width, height.
PLACES = {
    'Label1': (10, 10, 66, 13), 'delka': (10, 24, 60, 21), 'Label6': (73, 28, 8, 13),
    'Label2': (101, 10, 95, 13), 'kritic': (101, 24, 75, 21), 'Label7': (179, 28, 8, 13),
    'Label3': (10, 55, 112, 13), 'prvni': (10, 70, 57, 22), 'druha': (76, 70, 57, 22),
    'treti': (142, 70, 57, 22), 'Label4': (10, 104, 61, 13), 'body': (10, 119, 70, 21),
    'VypBut': (108, 116, 91, 25), 'Label5': (49, 154, 121, 13),
}
CAPTIONS = {'Label1', 'Label2', 'Label3', 'Label4', 'Label5', 'Label6', 'Label7'}


# What a test run has started and must end, even when it is itself ended (SIGTERM).
RUNNING = set()


def end_everything(*_):
    for thing in list(RUNNING):
        thing.end()
    os._exit(143)


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class Server:
    """Python's own http server on the site, on 127.0.0.1, ended by its process id."""

    def __init__(self, port=None):
        self.port = port or free_port()
        self.process = None
        self.start()

    def end(self):
        self.stop()

    def start(self):
        self.process = subprocess.Popen(
            ['/usr/bin/python3', '-m', 'http.server', '--bind', '127.0.0.1', str(self.port),
             '--directory', SITE], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        RUNNING.add(self)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                socket.create_connection(('127.0.0.1', self.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError('the http server did not start')

    def stop(self):
        if self.process and self.process.poll() is None:
            os.kill(self.process.pid, 15)
            self.process.wait()
        self.process = None
        RUNNING.discard(self)

    @property
    def url(self):
        return 'http://127.0.0.1:%d/' % self.port


SERVER = None


def setUpModule():
    global SERVER
    SERVER = Server()


def tearDownModule():
    SERVER.stop()


# The screens: the designed size on a desktop, and a phone held upright.
DESKTOP = {'name': 'desktop', 'width': 800, 'height': 600, 'mobile': False, 'scale': 1}
PHONE = {'name': 'phone', 'width': 360, 'height': 740, 'mobile': True, 'scale': 3}


class Browser:
    """Debian's Chromium, headless, on a profile of its own, in Czech."""

    def __init__(self, screen, language='cs'):
        self.profile = tempfile.mkdtemp(prefix='felvora-chromium-')
        self.downloads = tempfile.mkdtemp(prefix='felvora-downloads-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for argument in ['--headless', '--disable-gpu', '--no-first-run',
                         '--disable-background-networking', '--disable-component-update',
                         '--disable-sync', '--lang=' + language,
                         '--window-size=%d,%d' % (max(screen['width'], 500), screen['height']),
                         '--user-data-dir=' + self.profile]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')
        options.add_experimental_option('prefs', {
            'intl.accept_languages': language,
            'download.default_directory': self.downloads,
            'download.prompt_for_download': False,
        })
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        RUNNING.add(self)
        if screen['mobile']:
            self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': screen['width'], 'height': screen['height'],
                'deviceScaleFactor': screen['scale'], 'mobile': True})
            self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True})

    def script_errors(self):
        """What the page's scripts threw, as the browser's console has it."""
        return [entry['message'] for entry in self.driver.get_log('browser')
                if entry['level'] == 'SEVERE' and entry['source'] == 'javascript']

    def end(self):
        self.quit()

    def quit(self):
        RUNNING.discard(self)
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.rmtree(self.downloads, ignore_errors=True)


class PageCases:
    """The cases, run at each screen (the subclasses below)."""

    screen = None

    def setUp(self):
        self.browser = Browser(self.screen)
        self.addCleanup(self.browser.quit)
        self.driver = self.browser.driver

    def tearDown(self):
        self.assertEqual(self.browser.script_errors(), [])

    # What a person does.

    def open(self, url=None):
        self.driver.get(url or SERVER.url)
        self.wait_ready()

    def wait_ready(self):
        WebDriverWait(self.driver, 20).until(lambda driver: driver.execute_script(
            'return document.documentElement.hasAttribute("data-ready")'))

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def type(self, name, text):
        """Clicks into the box, selects its whole text and types over it, key by key."""
        box = self.element(name)
        box.click()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('a').key_up(
            Keys.CONTROL).perform()
        for key in text:
            self.keys(key)

    def choose(self, name, item):
        """Chooses the list's item with the mouse: a marks list's option, or the K-point box's
        arrow and then its row."""
        target = self.element(name)
        if target.tag_name == 'select':
            Select(target).select_by_visible_text(item)
            return
        arrow = target.find_element(By.XPATH, 'following-sibling::span[@class="arrow"]')
        ActionChains(self.driver).move_to_element(arrow).click().perform()
        rows = self.driver.find_elements(By.CSS_SELECTOR, '#%s-list > li' % name)
        row = next(row for row in rows if row.text == item)
        ActionChains(self.driver).move_to_element(row).click().perform()

    def enter(self, *modifiers):
        chain = ActionChains(self.driver)
        for modifier in modifiers:
            chain.key_down(modifier)
        chain.send_keys(Keys.ENTER)
        for modifier in modifiers:
            chain.key_up(modifier)
        chain.perform()

    def hide_and_show(self):
        """Another tab over the page, then the page again: hidden, and visible again."""
        page = self.driver.current_window_handle
        self.driver.switch_to.new_window('tab')
        self.driver.close()
        self.driver.switch_to.window(page)

    # What is seen.

    def text(self, name):
        return self.driver.execute_script(
            'var e = document.getElementById(arguments[0]);'
            'if (e.tagName === "SELECT")'
            '  return e.selectedIndex >= 0 ? e.options[e.selectedIndex].text : "";'
            'return e.value;', name)

    def enabled(self, name):
        return self.element(name).is_enabled()

    def focused(self):
        return self.driver.execute_script('return document.activeElement.id')

    def error_box(self):
        """The error box's message, '' when none is open."""
        return self.driver.execute_script(
            'var box = document.getElementById("error-box");'
            'return box.open ? document.getElementById("error-text").textContent : "";')

    def stored_bytes(self):
        text = self.driver.execute_script('return localStorage.getItem("Felvora.ini")')
        return None if text is None else text.encode('latin-1')

    def exported(self):
        self.element('settings-export').click()
        path = os.path.join(self.browser.downloads, 'Felvora.ini')
        WebDriverWait(self.driver, 10).until(
            lambda driver: os.path.exists(path) and not glob.glob(path + '.crdownload'))
        with open(path, 'rb') as file:
            data = file.read()
        os.remove(path)
        return data

    def import_file(self, path):
        imported = self.driver.execute_script(
            'return Number(document.documentElement.dataset.imported || 0)')
        self.element('settings-import').send_keys(path)
        WebDriverWait(self.driver, 10).until(lambda driver: driver.execute_script(
            'return Number(document.documentElement.dataset.imported || 0)') > imported)

    def scale(self):
        return self.screen['width'] / 210 if self.screen['mobile'] else 1

    # The cases.

    def test_scenarios(self):
        for scenario in SCENARIOS:
            with self.subTest(scenario=scenario[0]):
                self.run_scenario(*scenario)

    def first_run(self):
        """Opens the page with no settings: the storage emptied from another page of the site,
        after the page itself has been left (and has saved)."""
        self.driver.get(SERVER.url + 'manifest.webmanifest')
        self.driver.execute_script('localStorage.clear()')
        self.open()

    def run_scenario(self, name, steps):
        self.first_run()
        for number, step in enumerate(steps):
            act, control, text, expected = step
            where = '%s, step %d (%s %s %r)' % (name, number + 1, act, control or '', text)
            focus = self.focused()
            if act == 'type':
                self.type(control, text)
            elif act == 'choose':
                self.choose(control, text)
            elif act == 'enter':
                self.enter()
            elif act == 'shiftEnter':
                self.enter(Keys.SHIFT)
            elif act == 'click':
                self.element(control).click()
            if 'button' in expected:
                self.assertEqual(self.enabled('VypBut'), expected['button'], where)
            if 'points' in expected:
                self.assertEqual(self.text('body'), expected['points'], where)
            if 'shown' in expected:
                self.assertEqual(self.text(control), expected['shown'], where)
            if 'errorBox' in expected:
                self.assertEqual(self.error_box(), expected['errorBox'], where)
                if expected['errorBox']:
                    self.assertEqual(self.focused(), 'error-ok', where)
                    self.keys(Keys.ENTER)  # OK
                    self.assertEqual(self.error_box(), '', where)
                    self.assertEqual(self.focused(), focus, where + ': the focus given back')

    def test_the_shared_scenarios(self):
        """The table every front end runs (tests/scenarios). A page cannot refuse to close: the
        scenarios of a settings file that refuses its save are the desktop's alone (the page's
        own refused save is test_a_refused_save_is_shown_when_the_page_is_seen_again)."""
        with open(SHARED_SCENARIOS, encoding='utf-8') as file:
            table = json.load(file)
        user_agent = self.driver.execute_script('return navigator.userAgent')
        ran = 0
        for scenario in table:
            if scenario['refusing']:
                continue
            with self.subTest(scenario=scenario['name']):
                self.run_shared_scenario(scenario, user_agent)
                ran += 1
        self.assertGreater(ran, 0)

    def run_shared_scenario(self, scenario, user_agent):
        # The browser's language gives the separator: Czech for a comma, English for a full stop.
        self.driver.execute_cdp_cmd('Network.setUserAgentOverride', {
            'userAgent': user_agent, 'acceptLanguage': 'cs' if scenario['separator'] == ',' else 'en-US'})
        self.driver.get(SERVER.url + 'manifest.webmanifest')
        self.driver.execute_script(
            'localStorage.clear();'
            'if (arguments[0] !== null) localStorage.setItem("Felvora.ini", arguments[0]);',
            scenario['fileBefore'])
        self.open()
        page_open = True
        for number, step in enumerate(scenario['steps']):
            where = '%s, step %d: %s %s "%s"' % (scenario['name'], number + 1, step['act'],
                                                 step['control'], step['text'])
            act, control = step['act'], step['control']
            if act == 'type':
                if self.element(control).tag_name == 'select':
                    # A list that cannot be edited: the keys typed with a short pause between them.
                    self.driver.execute_script('document.getElementById(arguments[0]).focus()',
                                               control)
                    for key in step['text']:
                        self.keys(key)
                        time.sleep(0.05)
                else:
                    self.type(control, step['text'])
            elif act == 'choose':
                self.choose(control, step['text'])
            elif act == 'enter':
                self.enter()
            elif act == 'shiftEnter':
                self.enter(Keys.SHIFT)
            elif act == 'click':
                self.element(control).click()
            elif act == 'close':
                # The page is left: it saves, as it is hidden.
                self.driver.get(SERVER.url + 'manifest.webmanifest')
                page_open = False
            if step['windowOpen'] is not None:
                self.assertEqual(page_open, step['windowOpen'], where)
            if step['errorBox'] is not None:
                shown = self.error_box() if page_open else ''
                self.assertEqual(shown, step['errorBox'].replace('{file}', 'Felvora.ini'), where)
                if shown:
                    self.keys(Keys.ENTER)  # OK
            if not page_open:
                continue
            if step['buttonEnabled'] is not None:
                self.assertEqual(self.enabled('VypBut'), step['buttonEnabled'], where)
            if step['points'] is not None:
                self.assertEqual(self.text('body'), step['points'], where)
            if step['shown'] is not None:
                self.assertEqual(self.text(control), step['shown'], where)
        if scenario['fileAfter'] is not None:
            if page_open:
                self.driver.get(SERVER.url + 'manifest.webmanifest')
            stored = self.driver.execute_script('return localStorage.getItem("Felvora.ini")')
            self.assertEqual(stored, scenario['fileAfter'], scenario['name'])

    def test_controls_stand_at_their_places(self):
        self.open()
        form = self.driver.execute_script(
            'var r = document.getElementById("Form1").getBoundingClientRect();'
            'return {x: r.left, y: r.top, width: r.width, height: r.height};')
        scale = self.scale()
        self.assertAlmostEqual(form['width'], 210 * scale, delta=0.5)
        self.assertAlmostEqual(form['height'], 171 * scale, delta=0.5)
        if self.screen['mobile']:
            self.assertAlmostEqual(form['x'], 0, delta=0.5)  # the whole width of the screen
        for name, (left, top, width, height) in PLACES.items():
            # The K-point box with its arrow.
            x, y, w, h = self.driver.execute_script(
                'var e = document.getElementById(arguments[0]);'
                'var r = (e.id === "kritic" ? e.parentElement : e).getBoundingClientRect();'
                'return [r.left, r.top, r.width, r.height];', name)
            self.assertAlmostEqual(x - form['x'], left * scale, delta=0.5, msg=name)
            self.assertAlmostEqual(y - form['y'], top * scale, delta=0.5, msg=name)
            if name in CAPTIONS:
                self.assertGreaterEqual(w + 0.5, width * scale, name)
                self.assertLessEqual(x - form['x'] + w, 210 * scale + 0.5, name)
            else:
                self.assertAlmostEqual(w, width * scale, delta=0.5, msg=name)
                self.assertAlmostEqual(h, height * scale, delta=0.5, msg=name)
        colour = self.driver.execute_script(
            'return getComputedStyle(document.getElementById("Form1")).backgroundColor')
        self.assertEqual(colour, 'rgb(174, 181, 187)')
        font = self.driver.execute_script(
            'return document.fonts.check("11px FreeSans") && '
            'getComputedStyle(document.getElementById("Label1")).fontFamily')
        self.assertEqual(font, 'FreeSans, sans-serif')

    def test_start_selects_the_length_so_that_typing_replaces_it(self):
        self.open()
        self.assertEqual(self.focused(), 'delka')
        self.keys('1', '0', '5')
        self.assertEqual(self.text('delka'), '105')

    def test_tab_goes_through_the_five_inputs(self):
        self.open()
        seen = [self.focused()]
        for _ in range(4):
            self.keys(Keys.TAB)
            seen.append(self.focused())
        self.assertEqual(seen, ['delka', 'kritic', 'prvni', 'druha', 'treti'])
        for _ in range(4):
            ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
                Keys.SHIFT).perform()
        self.assertEqual(self.focused(), 'delka')

    def test_a_composed_text_keeps_the_typing_rule(self):
        """A phone's keyboard composes what it types, as an input method does."""
        self.open()
        self.type('delka', '1234')

        def compose(text):
            self.driver.execute_cdp_cmd('Input.imeSetComposition', {
                'text': text, 'selectionStart': len(text), 'selectionEnd': len(text)})
            self.driver.execute_cdp_cmd('Input.insertText', {'text': text})

        compose('5')
        self.assertEqual(self.text('delka'), '12345')
        compose('6')
        self.assertEqual(self.text('delka'), '12345')
        self.assertTrue(self.enabled('VypBut'))
        self.type('kritic', '12')
        compose('\u2603')
        self.assertEqual(self.text('kritic'), '12?')
        self.assertFalse(self.enabled('VypBut'))

    def test_enter_with_a_modifier_calculates_nothing(self):
        self.open()
        for modifier in (Keys.SHIFT, Keys.CONTROL, Keys.ALT):
            self.enter(modifier)
            self.assertEqual(self.text('body'), '', modifier)
        self.enter()
        self.assertEqual(self.text('body'), '90,0')

    def test_enter_in_the_open_kpoint_list_chooses_the_row(self):
        self.open()
        self.keys(Keys.TAB)
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(Keys.ARROW_DOWN).key_up(Keys.ALT).perform()
        self.assertEqual(self.element('kritic').get_attribute('aria-expanded'), 'true')
        self.keys(Keys.ARROW_DOWN)  # from 120 to 175
        self.enter()
        self.assertEqual(self.element('kritic').get_attribute('aria-expanded'), 'false')
        self.assertEqual(self.text('kritic'), '175')
        self.assertEqual(self.text('body'), '')
        self.enter()
        self.assertEqual(self.text('body'), '42,9')

    def test_arrows_in_the_closed_kpoint_box_choose_the_next_row(self):
        self.open()
        self.type('kritic', '0')
        self.assertFalse(self.enabled('VypBut'))
        self.keys(Keys.ARROW_DOWN)
        self.assertEqual(self.text('kritic'), '70')
        self.assertTrue(self.enabled('VypBut'))

    def test_typed_digits_choose_a_mark(self):
        self.open()
        self.element('druha').click()
        self.keys(Keys.ESCAPE)  # the list's own picker, if it opened
        self.keys('1', '8')
        self.assertEqual(self.text('druha'), '18')
        self.keys(',')
        self.assertEqual(self.text('druha'), '18,5')
        self.enter()
        self.assertEqual(self.text('body'), '88,5')

    def test_the_error_box(self):
        self.open()
        self.enter()
        self.type('kritic', '1e-310')
        self.assertTrue(self.enabled('VypBut'))
        self.enter()
        box = self.element('error-box')
        self.assertTrue(box.is_displayed())
        self.assertEqual(box.get_attribute('role'), 'alertdialog')
        self.assertEqual(self.element('error-title').text, 'Felvora')
        self.assertEqual(self.error_box(), 'Floating point overflow.')
        self.assertEqual(len(box.find_elements(By.TAG_NAME, 'button')), 1)
        self.assertEqual(box.find_element(By.TAG_NAME, 'button').text, 'OK')
        self.assertEqual(len(box.find_elements(By.CSS_SELECTOR, 'svg.icon')), 1)
        self.assertTrue(self.driver.execute_script(
            'return document.getElementById("error-box").matches(":modal")'))
        self.assertEqual(self.focused(), 'error-ok')
        self.keys(Keys.ENTER)
        self.assertFalse(box.is_displayed())
        self.assertEqual(self.focused(), 'kritic')
        self.assertEqual(self.text('body'), '90,0')  # as the failure left it

    def test_settings_across_a_reload(self):
        self.open()
        self.type('delka', '105')
        self.choose('kritic', '116')
        self.driver.refresh()
        self.wait_ready()
        self.assertEqual(self.text('delka'), '105')
        self.assertEqual(self.text('kritic'), '116')
        self.assertEqual(self.text('prvni'), '20')
        self.assertEqual(self.stored_bytes(),
                         b'[nastaven\xed]\r\nlev\xfd okraj okna=150\r\nhorn\xed okraj okna=80\r\n'
                         b'kritick\xfd bod=116\r\nd\xe9lka=105\r\n')

    def test_a_first_run_exports_the_desktops_first_file(self):
        self.open()
        self.assertIsNone(self.stored_bytes())  # no file until the first save
        self.assertEqual(self.exported(), FIRST_RUN_FILE)

    def test_a_windows_edition_file_opens_and_keeps_its_other_sections(self):
        self.open()
        self.import_file(WINDOWS_EDITION)
        self.assertEqual(self.text('kritic'), '116')
        self.assertEqual(self.text('delka'), '98,5')
        self.assertTrue(self.enabled('VypBut'))
        with open(WINDOWS_EDITION, 'rb') as file:
            original = file.read()
        self.assertEqual(self.exported(), original)  # the position too, written back as loaded
        self.type('delka', '99')
        self.hide_and_show()
        self.assertEqual(self.stored_bytes(),
                         b'[Obecn\xe9]\r\njazyk=cs\r\n\r\n[nastaven\xed]\r\n'
                         b'lev\xfd okraj okna=312\r\nhorn\xed okraj okna=-40\r\n'
                         b'kritick\xfd bod=116\r\nd\xe9lka=99\r\n\r\n; poznamka\r\n'
                         b'[Jin\xe9]\r\nd\xe9lka=1\r\n')
        self.assertEqual(self.error_box(), '')

    def test_a_refused_save_is_shown_when_the_page_is_seen_again(self):
        self.open()
        self.driver.execute_script(
            'window.realSetItem = Storage.prototype.setItem;'
            'Storage.prototype.setItem = function () {'
            '  throw new DOMException("full", "QuotaExceededError"); };')
        self.type('delka', '105')
        self.hide_and_show()
        self.assertEqual(self.error_box(), 'Unable to write to Felvora.ini.')
        self.keys(Keys.ENTER)
        self.assertEqual(self.error_box(), '')
        self.assertEqual(self.focused(), 'delka')
        self.assertIsNone(self.stored_bytes())
        self.driver.execute_script('Storage.prototype.setItem = window.realSetItem;')
        self.hide_and_show()
        self.assertEqual(self.error_box(), '')
        self.assertIn(b'd\xe9lka=105\r\n', self.stored_bytes())

    def test_the_separator_follows_the_browsers_language(self):
        self.open()
        self.assertEqual(self.text('prvni'), '20')
        self.choose('druha', '18,5')
        self.driver.execute_cdp_cmd('Network.setUserAgentOverride', {
            'userAgent': self.driver.execute_script('return navigator.userAgent'),
            'acceptLanguage': 'en-US'})
        self.assertEqual(self.driver.execute_script('return navigator.language'), 'en-US')
        # The browser tells a page of a change of its languages' setting with this event.
        self.driver.execute_script('window.dispatchEvent(new Event("languagechange"))')
        self.assertEqual(self.text('druha'), '18.5')
        options = self.driver.execute_script(
            'return Array.from(document.getElementById("treti").options, o => o.text)')
        self.assertEqual(options[:4], ['20', '19.5', '19', '18.5'])
        self.enter()
        self.assertEqual(self.text('body'), '88.5')
        self.type('delka', '100,5')
        self.assertFalse(self.enabled('VypBut'))

    def test_a_new_language_is_taken_up_at_the_next_start(self):
        self.open()  # Czech: the page keeps the comma for its next start
        self.driver.execute_cdp_cmd('Network.setUserAgentOverride', {
            'userAgent': self.driver.execute_script('return navigator.userAgent'),
            'acceptLanguage': 'en-US'})
        self.driver.refresh()
        self.wait_ready()
        WebDriverWait(self.driver, 5).until(lambda driver: driver.execute_script(
            'return document.getElementById("prvni").options[1].text') == '19.5')
        self.assertEqual(self.text('prvni'), '20')
        self.choose('prvni', '19.5')
        self.enter()
        self.assertEqual(self.text('body'), '89.5')

    def test_the_accessibility_tree(self):
        self.open()
        self.enter()
        WebDriverWait(self.driver, 5).until(lambda driver: driver.execute_script(
            'return document.getElementById("said").textContent') == 'Počet bodů : 90,0')
        nodes = self.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']

        def value(node, key):
            return (node.get(key) or {}).get('value')

        named = {}
        for node in nodes:
            if node.get('ignored'):
                continue
            named.setdefault(value(node, 'name'), []).append(value(node, 'role'))
        expected = [
            ('Délka skoku :', 'textbox'), ('Kritický bod můstku:', 'combobox'),
            ('První známka za styl', 'combobox'), ('Druhá známka za styl', 'combobox'),
            ('Třetí známka za styl', 'combobox'), ('Počet bodů :', 'textbox'),
            ('Vypočti', 'button'), ('Střední známky za styl :', 'group'),
        ]
        for name, role in expected:
            self.assertIn(role, named.get(name, []), name)
        # The points are said where they appear: a polite live region that holds them.
        live = [node for node in nodes
                if any(p['name'] == 'live' and p['value']['value'] == 'polite'
                       for p in node.get('properties', []))
                and 'Počet bodů : 90,0' in (value(node, 'name') or '') + ''.join(
                    value(child, 'name') or '' for child in nodes
                    if child.get('parentId') == node['nodeId'])]
        self.assertTrue(live, 'no live region says the points')

    def axe_violations(self):
        with open(AXE, encoding='utf-8') as file:
            self.driver.execute_script(file.read())
        result = self.driver.execute_async_script(
            'var done = arguments[arguments.length - 1];'
            'axe.run(document).then(r => done(r.violations.map('
            '  v => v.id + ": " + v.nodes.map(n => n.target.join(" ")).join(", "))));')
        return result

    def test_axe_finds_no_violation(self):
        self.open()
        self.assertEqual(self.axe_violations(), [], 'at start')
        self.enter()
        self.assertEqual(self.axe_violations(), [], 'with the points')
        self.keys(Keys.TAB, Keys.ALT + Keys.ARROW_DOWN)
        self.assertEqual(self.axe_violations(), [], 'with the K-point list open')
        self.keys(Keys.ESCAPE)
        self.type('kritic', '1e-310')
        self.enter()
        self.assertTrue(self.error_box())
        self.assertEqual(self.axe_violations(), [], 'with the error box')


def step(act, control=None, text='', **expected):
    return (act, control, text, expected)


# What a person does and what must follow: each scenario starts on a first run (no settings).
SCENARIOS = [
    ('the first run: the defaults, and Enter', [
        step('look', button=True, points=''),
        step('look', 'delka', shown='100'), step('look', 'kritic', shown='120'),
        step('look', 'prvni', shown='20'), step('look', 'druha', shown='20'),
        step('look', 'treti', shown='20'),
        step('enter', points='90,0', errorBox='')]),
    ('the road of one event', [
        step('type', 'delka', '105'), step('choose', 'prvni', '19'),
        step('choose', 'druha', '18,5', button=True), step('choose', 'treti', '18'),
        step('enter', points='93,0')]),
    ('a jump to the K-point with full marks', [
        step('type', 'delka', '120'), step('enter', points='120,0')]),
    ('a total of 84,75 rounds up', [
        step('type', 'delka', '100,5'), step('choose', 'prvni', '18'),
        step('choose', 'druha', '18'), step('choose', 'treti', '18'),
        step('enter', points='84,8')]),
    ('a total of 86,25 rounds up', [
        step('type', 'delka', '101,5'), step('choose', 'prvni', '18'),
        step('choose', 'druha', '18'), step('choose', 'treti', '18'),
        step('click', 'VypBut', points='86,3')]),
    ('a jump of 0 m', [
        step('type', 'delka', '0', button=True), step('choose', 'prvni', '18'),
        step('choose', 'druha', '18'), step('choose', 'treti', '18'),
        step('enter', points='-66,0')]),
    ('a small negative total shows no minus sign', [
        step('type', 'delka', '79,99'), step('choose', 'prvni', '0'),
        step('choose', 'druha', '0'), step('choose', 'treti', '0'),
        step('enter', points='0,0')]),
    ('letters disable the button, Enter then does nothing, a number enables it again', [
        step('type', 'delka', 'abc', button=False), step('enter', points=''),
        step('type', 'delka', '105', button=True), step('enter', points='97,5')]),
    ('unusable K-points', [
        step('type', 'kritic', '0', button=False), step('type', 'kritic', '-90', button=False),
        step('type', 'kritic', 'abc', button=False), step('type', 'kritic', '120', button=True)]),
    ('lengths at the edges', [
        step('type', 'delka', '-5', button=False), step('type', 'delka', '-0', button=True),
        step('type', 'delka', '1e999', button=False), step('type', 'delka', '1e300', button=True)]),
    ('choosing 116 runs the check at once', [
        step('type', 'kritic', '0', button=False),
        step('choose', 'kritic', '116', shown='116', button=True)]),
    ('the points stay until the next calculation', [
        step('enter', points='90,0'), step('type', 'delka', '105', points='90,0'),
        step('choose', 'prvni', '10', points='90,0'), step('enter', points='87,5')]),
    ('a sixth character cannot be typed', [
        step('type', 'delka', '123456', shown='12345')]),
    ('characters the settings file cannot hold are typed as "?"', [
        step('type', 'kritic', '1\u20ac\u2603', shown='1\u20ac?', button=False)]),
    ('Shift+Enter is not the default button', [
        step('shiftEnter', points='')]),
    ('an overflow shows the error box and leaves the points', [
        step('enter', points='90,0'), step('type', 'kritic', '1e-310', button=True),
        step('enter', errorBox='Floating point overflow.', points='90,0')]),
]


class AtFullSize(PageCases, unittest.TestCase):
    screen = DESKTOP


class OnAPhone(PageCases, unittest.TestCase):
    screen = PHONE


class Offline(unittest.TestCase):
    """After a first visit the page opens with the server stopped."""

    def test_a_reload_with_no_network(self):
        server = Server()
        self.addCleanup(server.stop)
        browser = Browser(DESKTOP)
        self.addCleanup(browser.quit)
        driver = browser.driver
        driver.get(server.url)
        driver.execute_async_script(
            'navigator.serviceWorker.ready.then(() => arguments[arguments.length - 1]())')
        driver.refresh()  # now under the worker, which has kept the files
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(
            'return navigator.serviceWorker.controller !== null && '
            'document.documentElement.hasAttribute("data-ready")'))
        ActionChains(driver).send_keys('1', '0', '5').perform()
        server.stop()
        with self.assertRaises(OSError):
            socket.create_connection(('127.0.0.1', server.port), timeout=1).close()
        driver.refresh()
        try:
            WebDriverWait(driver, 20).until(lambda d: d.execute_script(
                'return document.documentElement.hasAttribute("data-ready")'))
        except TimeoutException:
            self.fail('the page did not open offline')
        self.assertEqual(driver.execute_script('return document.getElementById("delka").value'),
                         '105')
        ActionChains(driver).send_keys(Keys.ENTER).perform()
        self.assertEqual(driver.execute_script('return document.getElementById("body").value'),
                         '97,5')


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE = os.path.abspath(sys.argv.pop(1))
    SHARED_SCENARIOS = os.path.abspath(sys.argv.pop(1))
    signal.signal(signal.SIGTERM, end_everything)
    unittest.main(verbosity=2)
