#!/usr/bin/env bash
# Builds one libFuzzer target with clang, AddressSanitizer and UBSan, seeds its corpus from
# the test fixtures and runs it for SECONDS:
#   scripts/fuzz.sh TARGET SECONDS
# Findings (crash-*, leak-*, timeout-* files) are written to build/fuzz/findings/TARGET/; the
# corpus grows in build/fuzz/corpus/TARGET/ and is reused by the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
targets="json_readers box_record deployment_settings scenario secret_mask"
if [ $# -ne 2 ] || [[ " $targets " != *" $1 "* ]] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS   (TARGET: ${targets// /, })" >&2
  exit 1
fi
target="$1"
seconds="$2"

scripts/install-deps.sh
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=()
for p in clang-14 libclang-rt-14-dev sqlite3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTINDARO_BUILD_TESTS=OFF -DTINDARO_BUILD_FUZZ=ON
cmake --build "$build" --target "fuzz_$target" --parallel "$(nproc)"

corpus="$build/corpus/$target"
seeds="$build/seeds/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$seeds" "$findings"
rm -f "$seeds"/*
case "$target" in
  json_readers)
    cp devserver/data/*.json "$seeds/"
    ;;
  box_record)
    # Every record of the stored-format fixture, one file each.
    # A copy: opening the fixture itself would leave journal files beside it.
    fixture="$build/v1-fixture.sqlite"
    cp tests/data/datasources/local/fixtures/v1.sqlite "$fixture"
    for table in $(sqlite3 "$fixture" "SELECT name FROM sqlite_master WHERE name LIKE 'box_%'"); do
      sqlite3 "$fixture" "SELECT writefile('$seeds/$table-' || record_key, value) FROM \"$table\"" >/dev/null
    done
    ;;
  deployment_settings)
    cp res/settings/*.json "$seeds/"
    ;;
  scenario)
    cp host/scenarios/*.json "$seeds/"
    ;;
  secret_mask)
    cp devserver/data/*.json host/scenarios/*.json "$seeds/"
    ;;
esac

# Every key name the fixtures use, as a dictionary: the readers look for exact names.
dictionary="$build/seeds/$target.dict"
grep -oh '"[A-Za-z_][A-Za-z0-9_ .-]*":' devserver/data/*.json host/scenarios/*.json res/settings/*.json |
  sort -u | sed 's/^"\(.*\)":$/"\\"\1\\""/' >"$dictionary"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
"$build/fuzz/fuzz_$target" "$corpus" "$seeds" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
  -artifact_prefix="$findings/" -print_final_stats=1 -dict="$dictionary"
