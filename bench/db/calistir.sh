#!/usr/bin/env bash
# Storage bridge benchmarks (measurements, never pass/fail):
#   1. host side, in one process (Google Benchmark): db_sorgula of 10,000 rows x 10 columns against
#      stepping the same rows with the raw SQLite C API; db_calistir_coklu of 100,000 rows in one
#      transaction against a raw prepared-statement loop;
#   2. end to end from Node through the test bridge against better-sqlite3 reading the same file.
# The Node peer lives only here (bench/db/package.json) and is installed, compiled from source, on
# the first run. Build folder: $TOMRIL_DERLEME, default build/.
set -euo pipefail
kok="$(cd "$(dirname "$0")/../.." && pwd)"
derleme="${TOMRIL_DERLEME:-$kok/build}"

cmake -S "$kok" -B "$derleme" >/dev/null
cmake --build "$derleme" -j2 --target tomril tomril_bench

cd "$kok/bench/db"
if [ ! -f node_modules/better-sqlite3/build/Release/better_sqlite3.node ]; then
  # Never a prebuilt binary: compile against the headers of the Node that runs the benchmark.
  onek="$(dirname "$(dirname "$(readlink -f "$(command -v node)")")")"
  [ -f "$onek/include/node/common.gypi" ] && export npm_config_nodedir="$onek"
  npm_config_build_from_source=true npm ci --no-audit --no-fund
fi

sonuc="$(mktemp -d)"
trap 'rm -rf "$sonuc"' EXIT
"$derleme/tomril_bench" --benchmark_min_time=2 --benchmark_out="$sonuc/host.json" --benchmark_out_format=json
node --expose-gc uctan_uca.mjs "$derleme/tomril" | tee "$sonuc/uctan_uca.json"

node -e '
const fs = require("fs");
const h = JSON.parse(fs.readFileSync(process.argv[1], "utf8")).benchmarks;
const e = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const b = (ad) => h.find((x) => x.name === ad);
const oran = (a, c, k) => (b(a)[k] / b(c)[k]).toFixed(2);
console.log("\nOranlar (tek calistirma; islemci zamani makine yukune karsi daha kararli):");
console.log(`  host: db_sorgula / ham adim        islemci ${oran("DbSorgula", "HamAdim", "cpu_time")}x   duvar ${oran("DbSorgula", "HamAdim", "real_time")}x   (hedef <= 2x)`);
console.log(`  host: db_calistir_coklu hizi / ham  islemci ${oran("HamEkleme", "DbCalistirCoklu", "cpu_time")}   duvar ${oran("HamEkleme", "DbCalistirCoklu", "real_time")}   (hedef >= 0.60)`);
console.log(`        istek govdesinin cozumlenmesiyle  islemci ${oran("HamEkleme", "DbCalistirCokluMetinden", "cpu_time")}   duvar ${oran("HamEkleme", "DbCalistirCokluMetinden", "real_time")}`);
console.log(`  uctan uca: kopru / better-sqlite3   islemci ${e.sorgu_orani.kopru_islemci}x   duvar ${e.sorgu_orani.kopru_duvar}x   (hedef <= 3x)`);
console.log(`        sikistirmasiz yanitla          islemci ${e.sorgu_orani.sikistirmasiz_islemci}x   duvar ${e.sorgu_orani.sikistirmasiz_duvar}x`);
console.log(`  uctan uca toplu ekleme hizi / better-sqlite3  islemci ${e.ekleme_hiz_orani.islemci}   duvar ${e.ekleme_hiz_orani.duvar}   (hedef >= 0.60)`);
console.log(`        govdeyi Node fetch ile gondererek      islemci ${e.ekleme_hiz_orani_fetch.islemci}   duvar ${e.ekleme_hiz_orani_fetch.duvar}`);
' "$sonuc/host.json" "$sonuc/uctan_uca.json"
