"""cloud_copy.py FOLDER [COINS]: the one saved game under FOLDER holds a whole cloud copy, without the device's own
keys, and with that many coins in its summary when they are given."""
import base64
import glob
import json
import sys

DEVICE_KEYS = {"AtmosphereMuted", "AtmosphereVolume", "MusicMuted", "MusicVolume", "SFXMuted", "SFXVolume",
               "vosk:photo:cache", "vosk:quality:level", "debug_ab_versions"}


def fail(message):
    print("cloud copy: " + message)
    sys.exit(1)


games = glob.glob(sys.argv[1] + "/*/*.save")
if len(games) != 1:
    fail("expected one saved game, found %d" % len(games))
blob = json.loads(base64.b64decode(json.load(open(games[0]))["data"]))
if list(blob) != ["CloudIdentifier", "ProfileSaveData", "TimeStamp"]:
    fail("the copy's keys are %s" % list(blob))
identifier = blob["CloudIdentifier"]
if not identifier["Timestamp"].startswith("-"):
    fail("a local save time is stored with its kind, so negative: %s" % identifier["Timestamp"])
if len(sys.argv) > 2 and identifier["sc"] != int(sys.argv[2]):
    fail("the summary holds %s coins" % identifier["sc"])
payload = json.loads(base64.b64decode(blob["ProfileSaveData"]))
if list(payload) != ["type", "id", "token", "player_profile"]:
    fail("the payload's keys are %s" % list(payload))
profile = payload["player_profile"]["UserProfile"]
if not profile:
    fail("the profile is empty")
if DEVICE_KEYS & set(profile):
    fail("the copy holds the device's %s" % sorted(DEVICE_KEYS & set(profile)))
