#!/usr/bin/env bash
# Configures and builds everything into build/ (binaries in build/bin, the sample database
# in build/bin/Dane/Dys.dat).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
