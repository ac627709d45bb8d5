#!/usr/bin/env bash
# Runs one fuzz target of the file readers with libFuzzer, ASan and UBSan for a number of seconds.
#   tools/fuzz.sh NAME SECONDS      e.g. tools/fuzz.sh statefile 600
#   tools/fuzz.sh list              the targets
# The fuzz build lives in build-fuzz (FUZZ_BUILD_DIR) and is made with clang. The run starts from
# the target's seed corpus in tests/fuzz/corpus/NAME and keeps what it finds new in the build
# folder, never in the repository. A finding (crash, leak, undefined behaviour, broken check,
# timeout) is saved as build-fuzz/findings/NAME-* and the script fails.
set -euo pipefail
# The sources start from precompiled headers, which ccache caches only when told it may.
export CCACHE_SLOPPINESS=pch_defines,time_macros

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=$(sed -n 's/^verdanth_fuzz_target(\([a-z]*\) .*/\1/p' "$root/tests/fuzz/CMakeLists.txt")

if [[ ${1:-} == list ]]; then
  echo "$targets"
  exit 0
fi
name=${1:-}
seconds=${2:-}
if [[ -z $name || ! $seconds =~ ^[0-9]+$ ]] || ! grep -qx "$name" <<<"$targets"; then
  echo "usage: $0 NAME SECONDS   (NAME one of: $(echo $targets))" >&2
  exit 2
fi
command -v clang++ >/dev/null || { echo "clang++ is needed (apt-get install clang libclang-rt-dev)" >&2; exit 2; }

if [[ ! -f $build/build.ninja ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVERDANTH_FUZZ=ON -DVERDANTH_SANITIZE=address,undefined "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j "${JOBS:-2}" --target "fuzz_$name"

corpus=$build/fuzz-corpus/$name
mkdir -p "$corpus" "$build/findings"
# The run's files stay in a folder of its own; the targets keep their own temporary folders.
export TMPDIR=${TMPDIR:-/tmp}
cd "$build"
exec "$build/tests/fuzz/fuzz_$name" "$corpus" "$root/tests/fuzz/corpus/$name" \
  -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=65536 \
  -artifact_prefix="$build/findings/$name-" -print_final_stats=1
