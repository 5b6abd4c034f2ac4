#!/usr/bin/env bash
# Installs what is missing, checks the code's formatting and that no merge was left half done,
# builds, and runs every test: the suite, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded run of each fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/check-format.sh"
"$root/scripts/check-merge-markers.sh"
# The whole suite: manual pages and completion are made and checked, never skipped.
"$root/scripts/build.sh" -DVANTREL_REQUIRE_DOCS=ON
ctest --test-dir "$root/build" --output-on-failure -j2
"$root/scripts/test-sanitizers.sh"
"$root/scripts/fuzz.sh"
