"""A small client of Chromium's DevTools protocol over its WebSocket, in the standard library only.

Starts headless Chromium with an empty profile, attaches to its page, and offers what the browser
tests and the benchmark need: navigation, script evaluation, mouse, touch and key events, and
screenshots decoded into pixels.
"""

import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.request
import zlib


class DevToolsError(RuntimeError):
    pass


class WebSocket:
    """A client WebSocket: text frames out (masked), text frames in, pings answered."""

    def __init__(self, url, timeout=30):
        if not url.startswith("ws://"):
            raise DevToolsError(f"not a ws:// address: {url}")
        rest = url[len("ws://"):]
        hostport, _, path = rest.partition("/")
        host, _, port = hostport.partition(":")
        self.sock = socket.create_connection((host, int(port or 80)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        self.buffer = b""
        head = self._read_until(b"\r\n\r\n")
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise DevToolsError("the WebSocket handshake was refused: " + head.split(b"\r\n", 1)[0].decode())

    def _read_until(self, marker):
        while marker not in self.buffer:
            self._fill()
        head, _, self.buffer = self.buffer.partition(marker)
        return head

    def _fill(self):
        chunk = self.sock.recv(1 << 16)
        if not chunk:
            raise DevToolsError("the browser closed its DevTools connection")
        self.buffer += chunk

    def _read(self, n):
        while len(self.buffer) < n:
            self._fill()
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def _send_frame(self, opcode, payload):
        header = bytes([0x80 | opcode])
        n = len(payload)
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def send(self, text):
        self._send_frame(0x1, text.encode())

    def receive(self):
        message = b""
        while True:
            b0, b1 = self._read(2)
            opcode, n = b0 & 0x0F, b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            mask = self._read(4) if b1 & 0x80 else None
            payload = self._read(n)
            if mask:
                payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
            if opcode == 0x8:
                raise DevToolsError("the browser closed its DevTools connection")
            if opcode == 0x9:
                self._send_frame(0xA, payload)
                continue
            if opcode in (0x0, 0x1, 0x2):
                message += payload
                if b0 & 0x80:
                    return message.decode()

    def close(self):
        try:
            self._send_frame(0x8, b"")
        except OSError:
            pass
        self.sock.close()


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise DevToolsError("no Chromium found: install Debian's chromium package")


class Browser:
    """Headless Chromium with one page, driven over the DevTools protocol."""

    def __init__(self, width=360, height=640, scale=2.0):
        self.profile = tempfile.mkdtemp(prefix="lugaw-chromium-")
        args = [find_chromium(), "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-default-browser-check",
                f"--user-data-dir={self.profile}", "--remote-debugging-port=0", f"--window-size={width},{height}",
                "about:blank"]
        # Chromium's sandbox cannot run as root; anyone else keeps it.
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.next_id = 0
        self.events = []
        try:
            port = self.port = self._wait_for_port()
            self.ws = WebSocket(self._page_socket(port))
            self.call("Page.enable")
            self.call("Runtime.enable")
            self.set_viewport(width, height, scale)
        except BaseException:
            self.close()
            raise

    def open_tab(self, url):
        """A second page of this browser (the same profile, so the same storage), driven as the first is."""
        target = self.call("Target.createTarget", url=url)["targetId"]
        deadline = time.time() + 10
        socket_url = None
        while time.time() < deadline and not socket_url:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=5) as r:
                socket_url = next((t["webSocketDebuggerUrl"] for t in json.load(r) if t.get("id") == target), None)
            if not socket_url:
                time.sleep(0.05)
        if not socket_url:
            raise DevToolsError("Chromium opened no second page")
        tab = Browser.__new__(Browser)
        tab.process, tab.profile, tab.port, tab.next_id, tab.events = None, None, self.port, 0, []
        tab.ws = WebSocket(socket_url)
        tab.call("Page.enable")
        tab.call("Runtime.enable")
        return tab

    def _wait_for_port(self):
        path = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise DevToolsError(f"Chromium ended at start (exit {self.process.returncode})")
            try:
                with open(path) as f:
                    return int(f.readline())
            except (OSError, ValueError):
                time.sleep(0.05)
        raise DevToolsError("Chromium did not open its DevTools port within 30 s")

    @staticmethod
    def _page_socket(port):
        deadline = time.time() + 10
        while time.time() < deadline:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as r:
                pages = [t for t in json.load(r) if t.get("type") == "page"]
            if pages:
                return pages[0]["webSocketDebuggerUrl"]
            time.sleep(0.05)
        raise DevToolsError("Chromium opened no page")

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == my_id:
                if "error" in message:
                    raise DevToolsError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def set_viewport(self, width, height, scale=2.0, mobile=True):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=mobile)
        if mobile:
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise DevToolsError(f"the page threw: {text}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, what=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except DevToolsError as e:
                # A page being replaced answers nothing for a moment.
                if "navigated" not in str(e) and "context" not in str(e):
                    raise
                value = None
            if value:
                return value
            time.sleep(0.05)
        raise DevToolsError(f"timed out after {timeout} s waiting for {what or expression}")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self, ignore_cache=True):
        # A reload that ignores the cache also passes by the page's service worker.
        self.call("Page.reload", ignoreCache=ignore_cache)

    def set_offline(self, offline):
        self.call("Network.enable")
        self.call("Network.emulateNetworkConditions", offline=offline, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)

    def click(self, x, y):
        # Held for a few frames, as a person's click is.
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1, clickCount=1)
        time.sleep(0.08)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", buttons=0, clickCount=1)

    def tap(self, x, y):
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
        time.sleep(0.08)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=key_code)

    def screenshot_png(self, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = {**clip, "scale": 1}
        return base64.b64decode(self.call("Page.captureScreenshot", **params)["data"])

    def screenshot(self, clip=None):
        return decode_png(self.screenshot_png(clip))

    def cpu_seconds(self):
        """Processor seconds used so far by the browser and every process under it, by kind
        ("browser", "renderer", "gpu-process", "utility", ...), from /proc (Linux only)."""
        children = {}
        for name in os.listdir("/proc"):
            if name.isdigit():
                try:
                    with open(f"/proc/{name}/stat") as f:
                        children.setdefault(int(f.read().rsplit(")", 1)[1].split()[1]), []).append(int(name))
                except OSError:
                    pass  # a process that has just ended
        used, todo, tick = {}, [self.process.pid], os.sysconf("SC_CLK_TCK")
        while todo:
            pid = todo.pop()
            todo += children.get(pid, [])
            try:
                with open(f"/proc/{pid}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                with open(f"/proc/{pid}/cmdline") as f:
                    # Chromium rewrites its processes' titles: the arguments may be one string.
                    args = f.read().replace("\0", " ").split()
            except OSError:
                continue
            kind = next((a[len("--type="):] for a in args if a.startswith("--type=")), "browser")
            used[kind] = used.get(kind, 0.0) + (int(fields[11]) + int(fields[12])) / tick
        return used

    def close(self):
        ws = getattr(self, "ws", None)
        if ws:
            ws.close()
        if self.process is None:
            return  # a tab of another browser's
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class Picture:
    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    def pixel(self, x, y):
        c = self.channels
        return tuple(self.rows[y][x * c:x * c + 3])

    def difference(self, other):
        """The share of pixels (0..1) that differ clearly between two pictures of one size."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError("pictures of different sizes")
        changed = 0
        for y in range(self.height):
            a, b = self.rows[y], other.rows[y]
            for x in range(self.width):
                i, j = x * self.channels, x * other.channels
                if abs(a[i] - b[j]) + abs(a[i + 1] - b[j + 1]) + abs(a[i + 2] - b[j + 2]) > 48:
                    changed += 1
        return changed / float(self.width * self.height)

    def colours(self):
        """How many distinct colours (in steps of 16) the picture holds."""
        seen = set()
        for y in range(0, self.height, 2):
            row = self.rows[y]
            for x in range(0, self.width, 2):
                i = x * self.channels
                seen.add((row[i] >> 4, row[i + 1] >> 4, row[i + 2] >> 4))
        return len(seen)


def decode_png(data):
    """8-bit RGB or RGBA, not interlaced: what Chromium's screenshots are."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + predictor) & 0xFF
        rows.append(row)
        previous = row
    return Picture(width, height, channels, rows)
