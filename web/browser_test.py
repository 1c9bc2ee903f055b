#!/usr/bin/env python3
"""Plays the browser build in headless Chromium, or measures it.

  browser_test.py FOLDER            the test: both games picked and played by taps, checked on screenshots;
                                    then offline play and an update of the site
  browser_test.py FOLDER --bench    sizes, load time to the first frame, frame time, and the browser's
                                    processor time with no input (chooser, title, play)

FOLDER is the static site (scripts/web-build.sh's last line: index.html, lugaw.js, lugaw.wasm,
lugaw.data, sw.js, ...). The test serves a copy of it from a path below the root of a plain static
server, as a host would.
"""

import argparse
import functools
import http.server
import gzip
import json
import re
import os
import shutil
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cdp  # noqa: E402
import make_site  # noqa: E402
import serve  # noqa: E402

SCREEN_W, SCREEN_H = 540, 960
# Where things are on the game's 540 x 960 screen.
CHOOSE_PORRIDGE = (270, 420)
CHOOSE_VOTER = (270, 570)
PORRIDGE_START = (270, 650)
VOTER_START = (270, 610)
PAPER_BOWL_SOURCE = (75, 740)
BOWL_SPOT = (230, 605)
VOTER_SCORE_PLATE = (97, 62)
COUNTDOWN_SECONDS = 4.4
# The first-play hint covers the whole screen: a tap anywhere puts it away.
HINT_TAP = (270, 480)


class Page:
    def __init__(self, browser, url):
        self.browser, self.url = browser, url

    def load(self, reload=False, ignore_cache=True):
        started = time.time()
        # The marker goes with the old page, so that the wait is for the new one.
        self.browser.evaluate("window.lugawLeaving = true")
        if reload:
            self.browser.reload(ignore_cache)
        else:
            self.browser.navigate(self.url)
        self.browser.wait_for("!window.lugawLeaving && window.lugawPage &&"
                              " (window.lugawPage.firstFrameAt || window.lugawPage.failed)",
                              timeout=60, what="the game's first frame")
        failed = self.browser.evaluate("window.lugawPage.failed")
        if failed:
            raise AssertionError(f"the game did not start: {failed}")
        return time.time() - started

    def box(self):
        return self.browser.evaluate(
            "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")

    def to_page(self, point):
        left, top, width, height = self.box()
        return left + point[0] * width / SCREEN_W, top + point[1] * height / SCREEN_H

    def click(self, point):
        self.browser.click(*self.to_page(point))

    def tap(self, point):
        self.browser.tap(*self.to_page(point))

    def frames(self):
        return self.browser.evaluate("Module._lugaw_web_frames()")

    def wait_frames(self, count):
        target = self.frames() + count
        self.browser.wait_for(f"Module._lugaw_web_frames() >= {target}", timeout=20, what=f"{count} frames")

    def region(self, centre, half_w, half_h):
        """A screenshot of the screen's area around a point (in game pixels)."""
        left, top, width, height = self.box()
        sx, sy = width / SCREEN_W, height / SCREEN_H
        clip = {"x": left + (centre[0] - half_w) * sx, "y": top + (centre[1] - half_h) * sy,
                "width": 2 * half_w * sx, "height": 2 * half_h * sy}
        return self.browser.screenshot(clip)

    def whole(self):
        return self.region((SCREEN_W / 2, SCREEN_H / 2), SCREEN_W / 2, SCREEN_H / 2)

    def save_screenshot(self, folder, name):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(self.browser.screenshot_png())


def check(condition, message):
    if not condition:
        raise AssertionError(message)
    print(f"  ok: {message}")


def changed(before, after, at_least, what):
    share = before.difference(after)
    check(share >= at_least, f"{what} (changed {share:.1%} of the area, needs {at_least:.0%})")


