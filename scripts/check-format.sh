#!/usr/bin/env bash
# Fails, naming the files, when clang-format (with the .clang-format at the root) would change
# any C++ file in the repository.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    grep -o '^[^:]*\.\(cpp\|h\)' <<<"$report" | sort -u | sed 's/^/not formatted: /' >&2
    echo "run: clang-format -i FILE..." >&2
    exit 1
fi
