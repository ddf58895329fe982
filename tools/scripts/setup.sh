# Shared by ./play and ./check, which source it from the project's root.

install_missing_packages() {
    local wanted missing=()
    mapfile -t wanted < <(grep -Ev '^(#|$)' packages.txt)
    if ! command -v apt-get >/dev/null; then
        echo "Velmora needs your system's equivalents of these Debian 12 packages: ${wanted[*]}" >&2
        command -v clang++-19 >/dev/null || exit 1
        return
    fi
    local installed
    installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${wanted[@]}" 2>/dev/null || true)
    for package in "${wanted[@]}"; do
        grep -qxF "$package installed" <<<"$installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return

    echo "Installing ${missing[*]}"
    local as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() { # preset, targets
    [ -f "build/$1/build.ninja" ] || cmake --preset "$1" --log-level=WARNING >/dev/null
    ninja -C "build/$1" ${VELMORA_JOBS:+-j "$VELMORA_JOBS"} "${@:2}"
}