def check_layout(page):
    browser = page.browser
    crisp = browser.evaluate(
        "(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
        " return [c.width, c.height, r.width, r.height, devicePixelRatio]; })()")
    width, height, css_w, css_h, ratio = crisp
    check(abs(width - css_w * ratio) <= 2 and abs(height - css_h * ratio) <= 2,
          f"the canvas has a pixel per screen pixel ({width}x{height} for {css_w:.0f}x{css_h:.0f} at {ratio}x)")
    page_w, page_h = browser.evaluate("[innerWidth, innerHeight]")
    check(abs(css_w - page_w) <= 1 and abs(css_h - page_h) <= 1, f"the canvas fills the page ({css_w:.0f}x{css_h:.0f})")
    # Landscape: the game's 9:16 picture stands whole between bars that show the scene's own backdrop
    # (the chooser's cream here), not black; a portrait phone is filled again afterwards.
    browser.set_viewport(800, 500, 1.0, mobile=False)
    browser.wait_for("document.getElementById('canvas').width == 800 && document.getElementById('canvas').height == 500",
                     what="the canvas to follow the landscape size")
    page.wait_frames(5)
    bar = browser.screenshot({"x": 20, "y": 200, "width": 40, "height": 100})
    darkest = min(sum(bar.pixel(x, y)) for y in range(bar.height) for x in range(bar.width))
    check(darkest > 300, f"in landscape the bar beside the game shows the chooser's backdrop (darkest {darkest})")
    browser.set_viewport(360, 640, 2.0)
    browser.wait_for("document.getElementById('canvas').width >= 700 && document.getElementById('canvas').height >= 1270",
                     what="the canvas to follow the new size")
    page.wait_frames(5)


def dismiss_hint(page, game):
    before = page.whole()
    page.click(HINT_TAP)
    page.wait_frames(5)
    changed(before, page.whole(), 0.05, f"a tap puts the {game} game's first-play hint away")


def play_porridge(page, out):
    print("Porridge:")
    chooser = page.whole()
    check(chooser.colours() > 4, "the chooser shows something")
    audio = "Module.lugawAudioContexts.map(c => c.state)"
    check("running" not in page.browser.evaluate(audio), "no sound before the first tap")
    page.click(CHOOSE_PORRIDGE)
    page.wait_frames(5)
    page.browser.wait_for(f"{audio}.length > 0 && {audio}.every(s => s == 'running')", timeout=5,
                          what="the sound to start on the first click")
    title = page.whole()
    changed(chooser, title, 0.05, "clicking the porridge card leaves the chooser")
    dismiss_hint(page, "porridge")
    page.click(PORRIDGE_START)
    time.sleep(COUNTDOWN_SECONDS)
    page.wait_frames(2)
    bowl_before = page.region(BOWL_SPOT, 90, 60)
    page.tap(PAPER_BOWL_SOURCE)
    page.wait_frames(5)
    bowl_after = page.region(BOWL_SPOT, 90, 60)
    page.save_screenshot(out, "web-porridge.png")
    changed(bowl_before, bowl_after, 0.05, "a tap on the paper-bowl source puts a bowl on the counter")


def play_voter(page, out):
    print("Voter:")
    page.click(CHOOSE_VOTER)
    page.wait_frames(5)
    dismiss_hint(page, "voter")
    page.click(VOTER_START)
    time.sleep(COUNTDOWN_SECONDS)
    page.wait_frames(2)
    score_before = page.region(VOTER_SCORE_PLATE, 80, 40)
    # The crowd is random: taps over the whole field reach some voter who is won over at once.
    for y in range(180, 930, 110):
        for x in range(60, 540, 110):
            page.tap((x, y))
    page.wait_frames(5)
    score_after = page.region(VOTER_SCORE_PLATE, 80, 40)
    page.save_screenshot(out, "web-voter.png")
    changed(score_before, score_after, 0.03, "taps on the voters raise the score")


