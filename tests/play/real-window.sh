#!/usr/bin/env bash
# real-window.sh BIN: the engine in a real window, on a display of its own.
SDL_VIDEODRIVER=x11 exec xvfb-run --auto-servernum --server-args='-screen 0 1280x800x24' \
    "$1/velmora-tests" --gtest_also_run_disabled_tests --gtest_filter='Showcase.*RealWindow*'
