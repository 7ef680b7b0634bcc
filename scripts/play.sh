#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DVALKOR_SANITIZE=OFF
cmake --build "$root/build" -j"$(nproc)" --target valkor game_folder
cd "$root/build/game"
exec ./valkor
