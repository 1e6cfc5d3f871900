#!/usr/bin/env bash
# Builds Zorvik and runs every test: a normal build, then an address + undefined-behaviour sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
zorvik_install_deps tests
jobs=$(zorvik_jobs)

echo "== include directions =="
tools/check-layers.sh

echo "== normal build =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_WERROR=ON -DZORVIK_TESTS=ON -DZORVIK_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300)

echo "== sanitizer build =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVIK_WERROR=ON -DZORVIK_SANITIZE=ON -DZORVIK_TESTS=ON >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 600)
