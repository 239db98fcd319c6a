#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# when any of them is missing. Sourced by the other scripts.
vexm_packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev libgtest-dev libimagequant-dev libxxhash-dev
               xvfb xauth xdotool x11-utils dosbox nasm)

vexm_install_deps() {
    local missing=()
    for p in "${vexm_packages[@]}" "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}
