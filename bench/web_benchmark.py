#!/usr/bin/python3
"""The web edition's figures, each against its floor (bench/web-benchmark runs this):

1. the bytes of the page's files (those its service worker keeps), gzipped, the web font aside;
2. the time from navigation to a form that takes input in headless Chromium, against a plain page
   of the same fourteen controls with no WebAssembly (the median of RUNS loads each, over http on
   127.0.0.1 with the browser's cache and the service worker bypassed: a first visit's loads);
3. the input check's cost per keystroke in the page (the whole path: the form's event, both texts
   read from the document, the check, the button's state) and of the check alone in WebAssembly,
   against the native build's scoring::check (Google Benchmark's checkKeystroke).

    web_benchmark.py SITE NATIVE_SCORING_BENCH [RUNS]
"""

import gzip
import json
import os
import re
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

BYTES_FLOOR = 80 * 1024  # 80 KB
TIME_FLOOR = 1.2         # the page's time to input, in plain pages' times
KEYSTROKE_FLOOR_US = 1000.0  # a keystroke's check well within one frame
KEYSTROKES = 20000


def page_files(site):
    with open(os.path.join(site, 'sw.js'), encoding='utf-8') as file:
        listed = re.search(r'var files = \[(.*?)\];', file.read(), re.S).group(1)
    names = [name for name in re.findall(r'"([^"]+)"', listed) if name != './']
    return names + ['sw.js']


def gzipped(path):
    with open(path, 'rb') as file:
        return len(gzip.compress(file.read(), 9))


def plain_page(site):
    """index.html with no script and no WebAssembly: the same controls, already filled and taking
    input once parsed."""
    with open(os.path.join(site, 'index.html'), encoding='utf-8') as file:
        html = file.read()
    html = re.sub(r'<script[^>]*>.*?</script>\n?', '', html, flags=re.S)
    html = re.sub(r'<link rel="manifest"[^>]*>\n?', '', html)
    html = html.replace(' inert>', '>').replace(' disabled ', ' ')
    marks = ''.join('<option>%s</option>' % (str(h // 2) + (',5' if h % 2 else ''))
                    for h in range(40, -1, -1))
    html = re.sub(r'(<select [^>]*>)</select>', lambda m: m.group(1) + marks + '</select>', html)
    html = html.replace('id="delka" class="field"', 'id="delka" class="field" value="100"')
    html = html.replace('id="kritic" class="field"', 'id="kritic" class="field" value="120"')
    return html.replace('</body>', '<script>document.getElementById("delka").focus();'
                        'document.documentElement.dataset.ready = "";'
                        'performance.mark("felvora-ready");</script>\n</body>')


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ['--headless', '--disable-gpu', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync', '--lang=cs', '--window-size=800,600',
                     '--user-data-dir=' + profile]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    options.add_experimental_option('prefs', {'intl.accept_languages': 'cs'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Network.enable', {})
    driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
    driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
    return driver


def time_to_input(driver, url):
    driver.get('about:blank')
    driver.get(url)
    WebDriverWait(driver, 20).until(lambda d: d.execute_script(
        'return document.documentElement.hasAttribute("data-ready")'))
    return driver.execute_script(
        'return performance.getEntriesByName("felvora-ready")[0].startTime')


def native_check_ns(scoring_bench):
    output = subprocess.run(
        [scoring_bench, '--benchmark_filter=^checkKeystroke$', '--benchmark_format=json',
         '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true'],
        check=True, capture_output=True, text=True).stdout
    for run in json.loads(output)['benchmarks']:
        if run.get('aggregate_name') == 'median':
            return run['real_time'] * {'ns': 1, 'us': 1e3, 'ms': 1e6}[run['time_unit']]
    raise RuntimeError('no median in the native benchmark')


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    # Ended from outside, it still ends its server and browser (the finally below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    site, scoring_bench = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15

    # 1. Bytes.
    total = 0
    print('The page\'s files, gzipped (-9):')
    for name in page_files(site):
        size = gzipped(os.path.join(site, name))
        font = name.startswith('FreeSans')
        print('  %-28s %7d bytes%s' % (name, size, '  (the font, aside)' if font else ''))
        if not font:
            total += size
    print('all but the font: %.1f KB (floor %d KB): %s' % (
        total / 1024, BYTES_FLOOR // 1024, 'within' if total <= BYTES_FLOOR else 'OVER'))

    # A copy of the site with the plain page beside it, served on 127.0.0.1.
    served = tempfile.mkdtemp(prefix='felvora-bench-site-')
    profile = tempfile.mkdtemp(prefix='felvora-bench-chromium-')
    shutil.copytree(site, served, dirs_exist_ok=True)
    with open(os.path.join(served, 'plain.html'), 'w', encoding='utf-8') as file:
        file.write(plain_page(site))
    port = free_port()
    server = subprocess.Popen(['/usr/bin/python3', '-m', 'http.server', '--bind', '127.0.0.1',
                               str(port), '--directory', served],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    driver = None
    try:
        for _ in range(100):
            try:
                socket.create_connection(('127.0.0.1', port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.05)
        base = 'http://127.0.0.1:%d/' % port
        driver = browser(profile)

        # 2. Time to input, the two pages taking turns.
        time_to_input(driver, base)  # the first load of each warms the browser itself
        time_to_input(driver, base + 'plain.html')
        page, plain = [], []
        for _ in range(runs):
            page.append(time_to_input(driver, base))
            plain.append(time_to_input(driver, base + 'plain.html'))
        page_ms, plain_ms = statistics.median(page), statistics.median(plain)
        ratio = page_ms / plain_ms
        print('Navigation to a form that takes input, median of %d loads:' % runs)
        print('  the page %.1f ms, the plain page of the same controls %.1f ms' % (
            page_ms, plain_ms))
        print('  %.2f x the plain page (floor %.1f x): %s' % (
            ratio, TIME_FLOOR, 'within' if ratio <= TIME_FLOOR else 'OVER'))

        # 3. The check per keystroke.
        time_to_input(driver, base)
        keystroke_ms = driver.execute_script(
            'var start = performance.now();'
            'for (var i = 0; i < arguments[0]; i++) _felvora_edited(1);'  # delka
            'return performance.now() - start;', KEYSTROKES)
        check_ms = driver.execute_script('return _felvora_check_cost(arguments[0])', KEYSTROKES)
    finally:
        if driver:
            driver.quit()
        os.kill(server.pid, 15)
        server.wait()
        shutil.rmtree(served, ignore_errors=True)
        shutil.rmtree(profile, ignore_errors=True)
    keystroke_us = keystroke_ms * 1000 / KEYSTROKES
    check_ns = check_ms * 1e6 / KEYSTROKES
    native_ns = native_check_ns(scoring_bench)
    print('The input check per keystroke (%d keystrokes):' % KEYSTROKES)
    print('  in the page, the whole keystroke: %.2f us (floor %.0f us): %s' % (
        keystroke_us, KEYSTROKE_FLOOR_US,
        'within' if keystroke_us <= KEYSTROKE_FLOOR_US else 'OVER'))
    print('  the check alone in WebAssembly: %.0f ns; native scoring::check: %.0f ns (%.1f x)' % (
        check_ns, native_ns, check_ns / native_ns))
    print('  the whole keystroke in the page: %.1f x the native check' % (
        keystroke_us * 1000 / native_ns))


if __name__ == '__main__':
    main()
