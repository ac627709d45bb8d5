#!/usr/bin/env bash
# Builds the model, file and setup tests and the file readers' fuzz targets with clang, ASan,
# UBSan (every finding ends the program) and libFuzzer, and runs them: the tests, and each fuzz
# target over its seed corpus. Leaks are checked at every program's end.
# BUILD_DIR (default build-sanitize) and JOBS (default: all cores) change where and how wide it builds.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-sanitize}
jobs=${JOBS:-$(nproc)}
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"

missing=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVERDANTH_SANITIZE=address,undefined -DVERDANTH_FUZZ=ON "${launcher[@]}"
targets=(model_tests platform_file_tests setup_tests session_tests)
for name in $("$root/tools/fuzz.sh" list); do targets+=("fuzz_$name"); done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

cd "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The whole games of the driver and the region data's scripts run in the ordinary build, and so does
# the check that every test has a time limit, which needs every test of the build.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -L "model|files" -E "^(verdanth_sim_|regiondata_|every_test_has_a_time_limit$)"
