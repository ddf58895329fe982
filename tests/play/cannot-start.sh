#!/usr/bin/env bash
# cannot-start.sh BIN: without its assets, or on a driver without OpenGL ES 3, the game says why in one sentence and
# exits with a failure.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

# expect_refusal SENTENCE ENV...: runs the game with those variables, and checks what it printed and returned.
expect_refusal() {
    local sentence=$1 status
    shift
    env "$@" timeout 60 "$bin/velmora" --data-dir "$data" >"$data/out" 2>&1
    status=$?
    if [ $status -eq 0 ] || [ $status -eq 124 ] || [ "$(wc -l <"$data/out")" -ne 1 ] ||
        ! grep -qF "$sentence" "$data/out"; then
        echo "with $*: status $status, and printed:"
        cat "$data/out"
        exit 1
    fi
}

expect_refusal "The game's assets are missing from $data/none: run ./play to bake them." VELMORA_CONTENT="$data/none"
expect_refusal "Velmora needs OpenGL ES 3.0, which this computer's graphics driver does not offer" \
    MESA_GLES_VERSION_OVERRIDE=2.0
echo "both refused in one sentence"
