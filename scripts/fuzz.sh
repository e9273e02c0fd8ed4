#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers into build-fuzz/ and runs each
# for a bounded time (default 60 s each): ./scripts/fuzz.sh [SECONDS] [TARGET...]
# Crashes are kept in build-fuzz/crashes/TARGET/; each one found belongs as a regression
# test in tests/core.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_dia fuzz_parametres fuzz_import_texte)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "Installing clang"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang >/dev/null
fi

flags="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DIONARAS_FUZZ=ON -DIONARAS_BUILD_UI=OFF -DIONARAS_BUILD_TESTS=OFF -DIONARAS_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build build-fuzz -j2 --target "${targets[@]}"

status=0
for t in "${targets[@]}"; do
  seeds=fuzz/corpus/${t#fuzz_}
  corpus=build-fuzz/corpus/$t
  crashes=build-fuzz/crashes/$t
  mkdir -p "$corpus" "$crashes"
  echo "== $t: ${seconds} s"
  if ! ./build-fuzz/bin/"$t" "$corpus" "$seeds" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$crashes/" -print_final_stats=1 2>build-fuzz/$t.log; then
    status=1
    echo "   crash: see build-fuzz/$t.log and $crashes/"
  fi
  grep -E "stat::number_of_executed_units|cov: " build-fuzz/$t.log | tail -2 || true
done
exit $status