def hide_and_show(page):
    """A hidden tab runs no frames and plays no sound; shown again, both go on."""
    browser = page.browser

    def visibility(state):
        browser.evaluate(f"Object.defineProperty(document, 'visibilityState', {{value: '{state}', configurable: true}});"
                         " document.dispatchEvent(new Event('visibilitychange'))")

    visibility("hidden")
    time.sleep(0.1)
    frames = page.frames()
    time.sleep(0.5)
    check(page.frames() == frames, "no frames run while the tab is hidden")
    browser.wait_for("Module.lugawAudioContexts.every(c => c.state != 'running')", timeout=5,
                     what="the sound to stop while hidden")
    visibility("visible")
    page.wait_frames(5)
    print("  ok: frames run again once the tab is shown")


def save_folder(page):
    return page.browser.evaluate(
        "(() => { try { return FS.readdir('/save').filter(n => n[0] != '.').map(n => [n, FS.stat('/save/' + n).size]); }"
        " catch (e) { return null; } })()")


def flush_save(page):
    # As when the tab is hidden: the log is written and the folder stored in IndexedDB.
    page.browser.evaluate(
        "new Promise(done => { Module._lugaw_web_pause(1); Module.lugawSync(() => { Module._lugaw_web_pause(0); done(true); }); })",
        await_promise=True)


def screenshot_key(page, downloads):
    """F12 saves a screenshot into the save folder and offers it as a download."""
    page.browser.key("F12", "F12", 123)
    page.wait_frames(3)
    deadline = time.time() + 10
    while time.time() < deadline and not [n for n in os.listdir(downloads) if n.endswith(".png")]:
        time.sleep(0.1)
    got = [n for n in os.listdir(downloads) if n.endswith(".png")]
    check(len(got) == 1, f"F12 downloads a screenshot ({got})")
    saved = [name for name, size in save_folder(page) or [] if name.endswith(".png") and size > 0]
    check(saved == got, f"the screenshot is in the save folder too ({saved})")
    return got[0]


STORED = ("new Promise(done => { const r = indexedDB.open('lugaw-save'); r.onsuccess = () => {"
          " const all = {}; const c = r.result.transaction('files').objectStore('files').openCursor();"
          " c.onsuccess = () => { const at = c.result; if (!at) { r.result.close(); done(all); return; }"
          " all[at.key] = new TextDecoder().decode(at.value.data); at.continue(); }; }; })")


def board(*plays):
    return "LugawScores 1\n" + "".join(f"Voter\t{score}\t{number}\t2026-01-01\t{name}\n"
                                      for name, score, number in plays)


def two_tabs(browser, site):
    """Two tabs of the game share the browser's storage: neither removes what the other stored, and a
    board stored by one is read again, and merged, by the other before it saves."""
    print("Two tabs:")
    first = browser.open_tab(site.url)
    second = browser.open_tab(site.url)
    try:
        for tab in (first, second):
            tab.wait_for("!!(window.Module && Module.lugawChannel && Module._lugaw_web_frames)", timeout=60,
                         what="the game to start in a tab")
        # The first tab's play of Ann is in its table but not yet stored when the second stores Bob's.
        first.evaluate(f"FS.writeFile('/save/Scores.txt', {board(('Ann', 3, 1))!r});"
                       " Module.ccall('lugaw_web_file_arrived', null, ['string'], ['Scores.txt'])")
        second.evaluate(f"FS.writeFile('/save/Scores.txt', {board(('Bob', 5, 1))!r})")
        second.evaluate("new Promise(done => Module.lugawSync(() => done(true)))", await_promise=True)
        first.wait_for("(() => { try { const t = new TextDecoder().decode(FS.readFile('/save/Scores.txt'));"
                       " return t.includes('Bob') && t.includes('Ann'); } catch (e) { return false; } })()",
                       timeout=20, what="the first tab to read the stored board again and merge its play")
        deadline = time.time() + 20
        while time.time() < deadline:
            stored = browser.evaluate(STORED, await_promise=True).get("Scores.txt", "")
            if "Ann" in stored and "Bob" in stored:
                break
            time.sleep(0.2)
        check("Ann" in stored and "Bob" in stored, "the merged board is stored")
        second.wait_for("new TextDecoder().decode(FS.readFile('/save/Scores.txt')).includes('Ann')", timeout=20,
                        what="the second tab to read the merged board")
        print("  ok: a play of each tab is on the stored board")
        # A picture stored by one tab stays when the other, which never heard of it, stores its folder.
        second.evaluate("Module.lugawChannel.close(); Module.lugawChannel = null")
        first.evaluate("FS.writeFile('/save/Shot-first.png', 'picture')")
        first.evaluate("new Promise(done => Module.lugawSync(() => done(true)))", await_promise=True)
        second.evaluate("FS.writeFile('/save/LugawLog.txt', 'the second tab was here')")
        second.evaluate("new Promise(done => Module.lugawSync(() => done(true)))", await_promise=True)
        stored = browser.evaluate(STORED, await_promise=True)
        check("Shot-first.png" in stored and "Ann" in stored.get("Scores.txt", ""),
              f"a tab stores only what it changed ({sorted(stored)})")
    finally:
        for tab in (first, second):
            tab.call("Page.close")
            tab.close()


