#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds Verdanth, and then either lays out the
# program folder (play) or runs every test (test).
#   tools/setup.sh play    build, lay out build/Verdanth/ and start the game
#   tools/setup.sh test    build and run all tests offscreen, in an empty home folder that they
#                          must leave empty and without changing the program folder
# BUILD_DIR (default build) and JOBS (default: all cores) change where and how wide it builds.
set -euo pipefail

mode=${1:-}
if [[ $mode != play && $mode != test ]]; then
  echo "usage: $0 play|test" >&2
  exit 2
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
build=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}

source "$root/tools/window-manager-packages.sh"
packages=(g++ cmake ninja-build python3 libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libzip-dev
          libxxhash-dev fonts-crosextra-carlito fonts-dancingscript qt6-translations-l10n)
# The tests also read and write the model's files under a German locale, read the manuals' text
# out of their PDFs, and run windows under a window manager on a display of their own.
[[ $mode == test ]] && packages+=(locales poppler-utils "${window_manager_test_packages[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ $mode == test ]] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "Could not generate de_DE.UTF-8; the German-locale tests skip themselves."
fi

# The tests' build treats every compiler warning as an error; a player's build must not stop at
# one, so that a newer compiler's new warning cannot keep the game from building. Both commands
# build in the one folder with the same flags, so that whichever runs second reuses what the
# first compiled: play, too, treats warnings as errors, and only when a warning stops it does it
# build again without (the folder then stays so for play, and test builds it again as its own).
configure() {
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANTH_WERROR="$1"
}
if [[ $mode == test ]]; then
  configure ON
  cmake --build "$build" -j "$jobs"
else
  # The game and Lexmill with the program folder they need; no test.
  targets=(--target Verdanth Lexmill)
  werror=ON
  grep -q '^VERDANTH_WERROR:BOOL=OFF$' "$build/CMakeCache.txt" 2>/dev/null && werror=OFF
  configure $werror
  log=$(mktemp "${TMPDIR:-/tmp}/verdanth-build.XXXXXX")
  trap 'rm -f "$log"' EXIT
  if ! cmake --build "$build" -j "$jobs" "${targets[@]}" 2>&1 | tee "$log"; then
    [[ $werror == ON ]] && grep -q -- '-Werror' "$log" || exit 1
    echo
    echo "A compiler warning stopped the build; building again with warnings allowed."
    configure OFF
    cmake --build "$build" -j "$jobs" "${targets[@]}"
  fi
  rm -f "$log"
  trap - EXIT
fi

if [[ $mode == play ]]; then
  echo
  echo "The program folder is laid out in $build/Verdanth; the game is $build/Verdanth/Verdanth."
  if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
    exec "$build/Verdanth/Verdanth"
  fi
  echo "No display here: start $build/Verdanth/Verdanth from a desktop session."
else
  # The tests run with a home folder of their own, empty, that they must leave empty: a test
  # that writes into the home, documents or configuration folder fails the run (the test
  # user_files_untouched) instead of touching the user's.
  # Qt's runtime folder is theirs too, beside it.
  home=$(mktemp -d "${TMPDIR:-/tmp}/verdanth-test-home.XXXXXX")
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/verdanth-test-runtime.XXXXXX")
  trap 'rm -rf "$home" "$runtime"' EXIT
  cd "$build"
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state \
    XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j "$jobs"
fi
