#!/usr/bin/env bash
# Tries the Debian package on this machine as a player would, then takes it away again:
#   scripts/package-check.sh [PACKAGE.deb]   (default: build it with scripts/package.sh)
# Installs it with apt-get, then as a new plain user (made for the check, removed afterwards) runs
# `lugaw --version`, `lugaw --headless --frames 60` and the window on a virtual display for a moment,
# and checks that the game wrote only into that user's home; then `apt-get remove` and checks that no
# file of the package is left. It changes the system while it runs (a package and a user): meant for a
# clean Debian 12 machine or container, as root. It refuses when lugaw is installed already.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    echo "scripts/package-check.sh: run it as root (it installs the package and adds a user)" >&2
    exit 2
fi
if dpkg-query -W -f='${Status}' lugaw 2>/dev/null | grep -q "installed"; then
    echo "scripts/package-check.sh: lugaw is installed already; remove it first (apt-get remove lugaw)" >&2
    exit 2
fi
deb=${1:-$(bash scripts/package.sh | tail -1)}
deb=$(realpath "$deb")
bash scripts/install-deps.sh xvfb xauth >&2

user="lugawcheck$$"
files=$(mktemp)
mark=$(mktemp)
cleanup() {
    userdel --remove "$user" 2>/dev/null || true
    [ -n "${runtime:-}" ] && rm -rf "$runtime"
    if dpkg-query -W lugaw >/dev/null 2>&1; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq lugaw >/dev/null || true
    fi
    rm -f "$files" "$mark"
}
trap cleanup EXIT

fail() {
    echo "package check failed: $*" >&2
    exit 1
}

# apt-get reads a file path only with a slash in it; a copy where the _apt user can read it.
copy="/tmp/$(basename "$deb")"
cp "$deb" "$copy"
chmod 644 "$copy"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$copy" >/dev/null
rm -f "$copy"
dpkg-query -L lugaw > "$files"
echo "  ok: installed $(basename "$deb") ($(wc -l < "$files") paths)"

useradd --create-home --user-group --shell /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
# The user's runtime folder, as a desktop login makes it: the sound library keeps its socket folder there.
runtime="/run/user/$(id -u "$user")"
mkdir -p "$runtime"
chown "$user:" "$runtime"
chmod 700 "$runtime"
touch "$mark"
as_user() { su --login "$user" --command "XDG_RUNTIME_DIR=$runtime $1"; }
version=$(as_user "lugaw --version") || fail "lugaw --version"
echo "  ok: for a plain user: $version"
as_user "lugaw --headless --frames 60" || fail "lugaw --headless --frames 60"
echo "  ok: lugaw --headless --frames 60"
as_user "xvfb-run -a lugaw --frames 120" || fail "the window on a virtual display"
echo "  ok: the window opens (xvfb-run -a lugaw --frames 120)"
outside=$(find / /run -xdev -user "$user" -newer "$mark" -not -path "$home/*" -not -path "$home" \
    -not -path "$runtime/*" -not -path "$runtime" 2>/dev/null || true)
[ -z "$outside" ] || fail "the game wrote outside $home and $runtime: $outside"
[ -d "$home/.local/share/lugaw" ] || fail "no save folder in $home/.local/share/lugaw"
echo "  ok: the game wrote only into the user's folders (its save folder: ~/.local/share/lugaw)"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq lugaw >/dev/null
left=()
while read -r path; do
    [ "$path" = "/." ] && continue
    # Folders other packages own (/usr/share/applications, ...) stay.
    if [ -e "$path" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
        left+=("$path")
    fi
done < "$files"
[ ${#left[@]} -eq 0 ] || fail "apt-get remove left ${left[*]}"
echo "  ok: apt-get remove takes every installed file away"
echo "The package check passed."
