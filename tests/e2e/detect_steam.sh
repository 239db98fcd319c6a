#!/usr/bin/env bash
# The game found, not typed, in a real window: a made-up home whose Steam
# lists a library elsewhere, holding the Megaton Edition's gameroot with
# DUKE3D.GRP, and a stand-in EDuke32 on PATH. The first start stores that
# folder (full path, own case) and the main menu shows it shortened inside
# its window (the F12 screenshot against the frame drawn headlessly); the
# install and the uninstall work there; playing starts EDuke32 with -j, the
# folder, -nosetup and -gamegrp DUKE3D.GRP. Also --help, and a refused
# folder, which need no display.   detect_steam.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

lib="$E2E_TMP/Games Drive/SteamLibrary"
g="$lib/steamapps/common/Duke Nukem 3D/gameroot"
mkdir -p "$HOME/.steam/steam/steamapps" "$g"
cat >"$HOME/.steam/steam/steamapps/libraryfolders.vdf" <<VDF
"libraryfolders"
{
	"0"
	{
		"path"		"$HOME/.steam/steam"
	}
	"1"
	{
		"path"		"$(printf '%s' "$lib" | tr 'A-Z' 'a-z' | sed "s|^$(printf '%s' "$E2E_TMP" | tr 'A-Z' 'a-z')|$E2E_TMP|")"
		"apps"
		{
			"225140"		"1"
		}
	}
}
VDF
mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/eduke32" <<'SCRIPT'
#!/bin/sh
{ pwd -P; for a in "$@"; do printf '%s\n' "$a"; done; } >"$EDUKE32_LOG"
SCRIPT
chmod 755 "$E2E_TMP/bin/eduke32"
export PATH="$E2E_TMP/bin:$PATH" EDUKE32_LOG="$E2E_TMP/eduke32.log"

e2e_demo dist
dist="$E2E_TMP/dist"
cp -a "$dist/DUKE3D/." "$g/"
rm -rf "$dist/DUKE3D" "$g/DUKE3D.EXE"
printf 'stand-in archive\n' >"$g/DUKE3D.GRP"
cp -a "$g" "$E2E_TMP/before"
flag() { od -An -tu1 -N1 "$dist/vexm.kif" | tr -d ' '; }

# No display needed: the options and a refused folder (without a display the
# refusal is one line on standard error, and no message box waits).
(cd "$dist" && DISPLAY= ./vexm --help) >"$E2E_TMP/help.out" 2>&1 || e2e_fail "--help ended with $?"
grep -q -- "--duke-dir PATH" "$E2E_TMP/help.out" || e2e_fail "--help does not list --duke-dir: $(cat "$E2E_TMP/help.out")"
(cd "$dist" && DISPLAY= ./vexm "$E2E_TMP/bin") >"$E2E_TMP/refused.out" 2>&1 && e2e_fail "a folder without the game was taken"
grep -q "is not taken as the Duke directory: it holds neither" "$E2E_TMP/refused.out" ||
    e2e_fail "the refusal says: $(cat "$E2E_TMP/refused.out")"
[ ! -e "$dist/vexm.kif" ] || e2e_fail "a refused folder left vexm.kif behind"

# The frame the headless platform draws for the same home.
e2e_demo expect
rm -rf "$E2E_TMP/expect/DUKE3D"
e2e_expectframe "$E2E_TMP/expect" "$E2E_TMP/menu.png" || e2e_fail "no expected menu frame"

e2e_start "$dist"
e2e_idle 7
[ "$(tail -c +2 "$dist/vexm.kif")" = "$g" ] || e2e_fail "vexm.kif holds $(tail -c +2 "$dist/vexm.kif"), not $g"
e2e_shot
[ -n "${E2E_KEEP_SHOTS:-}" ] && cp "$E2E_SHOT" "$E2E_KEEP_SHOTS/detect_steam_menu.png"
e2e_expectframe --compare "$E2E_TMP/menu.png" "$E2E_SHOT" || e2e_fail "the main menu differs from the expected frame"

# Install, uninstall: the folder as it was; install again and play.
e2e_keys Return
e2e_idle 4
e2e_keys 3
e2e_idle 1
[ "$(flag)" = 1 ] || e2e_fail "the installed flag is $(flag) after the install, not 1"
grep -q "1.4" "$g/defs.con" || e2e_fail "the 1.4 script set is not in place"
e2e_keys space
e2e_idle 1
e2e_keys 4
e2e_idle 1
e2e_keys y
e2e_idle 1
[ "$(flag)" = 0 ] || e2e_fail "the installed flag is $(flag) after the uninstall, not 0"
diff -r "$E2E_TMP/before" "$g" || e2e_fail "the game folder is not as it was after the uninstall"
e2e_keys space
e2e_idle 1
e2e_keys 3
e2e_idle 1
e2e_keys space
e2e_idle 1
e2e_keys 1
e2e_idle 1
e2e_keys y
e2e_wait_exit 30
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "vexm ended with $E2E_STATUS after playing"
here="$(cd "$g" && pwd -P)"
want="$(printf '%s\n' "$here" -j "$here" -nosetup -gamegrp DUKE3D.GRP)"
[ -f "$EDUKE32_LOG" ] || e2e_fail "EDuke32 was not started"
[ "$(cat "$EDUKE32_LOG")" = "$want" ] || e2e_fail "EDuke32 recorded
$(cat "$EDUKE32_LOG")
expected
$want"
echo "detect_steam: found $g, installed, uninstalled and played there"
