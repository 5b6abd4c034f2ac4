#!/bin/sh
# katalog-completion.sh KATALOG TEMPLATE OUT: writes katalog's bash completion to OUT from
# TEMPLATE, filled in with what the built program KATALOG says in 'katalog --help' (the
# subcommands, listed under "Commands:") and 'katalog COMMAND --help' (each one's options,
# their values and its arguments).
set -eu
katalog=$1 template=$2 out=$3
here=$(dirname "$0")

commands=$("$katalog" --help |
    awk '/^Commands:/ { listed = 1; next } listed && /^$/ { exit } listed && /^  [a-z]/ { print $1 }')
[ -n "$commands" ] || { echo "$0: '$katalog --help' lists no commands" >&2; exit 1; }

helps=$out.help
for command in $commands; do
    echo "@command $command"
    "$katalog" "$command" --help
done >"$helps"
awk -f "$here/katalog-completion.awk" "$template" "$helps" >"$out.new"
rm -f "$helps"
mv "$out.new" "$out"
