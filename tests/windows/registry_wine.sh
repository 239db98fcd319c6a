#!/usr/bin/env bash
# The game found through the machine's registry by the real vexm.exe under
# Wine: the keys Steam and GOG write are added to the test prefix with
# `wine reg` (World Tour's uninstall entry in the 64-bit view, naming a
# folder without the game; GOG's key in the 32-bit view, naming the folder
# with it), and the first start stores GOG's folder in vexm.kif. The keys
# are deleted afterwards, whatever happens.   registry_wine.sh WINDOWS_BUILD_DIR
source "$(dirname "$0")/wine_lib.sh"
wine_init "$1"

steam='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Steam App 434050'
gog='HKLM\SOFTWARE\GOG.com\Games\1207658730'
wine reg query "$steam" /reg:64 >/dev/null 2>&1 && e2e_fail "$steam is already in $WINEPREFIX"
wine reg query "$gog" /reg:32 >/dev/null 2>&1 && e2e_fail "$gog is already in $WINEPREFIX"
forget() {
    wine reg delete "$steam" /f /reg:64 >/dev/null 2>&1
    wine reg delete "$gog" /f /reg:32 >/dev/null 2>&1
}
trap 'forget; e2e_cleanup' EXIT
win() { echo "Z:$1" | tr / '\\'; }   # the Windows path of a folder here

e2e_demo dist
dist="$E2E_TMP/dist"
g="$E2E_TMP/GOG Games/Duke Nukem 3D Atomic Edition"
mkdir -p "$E2E_TMP/GOG Games" "$E2E_TMP/Steam/World Tour"
mv "$dist/DUKE3D" "$g"
wine reg add "$steam" /v InstallLocation /t REG_SZ /d "$(win "$E2E_TMP/Steam/World Tour")" /f /reg:64 >/dev/null 2>&1 ||
    e2e_fail "wine reg add $steam failed"
wine reg add "$gog" /v path /t REG_SZ /d "$(win "$g")" /f /reg:32 >/dev/null 2>&1 || e2e_fail "wine reg add $gog failed"

wine_start "$dist"
e2e_idle 7
[ "$(tail -c +2 "$dist/vexm.kif")" = "$(win "$g")" ] ||
    e2e_fail "vexm.kif holds \"$(tail -c +2 "$dist/vexm.kif" 2>/dev/null)\", not \"$(win "$g")\""
e2e_keys Escape
e2e_wait_exit 30
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "vexm.exe ended with $E2E_STATUS"
forget
wine reg query "$gog" /reg:32 >/dev/null 2>&1 && e2e_fail "the GOG key is still there"
echo "registry_wine: vexm.exe found $(win "$g") through the registry"
