#!/usr/bin/env bash
# Configures (once, or again when given settings such as -DVANTREL_REQUIRE_DOCS=ON) and
# builds the project in build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ ! -f build/build.ninja ] || [ $# -gt 0 ]; then
    cmake --preset default "$@"
fi
cmake --build --preset default
