#!/usr/bin/env bash
# Runs every test suite against the built tree and ends with the names of the failed tests (the
# tail of a long log is often all a reader sees) and one line "N passed, N failed".
# A suite that crashes before reporting counts as one failure.
set -uo pipefail
cd "$(dirname "$0")/.."
rapor=build/test-raporlari
rm -rf "$rapor" && mkdir -p "$rapor"

gecen=0
kalan=0
kiriklar=()
say() { gecen=$((gecen + $1)); kalan=$((kalan + $2)); }
# kirik NAME: remembers a failed test (or suite) for the closing list.
kirik() { kiriklar+=("$1"); }
# rapordan PREFIX: reads a report's summary from stdin, "passed failed" on the first line and then the
# name of each failed test, one per line.
rapordan() {
  local p f ad
  read -r p f
  say "$p" "$f"
  while IFS= read -r ad; do kirik "$1: $ad"; done
}

# Host unit tests (GoogleTest through CTest), counted from the JUnit report.
ctest --test-dir build --output-on-failure --output-junit "$PWD/$rapor/ctest.xml"
if [ -f "$rapor/ctest.xml" ]; then
  rapordan host < <(node -e '
    const x = require("fs").readFileSync(process.argv[1], "utf8");
    const a = (k) => Number((x.match(new RegExp(`<testsuite[^>]*\\s${k}="(\\d+)"`)) || [0, 0])[1]);
    const f = a("failures") + a("errors");
    console.log(a("tests") - a("skipped") - a("disabled") - f, f);
    for (const m of x.matchAll(/<testcase[^>]*name="([^"]*)"[^>]*status="fail"/g)) console.log(m[1]);' "$rapor/ctest.xml")
else
  say 0 1; kirik "host: no report"
fi

# Type check of the UI and the test code.
if npx tsc --noEmit -p tsconfig.json; then say 1 0; else say 0 1; kirik "type check"; fi

# Vitest projects: domain tests through the real host, the browser tests in Chromium, then the desktop window.
for proje in alan tarayici masaustu; do
  secim=(--project "$proje")
  # The desktop smoke suite (the real window, each file under an Xvfb display of its own) has its own config.
  [ "$proje" = masaustu ] && secim=(--config tests/masaustu/vitest.config.ts)
  npx vitest run "${secim[@]}" --reporter=default --reporter=json --outputFile.json="$PWD/$rapor/$proje.json"
  if [ -f "$rapor/$proje.json" ]; then
    rapordan "$proje" < <(node -e '
      const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
      const bos = r.testResults.filter((t) => t.status === "failed" && t.assertionResults.length === 0);
      console.log(r.numPassedTests, r.numFailedTests + bos.length);
      for (const t of r.testResults) {
        const dosya = require("path").relative(process.cwd(), t.name);
        if (bos.includes(t)) console.log(`${dosya} (the file did not run)`);
        for (const a of t.assertionResults) if (a.status === "failed") console.log(`${dosya} > ${a.fullName}`);
      }' "$rapor/$proje.json")
  else
    say 0 1; kirik "$proje: no report"
  fi
done

# The key store against a real Secret Service, in a private D-Bus session of its own.
zincir="$(./tests/anahtar/zincir.sh 2>&1 | tee /dev/stderr)"
while IFS= read -r ad; do kirik "Secret Service: ${ad#FAIL }"; done < <(grep -E '^FAIL ' <<<"$zincir")
ozet="$(grep -E '^[0-9]+ passed, [0-9]+ failed$' <<<"$zincir" | tail -n 1)"
if [[ "$ozet" =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed$ ]]; then
  say "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
else
  say 0 1; kirik "Secret Service: no summary"
fi

if [ "${#kiriklar[@]}" -gt 0 ]; then
  echo "Failed:"
  printf '  %s\n' "${kiriklar[@]}"
fi
echo "$gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
