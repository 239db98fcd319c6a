#!/usr/bin/env bash
# The packages an episode author hands out, made in dist/ from one build:
#
#   vexmoor-V-linux-x86_64.tar.gz             vexm, SDL2 and libpng beside it, the data, README.txt, licences
#   vexmoor-authoring-V-linux-x86_64.tar.gz   kaf, kgf, mapfacts, their libraries, README.txt, licences
#   vexmoor-V-windows.zip                     the same two for Windows, when build-windows/vexm.exe
#   vexmoor-authoring-V-windows.zip           exists (scripts/windows.sh makes it)
#
#   scripts/release.sh [--data DIR] [--version V] [--build DIR] [--windows DIR] [--out DIR]
#
# DIR holds the author's loader.kaf and vexm.kgf (default: the demo's); both
# are checked with `kaf check` and `kgf check` first, and a file that fails
# stops the release with their messages. The packages are reproducible:
# entries sorted, owners and permissions fixed, every time set to
# SOURCE_DATE_EPOCH (default: the time of the last commit), so the same
# inputs give the same bytes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

die() { echo "release: $*" >&2; exit 1; }
usage() { sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; }

data="" version="" build="$root/build-release" win="$root/build-windows" out="$root/dist"
while [ $# -gt 0 ]; do
    case "$1" in
        --data) data="${2:?--data needs a folder}"; shift 2 ;;
        --version) version="${2:?--version needs a version}"; shift 2 ;;
        --build) build="${2:?--build needs a folder}"; shift 2 ;;
        --windows) win="${2:?--windows needs a folder}"; shift 2 ;;
        --out) out="${2:?--out needs a folder}"; shift 2 ;;
        -h | --help) usage; exit 0 ;;
        *) usage >&2; die "unknown argument: $1" ;;
    esac
done
[ -n "$version" ] || version="$(git describe --tags --always 2>/dev/null || echo 0)"
case "$version" in
    *[!A-Za-z0-9._+~-]* | "" | .* | -*) die "the version \"$version\" may hold only letters, digits and . _ + ~ -" ;;
esac
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || echo 0)"
fi
case "$SOURCE_DATE_EPOCH" in *[!0-9]* | "") die "SOURCE_DATE_EPOCH must be a number of seconds" ;; esac
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
umask 022

source scripts/deps.sh
vexm_install_deps

