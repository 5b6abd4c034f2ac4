#!/usr/bin/env bash
# Fails, naming file and line, when a file of the repository still holds the marker lines of an
# unresolved merge: once such a half-done merge reached the README unnoticed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# The files git tracks; without git (a copy of the tree), every file outside the build folders.
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files)
else
    mapfile -t files < <(find . -path './build*' -prune -o -path './.git' -prune -o -type f -print | sort)
fi
[ ${#files[@]} -gt 0 ] || exit 0
if markers=$(grep -n -I -E '^(<<<<<<<|>>>>>>>)( |$)' -- "${files[@]}" 2>/dev/null); then
    sed 's/^/merge marker: /' <<<"$markers" >&2
    echo "resolve the merge, keeping what both sides meant" >&2
    exit 1
fi
