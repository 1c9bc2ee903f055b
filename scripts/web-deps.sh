#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_ttf and SDL2_image for the browser with emscripten, from Debian's source packages,
# into a prefix cached outside the checkout (keyed by the versions and the way they are built), so later
# runs reuse it. Prints the prefix on its last line.
# Only what the page uses is built in, for size (the page downloads it): SDL without joysticks, haptics,
# sensors, OpenGL (the page draws with SDL's software renderer), YUV and RLE surfaces; FreeType with its
# TrueType driver alone and no compressed or variable fonts.
set -euo pipefail

cache_root="${LUGAW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lugaw-web}"
key="emsdk-3.1.6_sdl2-2.26.5_freetype-2.12.1_ttf-2.20.1_image-2.6.3_v2"
prefix="$cache_root/$key/prefix"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache_root/$key/work"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/src" "$prefix"

# A private source list: the system's apt configuration is never changed.
cat > "$work/apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=-"
    -o "Dir::State::Lists=$work/apt/lists" -o "Debug::NoLocking=1")
apt-get "${apt_opts[@]}" update -qq
cd "$work/src"
for p in libsdl2 freetype libsdl2-ttf libsdl2-image; do
    apt-get "${apt_opts[@]}" source --download-only -qq "$p"
    dsc=$(ls ${p}_*.dsc | head -1)
    dpkg-source --no-check -x "$dsc" >/dev/null
done

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${JOBS:-$(nproc)}"
common=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG" "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix"
    "-DCMAKE_FIND_ROOT_PATH=$prefix" -DBUILD_SHARED_LIBS=OFF)
build() { # folder, cmake options...
    local dir="$1"; shift
    echo "Building $dir for the browser..." >&2
    (cd "$work/src/$dir" && emcmake cmake -S . -B build "${common[@]}" "$@" >"$work/$dir.log" 2>&1 &&
        cmake --build build -j "$jobs" >>"$work/$dir.log" 2>&1 && cmake --install build >>"$work/$dir.log" 2>&1) ||
        { echo "Building $dir failed; see $work/$dir.log" >&2; exit 1; }
}
build libsdl2-2.26.5+dfsg -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DISKAUDIO=OFF \
    -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
    "-DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_BLIT_N_RGB565=0"
# FreeType's modules and options: the TrueType driver and what it needs, nothing else.
ftconfig="$work/src/freetype-2.12.1+dfsg/include/freetype/config"
cat > "$ftconfig/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_ADOBE_GLYPH_LIST \
    FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_GX_VAR_SUPPORT \
    TT_CONFIG_OPTION_BDF; do
    sed -i "s|^#define $option\b|/* #undef $option */|" "$ftconfig/ftoption.h"
done
build freetype-2.12.1+dfsg -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf-2.20.1+dfsg -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    "-DSDL2_DIR=$prefix/lib/cmake/SDL2"
# PNG loading through stb_image and saving through SDL_image's own deflate: no libpng or zlib to build.
build libsdl2-image-2.6.3+dfsg -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF "-DSDL2_DIR=$prefix/lib/cmake/SDL2"
touch "$prefix/.complete"
echo "$prefix"
