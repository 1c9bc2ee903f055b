#!/usr/bin/env bash
# Builds the Debian package of the game and prints its path as the last line.
#   scripts/package.sh [OUTPUT_FOLDER]   (default build/package/out)
# A release build with Debian's hardening flags (build/package), installed under /usr into a staging
# folder; the program stripped, the man page and changelog compressed, Depends worked out by
# dpkg-shlibdeps (plus the fonts it reads). The package is then checked: lintian must report no errors,
# and the desktop entry and AppStream metadata must validate.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh dpkg-dev binutils lintian desktop-file-utils appstream >&2
build=build/package
out=$(realpath -m "${1:-$build/out}")
jobs="${JOBS:-$(nproc)}"

# Debian's build flags: hardening (stack protector, fortified functions, full RELRO, immediate binding).
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
# Debian keeps games' programs in /usr/games (the data is found from there as from bin/).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
    -DLUGAW_BUILD_TESTS=OFF -DLUGAW_BUILD_BENCH=OFF -DLUGAW_CHECK_HEADERS=OFF >&2
cmake --build "$build" -j "$jobs" --target lugaw lugaw-install-files >&2

{ read -r version; read -r day; } < "$build/version.txt"
app_id=$(sed -n 's/^LUGAW_APP_ID:STRING=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
# Staged where dpkg-shlibdeps looks for a package's files: debian/<package> beside a debian/control.
stage="$PWD/$build/debian/lugaw"
rm -rf "$stage"
mkdir -p "$stage"
DESTDIR="$stage" cmake --install "$build" >&2

usr="$stage/usr"
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$usr/games/lugaw"
gzip -9n "$usr/share/man/man6/lugaw.6"
doc="$usr/share/doc/lugaw"
mkdir -p "$doc"
cp dist/debian/copyright "$doc/copyright"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$(date -R -u -d "$day 12:00")/" dist/debian/changelog.in | gzip -9n > "$doc/changelog.gz"
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$usr/games/lugaw"

printf 'Source: lugaw\n\nPackage: lugaw\nArchitecture: any\n' > "$build/debian/control"
depends=$(cd "$build" && dpkg-shlibdeps -O -edebian/lugaw/usr/games/lugaw | sed -n 's/^shlibs:Depends=//p')
depends="$depends, fonts-dejavu-core"

mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/md5sums"
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" \
    dist/debian/control.in > "$stage/DEBIAN/control"

mkdir -p "$out"
# The default folder holds this build's package only, so that ./lugaw_*.deb names one file.
if [ -z "${1:-}" ]; then
    rm -f "$out"/lugaw_*.deb
fi
deb="$out/lugaw_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >&2

# The checks: what a distribution's archive would refuse.
desktop-file-validate "$usr/share/applications/$app_id.desktop" >&2
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" >&2
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 || true)
if [ -n "$report" ]; then
    echo "lintian:" >&2
    echo "$report" >&2
fi
if grep -q '^E: ' <<<"$report"; then
    echo "scripts/package.sh: lintian reports errors on $deb" >&2
    exit 1
fi
echo "$deb"
