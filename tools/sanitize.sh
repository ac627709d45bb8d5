#!/usr/bin/env bash
# Builds the whole project with clang, ASan, UBSan (every finding ends the program) and libFuzzer,
# and runs the whole suite under them, the window tests included, as tools/setup.sh test runs it:
# in an empty home folder, offscreen. Leaks are checked at every program's end (the one test whose
# leak is there by design tells the checker so itself). The fuzz targets run over their seed corpora
# as tests of the suite.
# BUILD_DIR (default build-sanitize) and JOBS (default: all cores) change where and how wide it
# builds; SKIP_TESTS, a ctest pattern, leaves tests out (default: none).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-sanitize}
jobs=${JOBS:-$(nproc)}
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"

# The window manager tests run under the sanitizers too, on a display of their own.
source "$root/tools/window-manager-packages.sh"
missing=()
for p in clang libclang-rt-dev "${window_manager_test_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# The sources start from precompiled headers, which ccache caches only when told it may.
export CCACHE_SLOPPINESS=pch_defines,time_macros
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVERDANTH_SANITIZE=address,undefined -DVERDANTH_FUZZ=ON "${launcher[@]}"
cmake --build "$build" -j "$jobs"

home=$(mktemp -d "${TMPDIR:-/tmp}/verdanth-sanitize-home.XXXXXX")
trap 'rm -rf "$home"' EXIT
cd "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
skip=()
[[ -n ${SKIP_TESTS:-} ]] && skip=(-E "$SKIP_TESTS")
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state \
  XDG_CACHE_HOME=$home/.cache QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" "${skip[@]}"
