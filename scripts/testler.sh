#!/usr/bin/env bash
# Runs every test suite against the built tree and ends with one line "N passed, N failed".
# A suite that crashes before reporting counts as one failure.
set -uo pipefail
cd "$(dirname "$0")/.."
rapor=build/test-raporlari
rm -rf "$rapor" && mkdir -p "$rapor"

gecen=0
kalan=0
say() { gecen=$((gecen + $1)); kalan=$((kalan + $2)); }

# Host unit tests (GoogleTest through CTest), counted from the JUnit report.
ctest --test-dir build --output-on-failure --output-junit "$PWD/$rapor/ctest.xml"
if [ -f "$rapor/ctest.xml" ]; then
  read -r n f < <(node -e '
    const x = require("fs").readFileSync(process.argv[1], "utf8");
    const a = (k) => Number((x.match(new RegExp(`<testsuite[^>]*\\s${k}="(\\d+)"`)) || [0, 0])[1]);
    console.log(a("tests") - a("skipped") - a("disabled"), a("failures") + a("errors"));' "$rapor/ctest.xml")
  say $((n - f)) "$f"
else
  say 0 1
fi

# Type check of the UI and the test code.
if npx tsc --noEmit -p tsconfig.json; then say 1 0; else say 0 1; fi

# Vitest projects: domain tests through the real host, the browser tests in Chromium, then the desktop window.
for proje in alan tarayici masaustu; do
  secim=(--project "$proje")
  # The desktop smoke suite (the real window, each file under an Xvfb display of its own) has its own config.
  [ "$proje" = masaustu ] && secim=(--config tests/masaustu/vitest.config.ts)
  npx vitest run "${secim[@]}" --reporter=default --reporter=json --outputFile.json="$PWD/$rapor/$proje.json"
  if [ -f "$rapor/$proje.json" ]; then
    read -r p f < <(node -e '
      const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
      const kirik = r.testResults.filter((t) => t.status === "failed" && t.assertionResults.length === 0).length;
      console.log(r.numPassedTests, r.numFailedTests + kirik);' "$rapor/$proje.json")
    say "$p" "$f"
  else
    say 0 1
  fi
done

# The key store against a real Secret Service, in a private D-Bus session of its own.
zincir="$(./tests/anahtar/zincir.sh 2>&1 | tee /dev/stderr | grep -E '^[0-9]+ passed, [0-9]+ failed$' | tail -n 1)"
if [[ "$zincir" =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed$ ]]; then
  say "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
else
  say 0 1
fi

echo "$gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
