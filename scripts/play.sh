#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
started=$(date +%s)
"$root/scripts/configure.sh" "$root" "$root/build" -DCMAKE_BUILD_TYPE=Release -DVALKOR_SANITIZE=OFF \
  -DVALKOR_BUILD_TESTS=OFF -DVALKOR_BUILD_BENCH=OFF
cmake --build "$root/build" -j"$(nproc)" --target valkor game_folder
echo "Build: $(( $(date +%s) - started )) s"
cd "$root/build/game"
exec ./valkor
