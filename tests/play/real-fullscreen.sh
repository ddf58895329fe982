#!/usr/bin/env bash
# real-fullscreen.sh BIN: the game in a real window. A window is never narrower or lower than 1280 x 720, so that its
# text is no smaller than there: a tall one shows the landscape picture at that width between bars. F11 fills the
# screen and Alt+Enter goes back to the window. The window's size, place and fullscreen state open again at the next
# start, unless --size names another; both obey the same floor.
set -euo pipefail
[ -n "${VELMORA_HAS_DISPLAY:-}" ] ||
    VELMORA_HAS_DISPLAY=1 exec xvfb-run --auto-servernum --server-args='-screen 0 1920x1700x24' bash "$0" "$@"

bin=$1 data=$(mktemp -d) game= desktop=
trap 'kill $game $desktop 2>/dev/null || true; rm -rf "$data"' EXIT
pictures=${VELMORA_TEST_PICTURES:-$data}
# A window fills the screen through the window manager, as on a desktop.
openbox >/dev/null 2>&1 &
desktop=$!

source "$(dirname "$0")/clicks.bash"
# open N [OPTIONS...]: as `start`, with the window that the options or the last run give.
open() {
    log=$data/log$1
    SDL_VIDEODRIVER=x11 "$bin/velmora" --data-dir "$data" --consent opt_out --skip-new-user-flow true --verbose \
        "${@:2}" 2>"$log" &
    game=$!
    until_logged 'DailyLoginPopup opened' true
    sleep 2
}
window() { xdotool search --sync --name '^Velmora$' | head -1; }
size() { xdotool getwindowgeometry --shell "$(window)" | awk -F= '/^(WIDTH|HEIGHT)=/{printf "%s%s", sep, $2; sep="x"}'; }
expect_size() {
    for _ in $(seq 40); do
        [ "$(size)" = "$1" ] && return
        sleep 0.25
    done
    echo "the window is $(size), not $1"
    exit 1
}
kept() { python3 -c 'import json, sys; w = json.load(open(sys.argv[1])); print(w["width"], w["height"], w["fullscreen"])' \
    "$data/window.json"; }
expect_kept() { [ "$(kept)" = "$1" ] || { echo "kept $(kept), not $1"; exit 1; }; }
# shot NAME: the window as the desktop shows it.
shot() {
    sleep 1
    import -window "$(window)" "$pictures/$1.png"
}
# colour NAME X Y: one pixel of a shot, as six hex digits.
colour() { convert "$pictures/$1.png" -crop "1x1+$2+$3" -depth 8 -format '%[hex:p{0,0}]' info:; }

key() {
    xdotool windowactivate --sync "$(window)"
    xdotool key "$1"
}

# A phone's tall screen is widened to 1280, and shows the landscape picture, 1280 x 960, with black bars above and
# below: the bars end where the picture starts.
open 1 --size 750x1624
expect_size 1280x1624
shot real-window-tall
[ "$(colour real-window-tall 640 300)" = 000000 ] || { echo "no bar above the picture"; exit 1; }
[ "$(colour real-window-tall 640 1300)" = 000000 ] || { echo "no bar below the picture"; exit 1; }
[ "$(colour real-window-tall 640 812)" != 000000 ] || { echo "no picture in the middle"; exit 1; }
# The window manager cannot make it narrower either.
xdotool windowsize --sync "$(window)" 600 1624 || true
sleep 1
expect_size 1280x1624

# F11 fills the screen, here as tall as it is wide, so that the picture has bars again; the window is kept so.
key F11
expect_size 1920x1700
shot real-window-fullscreen
stop
expect_kept '1280 1624 True'

# The next start opens full screen again; Alt+Enter goes back to the window that it was.
open 2
expect_size 1920x1700
key alt+Return
expect_size 1280x1624
stop
expect_kept '1280 1624 False'

# A kept window under the floor, as an older run may have left it, opens at the floor.
python3 -c 'import json, sys; json.dump({"x": 0, "y": 0, "width": 600, "height": 400, "fullscreen": False},
    open(sys.argv[1], "w"))' "$data/window.json"
open 3
expect_size 1280x720
stop

# --size wins over the kept window.
open 4 --size 1624x750
expect_size 1624x750
stop
expect_kept '1624 750 False'
echo "real-fullscreen: passed"