def check_site(folder):
    """What a static host needs of the folder: relative addresses only, precompressed copies that hold the same."""
    print("Site:")
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
        page = f.read()
    addresses = re.findall(r"""(?:src|href)\s*=\s*["']([^"']+)["']""", page)
    addresses += re.findall(r"""register\(['"]([^'"]+)['"]""", page)
    absolute = [a for a in addresses if a.startswith("/") or "://" in a]
    check(addresses and not absolute, f"the page's addresses are all relative ({', '.join(sorted(set(addresses)))})")
    for name in ("lugaw.wasm", "lugaw.js", "lugaw.data"):
        with open(os.path.join(folder, name), "rb") as f:
            plain = f.read()
        with gzip.open(os.path.join(folder, name + ".gz")) as f:
            check(f.read() == plain, f"{name}.gz holds {name}")
        check(os.path.getsize(os.path.join(folder, name + ".br")) < len(plain), f"{name}.br is beside it")
    with open(os.path.join(folder, "manifest.webmanifest"), encoding="utf-8") as f:
        manifest = json.load(f)
    sizes = sorted(icon["sizes"] for icon in manifest["icons"])
    check(manifest["display"] == "standalone" and manifest["orientation"] == "portrait" and
          manifest["start_url"] == "./" and sizes == ["192x192", "512x512"] and
          all(os.path.isfile(os.path.join(folder, icon["src"])) for icon in manifest["icons"]),
          f"the manifest: standalone, portrait, relative start, icons {', '.join(sizes)} in the folder")


def worker_state(page):
    return page.browser.evaluate(
        "(() => { const c = navigator.serviceWorker.controller;"
        " return {controller: c ? c.scriptURL : null, worker: window.lugawPage.worker}; })()")


def scope_caches(page, base):
    names = page.browser.evaluate("caches.keys()", await_promise=True)
    return [name for name in names if name.startswith(f"lugaw {base} ")]


def play_porridge_again(page, what):
    """A short porridge play on a page whose save folder knows the game: no first-play hint."""
    chooser = page.whole()
    page.click(CHOOSE_PORRIDGE)
    page.wait_frames(5)
    changed(chooser, page.whole(), 0.05, f"{what}: clicking the porridge card leaves the chooser")
    page.click(PORRIDGE_START)
    time.sleep(COUNTDOWN_SECONDS)
    page.wait_frames(2)
    bowl_before = page.region(BOWL_SPOT, 90, 60)
    page.tap(PAPER_BOWL_SOURCE)
    page.wait_frames(5)
    changed(bowl_before, page.region(BOWL_SPOT, 90, 60), 0.05,
            f"{what}: a tap on the paper-bowl source puts a bowl on the counter")


SCRIPTS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "scripts")


