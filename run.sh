#!/usr/bin/env bash
# Installs what is missing, builds, stages the program folder with its content and starts
# the program: Orvendel_GO (English interface), or 翎川围棋 (Chinese interface) with --chinese.
# Every other argument goes to the program (--all-menus: the edit and research menus too).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install_deps.sh

export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_BENCH=OFF
cmake --build build -j "$(nproc)" --target orvendel_go_en orvendel_go_zh stage_content

program="Orvendel_GO"
arguments=()
for argument in "$@"; do
  if [ "$argument" = "--chinese" ]; then program="翎川围棋"; else arguments+=("$argument"); fi
done
exec "build/program/$program" ${arguments[@]+"${arguments[@]}"}
