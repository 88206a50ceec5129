#!/usr/bin/env bash
# Gateway benchmarks (measurements, never pass/fail), each against curl reading the same local URL:
#   1. in one process (Google Benchmark): AgKapisi reading a 10 MB body against raw libcurl;
#   2. end to end from Node: ag_istegi through the test bridge against the curl program.
# Build folder: $TOMRIL_DERLEME, default build/.
set -euo pipefail
kok="$(cd "$(dirname "$0")/../.." && pwd)"
derleme="${TOMRIL_DERLEME:-$kok/build}"
cmake -S "$kok" -B "$derleme" >/dev/null
cmake --build "$derleme" -j2 --target tomril tomril_ag_bench
"$derleme/tomril_ag_bench" --benchmark_min_time=3
cd "$kok" && TOMRIL_IKILI="$derleme/tomril" ./node_modules/.bin/tsx bench/ag/akis.ts
