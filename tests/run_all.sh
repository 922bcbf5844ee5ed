#!/bin/sh
# Every test run of the project, as the README's test command and CI run it:
#  1. the AddressSanitizer and UndefinedBehaviorSanitizer build, every test;
#  2. the ThreadSanitizer build of the tests labelled "threads", those tests;
#  3. the fuzz targets (clang, libFuzzer), each run for a bounded time on a
#     copy of its corpus, so that the corpus in the tree stays as committed.
# Stops at the first failure.
set -e
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=15
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Asan
cmake --build build/asan -j"$jobs"
ctest --test-dir build/asan --output-on-failure -j"$jobs"

# Only the threaded tests' targets: the rest of the tree is not run here.
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Tsan
threaded=$(ctest --test-dir build/tsan -N -L threads 2>/dev/null | sed -n 's/^ *Test *#[0-9]*: *//p')
if [ -n "$threaded" ]; then
  cmake --build build/tsan -j"$jobs" --target $threaded
fi
ctest --test-dir build/tsan -L threads --output-on-failure -j"$jobs"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Fuzz -DTAVRO_BUILD_FUZZ=ON
cmake --build build/fuzz -j"$jobs" --target fuzz_frames fuzz_settings fuzz_scene_file fuzz_firmware
# The settings target writes a file per input: on a memory file system
# when there is one.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
artifacts="$PWD/build/fuzz/artifacts"
mkdir -p "$artifacts"
for target in frames settings scene_file firmware; do
  work=$(mktemp -d)
  cp tests/fuzz/corpus/$target/* "$work"
  if ! build/fuzz/tests/fuzz/fuzz_$target -max_total_time=$fuzz_seconds -print_final_stats=1 \
      -artifact_prefix="$artifacts/$target-" "$work"; then
    echo "fuzz_$target failed; the input is under $artifacts" >&2
    rm -rf "$work"
    exit 1
  fi
  rm -rf "$work"
done