def run_script(browser, text, expect_code=0):
    """window.lugaw.runScript on the page: its exit code and output, as the desktop gives them."""
    result = browser.evaluate(f"window.lugaw.runScript({json.dumps(text)})", await_promise=True)
    if expect_code is not None and result["exitCode"] != expect_code:
        raise AssertionError(f"the script {text.splitlines()[0]!r}... exited {result['exitCode']}: {result['errors']}")
    return result


def dump(browser):
    lines = run_script(browser, "dump")["output"].splitlines()
    return json.loads(lines[-1])


class Touch:
    """Real touches at the places a script's dump gives (the game's screen pixels, origin top left)."""

    def __init__(self, browser):
        self.browser = browser

    def where(self, name):
        found = [o for o in dump(self.browser)["objects"] if o["name"] == name]
        if not found:
            raise AssertionError(f"nothing named {name} is on the screen")
        return found[-1]["screen"]

    def tap(self, name):
        x, y = self.where(name)
        left, top, css_w, css_h, width, height = self.browser.evaluate(
            "(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height, c.width, c.height]; })()")
        self.browser.tap(left + x * css_w / width, top + y * css_h / height)
        target = self.browser.evaluate("Module._lugaw_web_frames()") + 4
        self.browser.wait_for(f"Module._lugaw_web_frames() >= {target}", timeout=20, what="frames after a touch")

    def expect(self, line, what):
        result = run_script(self.browser, line, expect_code=None)
        check(result["exitCode"] == 0, f"{what} ({result['errors'].strip() or line})")


def check_scripts(site):
    """Scripts in the page: the stored digests of the full plays come out as on the desktop."""
    print("Scripts:")
    for game, name in (("porridge", "full_play"), ("voter", "end_and_play_again")):
        # A new profile each time: a new player's empty save folder, as the desktop's test has.
        browser = cdp.Browser(SCREEN_W, SCREEN_H, 1.0)
        try:
            browser.set_viewport(SCREEN_W, SCREEN_H, 1.0, mobile=False)
            page = Page(browser, f"{site.url}?game={game}&seed=1")
            page.load()
            with open(os.path.join(SCRIPTS, game, f"{name}.txt"), encoding="utf-8") as f:
                text = f.read()
            started = time.time()
            result = run_script(browser, text, expect_code=None)
            digest = re.search(r"^digest (\w+)", text, re.M).group(1)
            check(result["exitCode"] == 0 and not result["errors"],
                  f"{game}/{name}.txt plays in the page to the desktop's digest {digest} in {time.time() - started:.1f} s"
                  f" ({result['errors'].strip() or 'exit 0'})")
            if game == "voter":
                bad = run_script(browser, "dump\nframes many", expect_code=None)
                check(bad["exitCode"] == 2 and "script:2: frames" in bad["errors"] and not bad["output"],
                      f"a malformed script exits 2 before it runs ({bad['errors'].strip()})")
                failed = run_script(browser, "expect ScoreLabel text 99\ndump", expect_code=None)
                check(failed["exitCode"] == 1 and "script:1: expected text of 'ScoreLabel'" in failed["errors"],
                      f"a failed expectation exits 1 and stops there ({failed['errors'].strip()})")
        finally:
            browser.close()


