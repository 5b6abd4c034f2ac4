#!/usr/bin/env bash
# Fails, naming the files, when clang-format (with the .clang-format at the root) would change
# any C++ file in the repository.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# The files git tracks; without git (a copy of the tree), the C++ files of the source folders.
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests bench fuzz art -name '*.cpp' -o -name '*.h' | sort)
fi
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    grep -o '^[^:]*\.\(cpp\|h\)' <<<"$report" | sort -u | sed 's/^/not formatted: /' >&2
    echo "run: clang-format -i FILE..." >&2
    exit 1
fi
