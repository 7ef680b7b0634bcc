#!/usr/bin/env bash
# Configures a build folder: configure.sh SOURCE BUILD [cmake options...].
# A new folder is made with Ninja when it is installed; a folder that exists
# keeps the generator it was made with. Compiling goes through ccache when it
# is installed (see cmake/CompilerCache.cmake).
set -euo pipefail
source_dir="$1"; build_dir="$2"; shift 2
generator=()
if [ ! -f "$build_dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$source_dir" -B "$build_dir" "${generator[@]}" "$@"