def play_phone(site):
    """A phone: 412 x 915 at 2.625, touch only, every screen left by touch, a name typed as its keyboard types."""
    print("Phone:")
    browser = cdp.Browser(412, 915, 2.625)
    try:
        page = Page(browser, site.url)
        page.load()
        touch = Touch(browser)
        touch.expect("expect QuitGameButton active false", "the page's chooser shows no Quit")
        touch.tap("Choose.Porridge")
        touch.expect("expect TitleScreen active true", "a touch on the porridge card opens its game")
        touch.tap("FirstPlayHint")
        touch.tap("StartButton")
        touch.tap("PauseButton")
        touch.expect("expect PauseMenu active true", "Start, then the pause button, shows the pause menu")
        # The menu pops in, and a button still moving in takes no touch: let it settle first, as a player's
        # finger would, whatever the page's frame rate on a busy machine.
        run_script(browser, "frames 30")
        touch.tap("QuitButton")
        touch.expect("expect Chooser active true", '"Quit to menu" leads back to the chooser')
        touch.tap("Choose.Voter")
        touch.tap("FirstPlayHint")
        touch.tap("StartButton")
        # The round's time passes by script; the play itself is touched.
        run_script(browser, "wait 4.2")
        voters = [o["name"] for o in dump(browser)["objects"] if o["name"].endswith("Voter")]
        check(voters, f"the crowd stands ({len(voters)} voters)")
        # A play that scores nothing asks no name: win a few voters over (a troll takes five taps, and a
        # pink one is won already).
        for voter in voters[:4]:
            for _ in range(5):
                touch.tap(voter)
        score = [o.get("text") for o in dump(browser)["objects"] if o["name"] == "ScoreLabel"]
        check(score and score[-1] != "0", f"touched voters are won over (score {score[-1] if score else None})")
        run_script(browser, "wait 30.3\nexpect EndScreen active true")
        check(browser.evaluate("document.getElementById('lugaw-text').style.display") == "block",
              "a text input waits over the name field, for the phone's keyboard")
        touch.tap("NameField")
        check(browser.evaluate("document.activeElement && document.activeElement.id") == "lugaw-text",
              "a touch on the name field lands on that text input and focuses it (the phone's keyboard opens)")
        touch.expect("expect NameField text |", "the field has the focus too")
        # As a phone's keyboard sends text: composed, then committed (corrected), then a desktop key.
        try:
            browser.call("Input.imeSetComposition", text="Mar", selectionStart=3, selectionEnd=3)
            page.wait_frames(2)
        except cdp.DevToolsError as e:
            print(f"  (no composition in this Chromium: {e})")
        browser.call("Input.insertText", text="María")
        browser.call("Input.dispatchKeyEvent", type="keyDown", key="!", code="Digit1", text="!",
                     windowsVirtualKeyCode=49)
        browser.call("Input.dispatchKeyEvent", type="keyUp", key="!", code="Digit1", windowsVirtualKeyCode=49)
        page.wait_frames(3)
        touch.expect("expect NameField text María!|", "the field shows what the phone's keyboard typed")
        browser.call("Input.dispatchKeyEvent", type="keyDown", key="Enter", code="Enter", windowsVirtualKeyCode=13)
        browser.call("Input.dispatchKeyEvent", type="keyUp", key="Enter", code="Enter", windowsVirtualKeyCode=13)
        page.wait_frames(5)
        texts = [o.get("text") for o in dump(browser)["objects"]]
        check("María!" in texts and browser.evaluate("document.activeElement.id") != "lugaw-text",
              "Enter (the keyboard's Done) ends the edit: the score is saved under that name, the text input lets go")
        touch.tap("HomeButton")
        touch.expect("expect Chooser active true", "the end screen's Menu button leads back to the chooser")
    finally:
        browser.close()


