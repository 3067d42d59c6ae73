#!/usr/bin/env bash
# Shared set-up for ./play, ./test and ./bench: install the missing Debian
# packages, then configure and build one build folder.
#   tools/setup.sh packages
#   [GAMES="a b"] tools/setup.sh build BUILD_DIR BUILD_TYPE [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

install_packages() {
    local wanted=() missing=() p
    while read -r p; do
        p="${p%%#*}"; p="${p//[[:space:]]/}"
        [ -n "$p" ] && wanted+=("$p")
    done < "$root/tools/packages.txt"
    for p in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local dir="$1" type="$2"; shift 2
    local games=()
    # GAMES="a b" (or "a;b") in the environment limits a build folder to those games.
    if [ -n "${GAMES:-}" ]; then games=(-DGAMES="$GAMES"); fi
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${games[@]}" >/dev/null
    local targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build "$dir" -j"${JOBS:-$(nproc)}" "${targets[@]}"
}

case "${1:-}" in
    packages) install_packages ;;
    build) shift; build "$@" ;;
    *) echo "usage: $0 packages | build DIR TYPE [TARGET...]" >&2; exit 2 ;;
esac
