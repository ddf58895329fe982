# Sourced by the scripts that play the game in a window with a real mouse. They set $data, and `start` sets $log and
# $game.

# Each start has a log of its own: start N BIN [OPTIONS...].
start() {
    log=$data/log$1
    SDL_VIDEODRIVER=x11 "$2/velmora" --data-dir "$data" --consent opt_out --size 1280x720 --verbose "${@:3}" 2>"$log" &
    game=$!
}
stop() {
    kill -TERM $game
    wait $game
    ! grep -E '^(error|exception):' "$log" || exit 1
}

# Does something again and again, as a player would, until the log shows its effect ($times times, if set).
until_logged() {
    for _ in $(seq 90); do
        [ "$(grep -cF "$1" "$log")" -ge "${times:-1}" ] && return
        "${@:2}"
        sleep 1.5
    done
    echo "never logged: $1"
    tail -n 30 "$log"
    exit 1
}
click() { xdotool mousemove "$1" "$2" click 1; }