# The build: made when it is not there yet (an existing one is used as it
# is, so a test can pass its own).
if [ ! -x "$build/vexm" ] || [ ! -x "$build/kaf" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVEXM_TESTS=OFF -DVEXM_BENCH=OFF >/dev/null
    cmake --build "$build" -j"$(nproc)"
fi
for f in vexm kaf kgf mapfacts; do [ -x "$build/$f" ] || die "no $build/$f"; done
[ -n "$data" ] || data="$build/demo"
[ -d "$data" ] || die "no data folder $data"

# The author's files, checked before anything is packed.
for f in loader.kaf vexm.kgf; do [ -f "$data/$f" ] || die "no $f in $data"; done
ok=1
"$build/kaf" check "$data/loader.kaf" || ok=0
"$build/kgf" check "$data/vexm.kgf" || ok=0
[ "$ok" = 1 ] || die "the episode's files failed their checks: nothing was packed"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The shared library a program loads for `soname`, as the system resolves it.
resolved() { ldd "$1" | awk -v n="$2" '$1 == n { print $3 }'; }

# Copies a Linux program into `dir`, stripped, looking for libraries beside
# itself first; then those of the libraries named that it uses, taken from
# the system.
put_program() {
    local prog="$1" dir="$2"; shift 2
    install -m 755 "$prog" "$dir/"
    local copy="$dir/$(basename "$prog")" lib path
    strip --strip-unneeded "$copy"
    patchelf --set-rpath '$ORIGIN' "$copy"
    for lib in "$@"; do
        path="$(resolved "$prog" "$lib")"
        [ -n "$path" ] || continue
        [ -e "$dir/$lib" ] && continue
        install -m 644 "$(readlink -f "$path")" "$dir/$lib"
        strip --strip-unneeded "$dir/$lib"
    done
}

# The same fixed attributes for every entry.
normalise() {
    find "$1" -type d -exec chmod 755 {} +
    find "$1" -type f ! -perm -u+x -exec chmod 644 {} +
    find "$1" -type f -perm -u+x -exec chmod 755 {} +
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}
tarball() {   # folder-name archive
    normalise "$work/$1"
    tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
        --format=gnu -cf - "$1" | gzip -9n >"$2.tmp"
    mv -f "$2.tmp" "$2"
    echo "$2"
}
zipfile() {   # folder-name archive
    normalise "$work/$1"
    rm -f "$2.tmp"
    (cd "$work" && find "$1" -print | sort | zip -q -X -D -9 "$2.tmp" -@)
    mv -f "$2.tmp" "$2"
    echo "$2"
}
readme() {   # template out
    sed "s/@VERSION@/$version/g" "$1" >"$2"
}
# A text file with Windows line ends, which every Windows editor shows.
crlf() { sed -i 's/$/\r/' "$1"; }
# The tools' part of README.md, as the authoring kit's README.txt.
authoring_readme() {
    { echo "VEXMOOR authoring kit $version"; echo
      echo "The tools an episode author makes and checks VEXMOOR's data files with."
      echo "kaf is under the GNU GPL, version 3 or later (LICENSES/GPL-3.0-or-later.txt;"
      echo "LICENSES/README.txt says where its source is); kgf and mapfacts are under the"
      echo "MIT licence (LICENSE)."; echo
      awk '/^## Tools for episode authors/ { on = 1 } on && /^## / && !/Tools for episode authors/ { exit } on' README.md \
        | sed -e 's|build/||g' -e 's/^Built beside `vexm` in the build folder\. //'
    } >"$1"
}
licences() {   # dir notice...
    local dir="$1"; shift
    mkdir -p "$dir/LICENSES"
    cp LICENSE "$dir/"
    for n in "$@"; do cp "LICENSES/$n" "$dir/LICENSES/"; done
}

# ---- Linux ----
player="vexmoor-$version"
mkdir "$work/$player"
put_program "$build/vexm" "$work/$player" libSDL2-2.0.so.0 libpng16.so.16
for lib in libSDL2-2.0.so.0 libpng16.so.16; do [ -f "$work/$player/$lib" ] || die "vexm does not use $lib"; done
cp "$data/loader.kaf" "$data/vexm.kgf" "$work/$player/"
readme data/release/README-linux.txt "$work/$player/README.txt"
licences "$work/$player" README.txt SDL2.txt libpng.txt zlib.txt
tarball "$player" "$out/vexmoor-$version-linux-x86_64.tar.gz"

kit="vexmoor-authoring-$version"
mkdir "$work/$kit"
for t in kaf kgf mapfacts; do put_program "$build/$t" "$work/$kit" libpng16.so.16 libimagequant.so.0; done
authoring_readme "$work/$kit/README.txt"
licences "$work/$kit" README.txt libpng.txt zlib.txt libimagequant.txt GPL-3.0-or-later.txt
tarball "$kit" "$out/vexmoor-authoring-$version-linux-x86_64.tar.gz"

# ---- Windows ----
if [ ! -f "$win/vexm.exe" ]; then
    echo "release: no $win/vexm.exe (scripts/windows.sh builds it): the Windows packages are skipped" >&2
    exit 0
fi
# The DLLs a Windows program imports that the build has beside it, and
# theirs in turn; the system's own DLLs are not there and stay out.
dlls() {
    local todo=("$@") seen=" " f name
    while [ ${#todo[@]} -gt 0 ]; do
        f="${todo[0]}"; todo=("${todo[@]:1}")
        for name in $(objdump -p "$f" | awk '/DLL Name:/ { print $3 }'); do
            [ -f "$win/$name" ] || continue
            case "$seen" in *" $name "*) continue ;; esac
            seen="$seen$name "
            todo+=("$win/$name")
            echo "$win/$name"
        done
    done | sort -u
}
# The MinGW-w64 runtime is linked into every Windows program (start-up code,
# and the thread library): its notice goes with them.
mingw_notice() {   # dir
    local c
    for c in /usr/share/doc/mingw-w64-common/copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright; do
        [ -f "$c" ] && { cp "$c" "$1/LICENSES/mingw-w64.txt"; return; }
    done
    die "the MinGW-w64 runtime's notice was not found (Debian package mingw-w64-common)"
}
# Windows programs and DLLs, stripped when the MinGW strip is at hand.
put_windows() {   # dir file...
    local dir="$1" f; shift
    for f in "$@"; do
        install -m 644 "$f" "$dir/"
        if command -v x86_64-w64-mingw32-strip >/dev/null; then
            x86_64-w64-mingw32-strip --strip-unneeded "$dir/$(basename "$f")"
        fi
    done
}
for t in kaf kgf mapfacts; do [ -f "$win/$t.exe" ] || die "no $win/$t.exe"; done

wplayer="vexmoor-$version-windows"
mkdir "$work/$wplayer"
put_windows "$work/$wplayer" "$win/vexm.exe" $(dlls "$win/vexm.exe")
cp "$data/loader.kaf" "$data/vexm.kgf" "$work/$wplayer/"
readme data/release/README-windows.txt "$work/$wplayer/README.txt"
crlf "$work/$wplayer/README.txt"
licences "$work/$wplayer" README.txt SDL2.txt libpng.txt zlib.txt
mingw_notice "$work/$wplayer"
zipfile "$wplayer" "$out/vexmoor-$version-windows.zip"

wkit="vexmoor-authoring-$version-windows"
mkdir "$work/$wkit"
put_windows "$work/$wkit" "$win/kaf.exe" "$win/kgf.exe" "$win/mapfacts.exe" \
    $(dlls "$win/kaf.exe" "$win/kgf.exe" "$win/mapfacts.exe")
authoring_readme "$work/$wkit/README.txt"
crlf "$work/$wkit/README.txt"
licences "$work/$wkit" README.txt libpng.txt zlib.txt libimagequant.txt GPL-3.0-or-later.txt
mingw_notice "$work/$wkit"
zipfile "$wkit" "$out/vexmoor-authoring-$version-windows.zip"