def run_test(site, out):
    browser = cdp.Browser()
    downloads = tempfile.mkdtemp(prefix="lugaw-downloads-")
    try:
        browser.call("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        page = Page(browser, site.url)
        page.load()
        check(page.browser.evaluate("location.pathname") == site.path, f"the page loads from {site.path}")
        check_layout(page)
        play_porridge(page, out)
        hide_and_show(page)
        name = screenshot_key(page, downloads)
        flush_save(page)
        # The first visit installs the service worker, which takes the page over once it holds the site.
        browser.wait_for("navigator.serviceWorker.controller !== null", timeout=60,
                         what="the service worker to control the page")
        page.load(reload=True, ignore_cache=False)
        after = [n for n, size in save_folder(page) or [] if size > 0]
        check(name in after, f"the save folder survives a reload ({after})")
        state = worker_state(page)
        check(state["controller"] == site.url + "sw.js",
              f"after a reload the service worker controls the page ({state['controller']})")
        errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
        check(not errors, f"the browser would install the page as an app ({errors or 'no errors'})")
        play_voter(page, out)
        two_tabs(browser, site)

        print("Offline:")
        site.stop()
        browser.set_offline(True)
        page.load(reload=True, ignore_cache=False)
        print("  ok: the page loads with the network off and the server gone")
        play_porridge_again(page, "offline")
        browser.set_offline(False)

        print("Update:")
        old_version = page.browser.evaluate("window.lugawPage.version")
        new_version = old_version + "-next"
        new_build = site.publish_new_build(new_version)
        site.start()
        page.load(reload=True, ignore_cache=False)
        check(page.browser.evaluate("window.lugawPage.version") == old_version,
              "the first load after a new build is still the old build, whole")
        browser.wait_for("window.lugawPage.worker.updated > 0", timeout=60,
                         what="the new build's service worker to take over")
        page.load(reload=True, ignore_cache=False)
        check(page.browser.evaluate("window.lugawPage.version") == new_version,
              f"the next load is the new build ({new_version})")
        caches = scope_caches(page, site.url)
        check(caches == [f"lugaw {site.url} {new_build}"], f"only the new build is kept ({caches})")
        play_porridge_again(page, "new build")
    finally:
        browser.close()
        shutil.rmtree(downloads, ignore_errors=True)


class Host:
    """A plain static server (no headers of its own) serving a copy of the site at /games/lugaw/."""

    def __init__(self, folder):
        self.root = tempfile.mkdtemp(prefix="lugaw-host-")
        self.path = "/games/lugaw/"
        self.folder = os.path.join(self.root, "games", "lugaw")
        shutil.copytree(folder, self.folder)
        self.port = 0
        self.server = None
        self.start()
        self.url = f"http://127.0.0.1:{self.port}{self.path}"

    def start(self):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, format, *args):
                pass

        handler = functools.partial(Quiet, directory=self.root)
        # The same port again after a stop: the service worker belongs to the origin.
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def publish_new_build(self, version):
        """A new build on the host: another page (its version changed) and its service worker."""
        index = os.path.join(self.folder, "index.html")
        with open(index, encoding="utf-8") as f:
            page = f.read()
        page = page.replace('name="lugaw-version" content="', 'name="lugaw-version" content="' + version + '" data-was="')
        with open(index, "w", encoding="utf-8") as f:
            f.write(page)
        return make_site.write_service_worker(self.folder)

    def close(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)


def measure_cpu(browser, seconds):
    """The browser's share of a core (all its processes, and its GPU process alone) and the frames run and
    drawn per second, over the next few seconds of the page as it is."""
    sample = "[Module._lugaw_web_frames(), Module._lugaw_web_drawn_frames()]"
    used0, (frames0, drawn0), t0 = browser.cpu_seconds(), browser.evaluate(sample), time.time()
    time.sleep(seconds)
    used1, (frames1, drawn1), t1 = browser.cpu_seconds(), browser.evaluate(sample), time.time()
    elapsed = t1 - t0
    def share(kinds):
        return 100 * sum(used1.get(k, 0) - used0.get(k, 0) for k in kinds) / elapsed
    return share(used1), share(["gpu-process"]), (frames1 - frames0) / elapsed, (drawn1 - drawn0) / elapsed


