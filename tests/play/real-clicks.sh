#!/usr/bin/env bash
# real-clicks.sh BIN: plays the game itself in a window, with a real mouse and keyboard, and then asks the driver
# whether the club has the name that was typed.
set -euo pipefail
[ -n "${VELMORA_HAS_DISPLAY:-}" ] ||
    VELMORA_HAS_DISPLAY=1 exec xvfb-run --auto-servernum --server-args='-screen 0 1280x720x24' bash "$0" "$@"

data=$(mktemp -d)
SDL_VIDEODRIVER=x11 "$1/velmora" --data-dir "$data" --size 1280x720 --verbose 2>"$data/log" &
game=$!
trap 'kill $game 2>/dev/null || true; rm -rf "$data"' EXIT

# Does something again and again, as a player would, until the log shows its effect.
until_logged() {
    for _ in $(seq 90); do
        grep -qF "$1" "$data/log" && return
        "${@:2}"
        sleep 1.5
    done
    echo "never logged: $1"
    tail -n 30 "$data/log"
    exit 1
}
click() { xdotool mousemove "$1" "$2" click 1; }
rename() {
    click 160 45
    sleep 1
    click 720 240
    xdotool key --delay 5 $(printf 'BackSpace %.0s' {1..20})
    xdotool type Whiskers
    click 640 565
}

until_logged 'Going to Sanctuary' true
until_logged '"social_profile_name":"Whiskers"' rename
until_logged '"alias":"Whiskers"' true
kill -TERM $game
wait $game
! grep -E '^(error|exception):' "$data/log" || exit 1

printf 'wait-view SanctuaryScreen\nexpect "Whiskers"\n' | "$1/velmora-drive" --data-dir "$data"
