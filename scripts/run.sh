#!/usr/bin/env bash
# Installs the dependencies, builds the runner and starts the module on the embedded
# stand-in platform and stand-in host. Extra arguments go to tindaro-app (see --help).
# It shares the build folder and configuration of scripts/test.sh, so after one of them the
# other builds only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir="${TINDARO_BUILD_DIR:-build/dev}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTINDARO_WERROR=ON
cmake --build "$build_dir" --parallel "$(nproc)" --target tindaro-app
exec "$build_dir/app/tindaro-app" --scenario host/scenarios/default.json "$@"
