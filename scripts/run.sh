#!/usr/bin/env bash
# Sets up, builds the program (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMM_BUILD_TESTS=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)" --target MivraMaestrel
exec "$BUILD_DIR/src/app/MivraMaestrel" "$@"
