#!/usr/bin/env bash
# analytics.sh BIN: what the analytics services are told in a played session. A break of up to 60 seconds goes on
# with the same session and a longer one starts the next, also across a restart; a photo task with three cats ends in
# a "Level End" that names each cat and the play of its "Level Start", whose id is the player's number and the
# server's time; the studio reports the photo taken and sent; no file holds a login, a session of the back end or a
# save.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

# A section button of the HUD: an event with the session's figures. Pausing and resuming each run a frame, so a break
# of a minute is advanced as 59.9 seconds.
nursery=$'tap BreedingSection\nwait-view NurseryScreen\nwait 0.5\nback\nwait-view SanctuaryScreen\nwait 0.5'

timeout 900 "$bin/velmora-drive" --data-dir "$data/game" >"$data/out" 2>&1 <<SCRIPT || { cat "$data/out"; exit 1; }
wait-view SanctuaryScreen
admin POST debug_cat_custom {"cat_custom_id":"Marmalade"}
admin POST debug_cat_custom {"cat_custom_id":"Suki"}
restart
wait-view SanctuaryScreen
wait 2
$nursery
pause
advance 59.9
resume
wait 1
$nursery
pause
advance 61
resume
wait 1
$nursery
pause
advance 61
restart
wait-view SanctuaryScreen
wait 2
$nursery
pause
advance 30
restart
wait-view SanctuaryScreen
wait 2
$nursery

include tests/play/steps/chapter-one.play
tap Play
include tests/play/steps/take-photo.play
wait 3
tap "Next"
wait 3
tap "Next"
wait 5
SCRIPT

python3 - "$data/game/analytics" <<'PY' || { tail -30 "$data/out"; exit 1; }
import json, os, re, sys
folder = sys.argv[1]
lines = {name: [json.loads(line) for line in open(os.path.join(folder, name))] for name in os.listdir(folder)}
events = [e for e in lines["mobile-analytics.jsonl"] if "event" in e]
fail = []

# The session's count, on each press of the section button: a minute away, 61 s, 61 s with a restart, half a minute
# with a restart (the boot's own seconds count too, until the session resumes at its end).
sessions = [e["metrics"]["ov:Sessions"] for e in events
            if e["event"] == "CTA Event" and e["attributes"].get("CTASubCategory") == "nursery"]
if sessions != [1, 1, 2, 3, 3]:
    fail.append(f"sessions counted {sessions}, expected [1, 1, 2, 3, 3]")

# The task's play: its start's id is the player's number and the server's time, and its end names the three cats.
starts = [e for e in events if e["event"] == "Level Start"]
ends = [e for e in events if e["event"] == "Level End"]
if len(starts) != 1 or len(ends) != 1:
    fail.append(f"{len(starts)} starts and {len(ends)} ends")
else:
    start, end = starts[0], ends[0]
    play = start["attributes"]["playID"]
    user = start["attributes"]["SolvaneID"]
    if not (play.startswith(user) and re.fullmatch(r"\d{10}", play[len(user):])):
        fail.append(f"play id {play} is not {user} and the time")
    if end["attributes"].get("playID") != play:
        fail.append(f"the end's play {end['attributes'].get('playID')} is not the start's {play}")
    numbers = end["metrics"]
    missing = [k for k in ("catID", "catID_02", "catID_03", "catLevel_01", "catLevel_02", "catLevel_03")
               if k not in numbers]
    if missing or "catID_01" in numbers or len({numbers.get("catID"), numbers.get("catID_02"), numbers.get("catID_03")}) != 3:
        fail.append(f"the end's cats: missing {missing} in {sorted(numbers)}")

# The studio: opened from the HUD's photo button (here from the chapters, so not reported) and the photo taken.
photos = [(e["attributes"]["countType"], e["attributes"].get("impressionName"), e["attributes"].get("screenName"))
          for e in events if e["event"] == "CTA Event" and e["attributes"].get("CTACategory") == "Photo"]
if photos != [("Click", "PhotoNode", "PhotoEditScreen")]:
    fail.append(f"photo offers {photos}")

# Booleans go as text; nothing names or carries a login, a back-end session or a save.
secret = re.compile(r"token|session_?id|payload|auth|password|secret|blob|save", re.I)
for name, entries in lines.items():
    for entry in entries:
        for kind in ("attributes", "metrics"):
            for key, value in entry.get(kind, {}).items():
                if secret.search(key):
                    fail.append(f"{name}: {entry.get('event')} has {key}")
                if isinstance(value, bool):
                    fail.append(f"{name}: {entry.get('event')}.{key} is a JSON boolean")
                if isinstance(value, str) and len(value) > 255:
                    fail.append(f"{name}: {entry.get('event')}.{key} is {len(value)} characters long")
coldboots = {e["attributes"]["Coldboot"] for e in events if e["event"] == "Session Start"}
if not coldboots <= {"True", "False"} or not coldboots:
    fail.append(f"Coldboot as {coldboots}")
if fail:
    sys.exit("\n".join(fail))
PY
