#!/bin/sh
# Runs a test program on a virtual X display of its own (a free display number, so runs side
# by side do not meet); exits 77, which the test runner counts as skipped, where there is none.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run not found: the on-screen check is skipped (scripts/setup.sh installs it)"
    exit 77
fi
exec xvfb-run -a -s '-screen 0 1600x1000x24' "$@"
