#!/usr/bin/env bash
# Builds one libFuzzer target with clang (build-fuzz/) and runs it for a while:
#   scripts/fuzz.sh TARGET SECONDS [more libFuzzer options]
# TARGET is one of the names in fuzz/fuzz_targets.cpp. Clang and its fuzzer runtime are
# installed when missing. New inputs go to build-fuzz/corpus/TARGET; the kept inputs of
# fuzz/corpus/TARGET and the texts at the readers' limits (build-fuzz/seeds/TARGET, written
# by fuzz_seeds --limits) seed the run. A failing input is written to
# build-fuzz/artifacts/: copy it into fuzz/corpus/TARGET once the reader is mended, and the
# tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2

./scripts/install_deps.sh --fuzz

# How long an input may grow. libFuzzer's length control starts an input's limit at the
# longest seed and raises it slowly while nothing new is found, so that in a run of minutes
# a reader of SGF texts would meet short texts only: those targets turn it off
# (-len_control=0) and take inputs up to their reader's own limit, one byte past it, with
# the bytes their target reads first. A database file fits only when written with small
# pages (the kept seeds use 512).
case "$target" in
  # a file of 2,000,003 bytes (4 × 500,000 characters and a byte order mark)
  sgf_import) length=(-len_control=0 -max_len=2000005) ;;
  # a text of 500,000 characters
  joseki_import) length=(-len_control=0 -max_len=2000002) ;;
  # a text of 32,767 characters, UTF-8 of up to 4 bytes each
  sgf_moves) length=(-len_control=0 -max_len=131070) ;;
  # a record file of 2,000,000 bytes, with the name box and the files' names before it
  sgf_folder) length=(-len_control=0 -max_len=2000300) ;;
  # a collection whose record holds a text of 500,000 characters
  collection_import) length=(-len_control=0 -max_len=2097152) ;;
  # any length is read; 1 MiB holds a game's 70 moves among long comments
  opening_import) length=(-len_control=0 -max_len=1048576) ;;
  # the generator's bytes (a record of several KB from a few hundred), or a file's bytes past
  # the 2 KB the charset detector samples
  sgf_charset) length=(-len_control=0 -max_len=65536) ;;
  settings_file | settings_bytes) length=() ;;
  *) length=(-max_len=65536) ;;
esac

export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORV_FUZZ=ON -DORV_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "${JOBS:-2}" --target "fuzz_$target" fuzz_seeds
mkdir -p "build-fuzz/corpus/$target" "build-fuzz/artifacts" "fuzz/corpus/$target"
# The texts at the readers' limits, too long to keep in fuzz/corpus, seed the run as well.
rm -rf build-fuzz/seeds
build-fuzz/fuzz/fuzz_seeds --limits build-fuzz/seeds
seeds=()
if [ -d "build-fuzz/seeds/$target" ]; then seeds=("build-fuzz/seeds/$target"); fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
exec "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
  "${length[@]}" -artifact_prefix="build-fuzz/artifacts/$target-" "$@" \
  "build-fuzz/corpus/$target" "fuzz/corpus/$target" "${seeds[@]}"
