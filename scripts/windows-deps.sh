#!/usr/bin/env bash
# Everything the Windows build needs on a Debian machine: the MinGW-w64 cross
# compilers, Wine, and the libraries Debian has no MinGW build of (SDL2,
# libpng, GoogleTest, libimagequant), built from Debian's own sources into a
# prefix under ~/.cache/vexm-mingw/<versions> and reused while the versions
# stay the same. Also makes the Wine prefix the tests run in.
#
# Sourced by the test and release commands (then call vexm_windows_deps), or
# run on its own. Afterwards VEXM_MINGW_PREFIX, WINEPREFIX and WINEDEBUG are
# exported, and ~/.cache/vexm-mingw/current points at the prefix (the
# toolchain file's default).

vexm_windows_packages=(build-essential cmake pkg-config dpkg-dev
                       g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
                       libz-mingw-w64-dev wine wine64 xvfb xauth xdotool zip unzip)
# Raise when the way the libraries are built changes: it starts a new prefix.
vexm_windows_recipe=1

vexm_windows_log() { echo "windows-deps: $*" >&2; }

vexm_windows_sudo() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# A deb-src entry beside each deb entry of this release, so that apt-get
# source finds the library sources.
vexm_windows_debsrc() {
    local codename list=/etc/apt/sources.list.d/vexm-deb-src.sources
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    if [ -f "$list" ] && apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
        return 0
    fi
    local entries
    entries="$({
        # deb822 files: each stanza of Types: deb for this release, as deb-src.
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] && [ "$f" != "$list" ] && cat "$f" && echo
        done | awk -v rel="$codename" '
            BEGIN { RS = ""; FS = "\n" }
            {
                types = ""; suites = ""
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^Types:/) types = $i
                    if ($i ~ /^Suites:/) suites = $i
                }
                if (types ~ /(^|[ :])deb([ ]|$)/ && types !~ /deb-src/ && suites ~ ("[ :]" rel "([ -]|$)")) {
                    for (i = 1; i <= NF; i++) {
                        if ($i ~ /^Types:/) print "Types: deb-src"
                        else if ($i !~ /^#/) print $i
                    }
                    print ""
                }
            }'
        # One-line entries in sources.list.
        if [ -f /etc/apt/sources.list ]; then
            awk -v rel="$codename" '$1 == "deb" && $0 ~ (" " rel "([ -]|$)") { $1 = "deb-src"; print }' /etc/apt/sources.list
        fi
    })"
    if [ -z "$entries" ]; then
        vexm_windows_log "no deb entry for $codename found to add a deb-src entry beside"
        return 1
    fi
    printf '%s\n' "$entries" | vexm_windows_sudo tee "$list" >/dev/null
    vexm_windows_sudo apt-get update -qq
}

