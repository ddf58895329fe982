#!/usr/bin/env bash
# new-user-flow-monkey.sh BIN [TOUCHES]: random touches (5000 unless given; 1000 for the sanitizer build, where each
# costs several times as much) from every fifth step of the new-user flow's funnel, each on a fresh install: no crash,
# no input left blocked, no second kitten.
case $1 in
*sanitize*) touches=${2:-1000} ;;
*) touches=${2:-5000} ;;
esac
exec "$(dirname "$0")/new-user-flow-resume.sh" "$1" "$touches"
