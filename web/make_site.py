#!/usr/bin/env python3
"""Makes the browser build's static site: one folder any static host can serve as it is.

  make_site.py BUILD_FOLDER LUGAW VERSION SITE_FOLDER

BUILD_FOLDER holds lugaw.js, lugaw.wasm and lugaw.data (the web build); LUGAW is a desktop build of
the game, which draws the icons (--render-icon). SITE_FOLDER is made anew with the page (its version
filled in), the program, the icons, the web app manifest and the service worker, which lists every
file by its SHA-256 so that a new build is taken whole or not at all. Every address is relative, so
the folder works from the root of a host or from any path below it. Large files get precompressed
copies beside them (.gz, and .br when the brotli program is there) for hosts that serve those.
"""

import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAM = ("lugaw.js", "lugaw.wasm", "lugaw.data")
# The manifest's and the page's icons; the desktop's come from the same drawing.
ICONS = (32, 180, 192, 512)
COMPRESS_ABOVE = 1024
COMPRESSIBLE = (".html", ".js", ".wasm", ".data", ".webmanifest")


def manifest(version):
    return {
        "name": "Lugaw",
        "short_name": "Lugaw",
        "description": "Serve porridge and win over voters: two short touch-style games",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "background_color": "#000000",
        "theme_color": "#000000",
        "categories": ["games"],
        "version": version,
        "icons": [{"src": f"icons/icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"}
                  for size in (192, 512)],
    }


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def site_files(site):
    """Every file the site serves, as paths relative to it: what the service worker keeps."""
    names = []
    for folder, _, files in os.walk(site):
        for name in files:
            if name == "sw.js" or name.endswith((".gz", ".br")):
                continue
            names.append(os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/"))
    return sorted(names)


def write_service_worker(site):
    """Writes sw.js from its template, listing every file of the site with its hash; returns the build's id."""
    files = [[name, digest(os.path.join(site, name))] for name in site_files(site)]
    build = hashlib.sha256(json.dumps(files).encode()).hexdigest()[:16]
    with open(os.path.join(HERE, "sw.js"), encoding="utf-8") as f:
        template = f.read()
    text = template.replace("'@BUILD@'", json.dumps(build)).replace("'@FILES@'", json.dumps(files, indent=1))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)
    return build


def precompress(site):
    brotli = shutil.which("brotli")
    for folder, _, files in os.walk(site):
        for name in files:
            path = os.path.join(folder, name)
            if not name.endswith(COMPRESSIBLE) or os.path.getsize(path) < COMPRESS_ABOVE:
                continue
            with open(path, "rb") as f:
                data = f.read()
            # No name or time in the header: the same input makes the same file.
            with open(path + ".gz", "wb") as f:
                f.write(gzip.compress(data, compresslevel=9, mtime=0))
            if brotli:
                subprocess.run([brotli, "--force", "--best", "--output=" + path + ".br", path], check=True)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    build, lugaw, version, site = sys.argv[1:]
    for name in PROGRAM:
        if not os.path.isfile(os.path.join(build, name)):
            sys.exit(f"make_site.py: {build} holds no {name}")
    if os.path.exists(site):
        shutil.rmtree(site)
    os.makedirs(os.path.join(site, "icons"))
    for name in PROGRAM:
        shutil.copy(os.path.join(build, name), site)
    with open(os.path.join(HERE, "index.html"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page.replace("@LUGAW_VERSION@", version))
    for size in ICONS:
        subprocess.run([lugaw, "--render-icon", str(size), os.path.join(site, "icons", f"icon-{size}.png")],
                       check=True)
    with open(os.path.join(site, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest(version), f, indent=2)
        f.write("\n")
    write_service_worker(site)
    precompress(site)
    print(site)


if __name__ == "__main__":
    main()
