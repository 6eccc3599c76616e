#!/usr/bin/env bash
# Renders the home screen offscreen in Vietnamese and English, with and without saved places
# and a pending order, into docs/screenshots/. Each set starts from an empty device store.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir="${TINDARO_BUILD_DIR:-build/dev}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTINDARO_BUILD_TESTS=OFF
cmake --build "$build_dir" --parallel "$(nproc)" --target tindaro-app
app="$build_dir/app/tindaro-app"
out=docs/screenshots
mkdir -p "$out"
device=$(mktemp -d)
trap 'rm -rf "$device"' EXIT

# A fresh phone for each set: the box store and the preferences live under these.
fresh_device() {
  rm -rf "$device"/*
  export XDG_DATA_HOME="$device/data" XDG_CONFIG_HOME="$device/config"
}

for language in vi en; do
  # The signed-in user with two saved places: one ride booked earlier, then a second one
  # priced and left unplaced, which the home screen offers to resume.
  fresh_device
  "$app" book --to "Sân bay Tân Sơn Nhất" > /dev/null 2>&1
  "$app" book --to "Landmark 81" --leave-unplaced > /dev/null 2>&1
  "$app" --language "$language" --window-size 390x1000 \
    --screenshot "$out/home-$language-saved-places-pending-order.png" 2> /dev/null

  # A user who has just signed up: nothing saved, nothing booked.
  fresh_device
  "$app" --scenario host/scenarios/new-user.json --language "$language" --window-size 390x1000 \
    --screenshot "$out/home-$language-new-user.png" 2> /dev/null
done