def run_bench(url, folder, runs, cpu_seconds):
    sizes = {name: os.path.getsize(os.path.join(folder, name)) for name in ("lugaw.wasm", "lugaw.js", "lugaw.data")}
    for name, size in sizes.items():
        print(f"{name:12s} {size / 1024:8.0f} KiB")
    loads, phases, intervals, steps = [], [], [], []
    cpu = {"chooser": [], "porridge title": [], "porridge play": []}
    for _ in range(runs):
        browser = cdp.Browser()
        try:
            page = Page(browser, url)
            page.load()
            # Milliseconds from the start of the navigation to the game's first frame on screen.
            loads.append(browser.evaluate("window.lugawPage.firstFrameAt"))
            # Where that time goes: until the program starts the game (the files downloaded, the program
            # compiled, the save folder read), the game's start, and from there to the first frame.
            phase = browser.evaluate("(p => p.startBegan ? [p.startBegan, p.startEnded - p.startBegan,"
                                     " p.firstFrameAt - p.startEnded] : null)(window.lugawPage)")
            if phase:  # a build that notes when its start began and ended
                phases.append(phase)
            # The browser's processor time with no input: the chooser, a title once its hint is put away,
            # a play after its countdown; first the idle frames draw the pictures the chooser did not show.
            time.sleep(6)
            cpu["chooser"].append(measure_cpu(browser, cpu_seconds))
            page.click(CHOOSE_PORRIDGE)
            page.wait_frames(5)
            page.click(HINT_TAP)
            time.sleep(1)
            cpu["porridge title"].append(measure_cpu(browser, cpu_seconds))
            page.click(PORRIDGE_START)
            time.sleep(COUNTDOWN_SECONDS)
            # Frame time while a game plays: the porridge game's counter after its countdown.
            sample = "[Module._lugaw_web_frames(), performance.now(), Module._lugaw_web_step_milliseconds()]"
            count0, t0, step0 = browser.evaluate(sample)
            cpu["porridge play"].append(measure_cpu(browser, cpu_seconds))
            count1, t1, step1 = browser.evaluate(sample)
            n = max(count1 - count0, 1)
            intervals.append((t1 - t0) / n)
            steps.append((step1 - step0) / n)
        finally:
            browser.close()

    def spread(values, digits, unit=""):
        values = sorted(values)
        return (f"{values[len(values) // 2]:.{digits}f}{unit} "
                f"({values[0]:.{digits}f}-{values[-1]:.{digits}f}{unit})")

    print(f"medians of {runs} runs (range):")
    print(f"load to first frame: {spread(loads, 0, ' ms')}")
    if phases:
        before, start, after = (list(column) for column in zip(*phases))
        print(f"  of which until the game's start {spread(before, 0, ' ms')}, the start {spread(start, 0, ' ms')},"
              f" from there to the first frame {spread(after, 0, ' ms')}")
    print(f"frame time while playing (inside the frame): {spread(steps, 2, ' ms')}")
    print(f"frame interval (paced by the browser): {spread(intervals, 2, ' ms')}")
    for what, figures in cpu.items():
        total, gpu, ran, drawn = (list(column) for column in zip(*figures))
        print(f"{what}, no input, {cpu_seconds:g} s: browser {spread(total, 1, '%')} of a core, its GPU process"
              f" {spread(gpu, 1, '%')}; frames run {spread(ran, 1)}/s, drawn {spread(drawn, 1)}/s")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--bench", action="store_true")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cpu-seconds", type=float, default=10, help="how long each processor-time figure is taken over")
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    for name in ("index.html", "lugaw.js", "lugaw.wasm", "lugaw.data", "sw.js", "manifest.webmanifest"):
        if not os.path.isfile(os.path.join(folder, name)):
            sys.exit(f"browser_test.py: {folder} holds no {name}; build with scripts/web-build.sh first")
    try:
        if args.bench:
            server = serve.make_server(folder, 0, quiet=True)
            threading.Thread(target=server.serve_forever, daemon=True).start()
            try:
                run_bench(f"http://127.0.0.1:{server.server_address[1]}/index.html", folder, args.runs,
                          args.cpu_seconds)
            finally:
                server.shutdown()
        else:
            check_site(folder)
            host = Host(folder)
            try:
                # The screenshots go beside the site, not into it.
                run_test(host, os.path.dirname(folder))
                play_phone(host)
                check_scripts(host)
            finally:
                host.close()
            print("The browser test passed.")
    except (AssertionError, cdp.DevToolsError) as e:
        sys.exit(f"browser test failed: {e}")


if __name__ == "__main__":
    main()
