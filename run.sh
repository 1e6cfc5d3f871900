#!/usr/bin/env bash
# Builds Zorvik (installing what is missing) and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
zorvik_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(zorvik_jobs)" --target zorvik
exec ./build/zorvik "$@"
