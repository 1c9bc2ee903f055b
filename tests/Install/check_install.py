#!/usr/bin/env python3
"""Installs the build into a prefix of its own and checks what an installed game needs.

  check_install.py BUILD_DIR APP_ID

The desktop entry and the AppStream metadata pass their validators, every icon size is a PNG of its
size, the man page lists every option of --help, the program, metadata and man page show one version,
and a program whose prefix was moved reads the data under its new place, unless LUGAW_DATA_DIR or
--data-dir name another.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def fail(message):
    sys.exit(f"check_install.py: {message}")


def run(*args, env=None, check=True):
    result = subprocess.run(args, capture_output=True, text=True, env=env)
    if check and result.returncode != 0:
        fail(f"{' '.join(args)} exited with {result.returncode}:\n{result.stdout}{result.stderr}")
    return result


def tool(name, package):
    path = shutil.which(name)
    if not path:
        fail(f"{name} is missing: install {package} (scripts/install-deps.sh installs it)")
    return path


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def main():
    build, app_id = sys.argv[1], sys.argv[2]
    validate_desktop = tool("desktop-file-validate", "desktop-file-utils")
    appstreamcli = tool("appstreamcli", "appstream")
    root = tempfile.mkdtemp(prefix="lugaw-install-check-")
    try:
        prefix = os.path.join(root, "first", "usr")
        run("cmake", "--install", build, "--prefix", prefix)
        share = os.path.join(prefix, "share")
        desktop = os.path.join(share, "applications", f"{app_id}.desktop")
        metainfo = os.path.join(share, "metainfo", f"{app_id}.metainfo.xml")
        man = os.path.join(share, "man", "man6", "lugaw.6")
        program = os.path.join(prefix, "bin", "lugaw")

        out = run(validate_desktop, desktop)
        if out.stdout.strip():
            fail(f"desktop-file-validate: {out.stdout}")
        run(appstreamcli, "validate", "--no-net", metainfo)
        print("ok: the desktop entry and the metadata validate")

        for size in ICON_SIZES:
            icon = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", f"{app_id}.png")
            if not os.path.isfile(icon):
                fail(f"no {size}x{size} icon at {icon}")
            if png_size(icon) != (size, size):
                fail(f"{icon} is {png_size(icon)}, not {size}x{size}")
        print(f"ok: icons at {', '.join(map(str, ICON_SIZES))} pixels")

        page = open(man, encoding="utf-8").read()
        help_text = run(program, "--help").stdout
        options = re.findall(r"^  (-[-a-z]+)", help_text, re.M)
        if len(options) < 2:
            fail(f"--help lists no options:\n{help_text}")
        missing = [o for o in options if not re.search(r'^\.BI? "?' + re.escape(o.replace("-", "\\-")) + r'[ "\n]',
                                                         page, re.M)]
        if missing:
            fail(f"the man page lacks {', '.join(missing)}")
        print(f"ok: the man page lists all {len(options)} options of --help")

        version = run(program, "--version").stdout.strip().removeprefix("lugaw ")
        release = ET.parse(metainfo).getroot().find("releases/release").get("version")
        page_version = re.search(r'^\.TH LUGAW 6 "[^"]*" "lugaw ([^"]+)"', page, re.M)
        if not (version == release and page_version and page_version.group(1) == version):
            fail(f"the versions differ: --version {version}, metadata {release}, man page "
                 f"{page_version.group(1) if page_version else None}")
        print(f"ok: one version, {version}")

        # Moved elsewhere, the program reads the data under its new prefix: a broken copy there shows it.
        moved = os.path.join(root, "moved", "usr")
        os.makedirs(os.path.dirname(moved))
        os.rename(prefix, moved)
        variables = os.path.join(moved, "share", "lugaw", "GameVariables.xml")
        shipped = open(variables, encoding="utf-8").read()
        with open(variables, "w", encoding="utf-8") as f:
            f.write("<GameVariables><Entry")
        save = os.path.join(root, "save")
        program = os.path.join(moved, "bin", "lugaw")
        env = {k: v for k, v in os.environ.items() if k not in ("LUGAW_DATA_DIR", "LUGAW_PERSISTENT_DIR")}
        got = run(program, "--headless", "--frames", "3", "--save-dir", save, env=env, check=False)
        if f'"{variables}" have problems' not in got.stdout + got.stderr:
            fail(f"the moved program did not read {variables}:\n{got.stdout}{got.stderr}")
        good = os.path.join(root, "good")
        os.makedirs(good)
        for name in os.listdir(os.path.dirname(variables)):
            shutil.copy(os.path.join(os.path.dirname(variables), name), good)
        with open(os.path.join(good, "GameVariables.xml"), "w", encoding="utf-8") as f:
            f.write(shipped)
        for how, args, extra in (("LUGAW_DATA_DIR", [], {"LUGAW_DATA_DIR": good}),
                                 ("--data-dir", ["--data-dir", good], {})):
            got = run(program, "--headless", "--frames", "3", "--save-dir", save, *args, env={**env, **extra},
                      check=False)
            if got.returncode != 0 or "have problems" in got.stdout + got.stderr:
                fail(f"{how} did not win over the installed data:\n{got.stdout}{got.stderr}")
        print("ok: a moved prefix reads its own data; LUGAW_DATA_DIR and --data-dir win over it")
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
