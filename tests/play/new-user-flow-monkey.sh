#!/usr/bin/env bash
# new-user-flow-monkey.sh BIN [TOUCHES]: random touches (5000 unless given) from every fifth step of the new-user
# flow's funnel, each on a fresh install: no crash, no input left blocked, no second kitten.
exec "$(dirname "$0")/new-user-flow-resume.sh" "$1" "${2:-5000}"
