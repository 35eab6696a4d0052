#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo home folder and demo simulator,
# and starts Vantorplanner on them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
build="${VP_BUILD_DIR:-$PWD/build}"
demo="$build/demo"
# The demo installation first (home, simulator, registry), then the demo scenery area; both
# keep what an earlier run made.
"$build/tools/make_demo" "$PWD" "$demo"
# The demo scenery never blocks the start: what it cannot do is left to the program.
if [ -x "$build/tools/make_demo_scenery" ]; then
    "$build/tools/make_demo_scenery" "$PWD" "$demo" || echo "run.sh: the demo scenery was not prepared; starting anyway" >&2
fi
export VANTORPLANNER_REGISTRY="$demo/registry.ini"
program="$demo/home/Vantorplanner"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
    echo "No display found. Start the program under a virtual display, for example:"
    echo "  xvfb-run -a ./run.sh"
    exit 1
fi
if [ "${VP_DEMO_SIM:-0}" != "1" ]; then
    exec "$program" "$demo/home"
fi
# The stand-in simulator flies between Munich and Nuremberg while the program runs; it is ended
# by its process id when the program exits.
export VANTORPLANNER_SIMLINK="$demo/sim.sock"
"$build/tools/sim_standin" --socket "$VANTORPLANNER_SIMLINK" \
    --progid Orvenstack.FSData2000 --progid Orvenstack.FSData98 \
    --apt "$PWD/data/navdata/apt-core.dat.gz" --route "EDDM;EDDN" \
    --speed 120 --altitude 1500 >/dev/null &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true' EXIT
"$program" "$demo/home"
