#!/usr/bin/env bash
# Installs what is missing, makes a sanitizer build and runs every test:
# unit, GL, audio and end-to-end (the last two kinds under an X server this
# script starts). Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-test"
started=$(date +%s)
"$root/scripts/deps.sh"

# The times of each step, printed at the end whatever happens.
times=""
mark() { local now; now=$(date +%s); times+="$1: $(( now - started )) s"$'\n'; started=$now; }
report() {
  echo "---- times"
  printf '%s' "$times"
  if command -v ccache >/dev/null; then ccache --show-stats | grep -Ei '^ *(hits|misses)|cacheable' || true; fi
}
trap report EXIT
mark "Set-up"

command -v ccache >/dev/null && ccache --zero-stats >/dev/null
"$root/scripts/configure.sh" "$root" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVALKOR_SANITIZE=ON
cmake --build "$build" -j"$(nproc)"
mark "Build"

# A private X server for the GL and window tests.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$build/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; report' EXIT
for _ in $(seq 1 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
export DISPLAY="$display"

# Leaks inside the desktop libraries are theirs, not ours.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The software GL's shader-cache thread, still parked at exit, can crash the
# leak checker's stop-the-world as its rendering threads could.
export MESA_SHADER_CACHE_DISABLE=true

cd "$build"
status=0
ctest --output-on-failure -j"$(nproc)" --timeout 600 || status=$?
mark "Tests"
exit "$status"