vexm_windows_install_packages() {
    local missing=()
    for p in "${vexm_windows_packages[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    vexm_windows_log "installing ${missing[*]}"
    vexm_windows_sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive vexm_windows_sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Unpacks a Debian source package (with Debian's patches) into
# $VEXM_MINGW_CACHE/src/<package>_<version>, the newest version apt knows
# whose files can be had (a version may be listed but not fetchable), and
# prints that folder. A source unpacked before is used again.
vexm_windows_source() {
    local pkg="$1" cache="${VEXM_MINGW_CACHE:-$HOME/.cache/vexm-mingw}" ver
    mkdir -p "$cache/src"
    for ver in $(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -Vr | uniq); do
        local dest="$cache/src/${pkg}_${ver//[^A-Za-z0-9._+-]/_}"
        if [ ! -d "$dest" ]; then
            local tmp="$dest.tmp"
            rm -rf "$tmp" && mkdir -p "$tmp"
            if ! (cd "$tmp" && apt-get source -qq "$pkg=$ver" >/dev/null 2>&1); then
                rm -rf "$tmp"
                vexm_windows_log "the source of $pkg $ver cannot be had; trying an older one"
                continue
            fi
            mv "$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)" "$dest" && rm -rf "$tmp"
        fi
        echo "$dest"
        return 0
    done
    vexm_windows_log "no source of $pkg could be had"
    return 1
}

# cmake configure, build and install of one library into the prefix.
vexm_windows_cmake() {
    local name="$1" src="$2"
    shift 2
    local build="$VEXM_MINGW_WORK/build-$name"
    rm -rf "$build"
    vexm_windows_log "building $name"
    cmake -S "$src" -B "$build" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$VEXM_WINDOWS_REPO/cmake/mingw-w64.cmake" \
        -DVEXM_MINGW_PREFIX="$VEXM_MINGW_PREFIX" \
        -DCMAKE_INSTALL_PREFIX="$VEXM_MINGW_PREFIX" \
        -DCMAKE_BUILD_TYPE=Release "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" -j"$(nproc)" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 || {
        vexm_windows_log "building $name failed; the log: $build.log"
        tail -n 30 "$build.log" >&2
        return 1
    }
}

vexm_windows_libraries() {
    local cache="${VEXM_MINGW_CACHE:-$HOME/.cache/vexm-mingw}"
    local sdl png iq gtest
    sdl="$(vexm_windows_source libsdl2)" &&
    png="$(vexm_windows_source libpng1.6)" &&
    iq="$(vexm_windows_source libimagequant)" || return 1
    gtest="$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || true)"
    [ -n "$gtest" ] || { vexm_windows_log "googletest is not installed"; return 1; }
    local key="$(basename "$sdl")_$(basename "$png")_$(basename "$iq")_googletest_${gtest}_r${vexm_windows_recipe}"
    key="${key//[^A-Za-z0-9._+-]/_}"
    export VEXM_MINGW_PREFIX="$cache/$key"
    if [ ! -f "$VEXM_MINGW_PREFIX/.complete" ]; then
        vexm_windows_log "building the Windows libraries into $VEXM_MINGW_PREFIX"
        export VEXM_MINGW_WORK="$cache/work"
        rm -rf "$VEXM_MINGW_PREFIX" "$VEXM_MINGW_WORK"
        mkdir -p "$VEXM_MINGW_WORK"
        # SDL2 as a DLL only, without its test programs.
        vexm_windows_cmake sdl2 "$sdl" \
            -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON &&
        vexm_windows_cmake png "$png" \
            -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
            -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON &&
        vexm_windows_cmake googletest /usr/src/googletest \
            -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON &&
        vexm_windows_imagequant "$iq" || return 1
        # The notices that go out with the DLLs.
        local lic="$VEXM_MINGW_PREFIX/share/licenses"
        mkdir -p "$lic"
        cp "$sdl/debian/copyright" "$lic/SDL2.txt"
        cp "$png/debian/copyright" "$lic/libpng.txt"
        cp /usr/share/doc/libz-mingw-w64-dev/copyright "$lic/zlib.txt"
        cp "$iq/debian/copyright" "$lic/libimagequant.txt"
        touch "$VEXM_MINGW_PREFIX/.complete"
        rm -rf "$VEXM_MINGW_WORK"
    fi
    ln -sfn "$key" "$cache/current"
}

# libimagequant (the kaf tool's colour quantizer) as a static library: its C
# sources compiled with the cross compiler, as its own Makefile does.
vexm_windows_imagequant() {
    local src="$1" build="$VEXM_MINGW_WORK/build-imagequant"
    local out="$VEXM_MINGW_PREFIX"
    vexm_windows_log "building libimagequant"
    rm -rf "$build" && mkdir -p "$build" "$out/lib/pkgconfig" "$out/include"
    local c objs=()
    for c in libimagequant.c blur.c mediancut.c mempool.c nearest.c pam.c kmeans.c; do
        x86_64-w64-mingw32-gcc-posix -std=c99 -O3 -DNDEBUG -DUSE_SSE=1 -fno-math-errno -funroll-loops \
            -fomit-frame-pointer -w -c "$src/$c" -o "$build/${c%.c}.o" || return 1
        objs+=("$build/${c%.c}.o")
    done
    x86_64-w64-mingw32-ar rcs "$out/lib/libimagequant.a" "${objs[@]}" || return 1
    cp "$src/libimagequant.h" "$out/include/"
    local ver
    ver="$(sed -n 's/^#define LIQ_VERSION_STRING "\(.*\)"/\1/p' "$src/libimagequant.h")"
    cat >"$out/lib/pkgconfig/imagequant.pc" <<EOF
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: imagequant
Description: Small, portable C library for high-quality conversion of RGBA images to 8-bit indexed-color (palette) images.
Version: ${ver:-0}
Libs: -L\${libdir} -limagequant
Cflags: -I\${includedir}
EOF
}

# The Wine prefix the programs run in, made once all Wine packages are in.
vexm_windows_wineprefix() {
    local cache="${VEXM_MINGW_CACHE:-$HOME/.cache/vexm-mingw}"
    local ver
    ver="$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.\n-' '_')"
    export WINEPREFIX="$cache/wine-$ver"
    export WINEDEBUG="${WINEDEBUG:--all}"
    # No Mono or Gecko download prompts.
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
    if [ ! -f "$WINEPREFIX/.complete" ]; then
        vexm_windows_log "making the Wine prefix $WINEPREFIX"
        rm -rf "$WINEPREFIX"
        mkdir -p "$(dirname "$WINEPREFIX")"
        DISPLAY= wineboot -i >/dev/null 2>&1 || true
        wineserver -w
        [ -f "$WINEPREFIX/system.reg" ] || { vexm_windows_log "wineboot made no prefix"; return 1; }
        touch "$WINEPREFIX/.complete"
    fi
    ln -sfn "$(basename "$WINEPREFIX")" "$cache/wine"
}

vexm_windows_deps() {
    VEXM_WINDOWS_REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    vexm_windows_install_packages &&
    vexm_windows_debsrc &&
    vexm_windows_libraries &&
    vexm_windows_wineprefix
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    vexm_windows_deps
    echo "VEXM_MINGW_PREFIX=$VEXM_MINGW_PREFIX"
    echo "WINEPREFIX=$WINEPREFIX"
fi
