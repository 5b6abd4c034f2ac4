#!/bin/sh
# katalog-manual.sh HELP2MAN KATALOG INCLUDE OUT: writes the manual page katalog(1) to OUT
# from what the built program KATALOG says: 'katalog --help' and --version through help2man,
# a COMMANDS section made from each 'katalog COMMAND --help' (the subcommands are those
# listed under "Commands:"), and INCLUDE for what the help texts do not say.
set -eu
help2man=$1 katalog=$2 include=$3 out=$4
here=$(dirname "$0")

commands=$("$katalog" --help |
    awk '/^Commands:/ { listed = 1; next } listed && /^$/ { exit } listed && /^  [a-z]/ { print $1 }')
[ -n "$commands" ] || { echo "$0: '$katalog --help' lists no commands" >&2; exit 1; }

for command in $commands; do
    echo "@command $command"
    "$katalog" "$command" --help
done >"$out.help"
{
    echo "[COMMANDS]"
    echo ".ad l"
    echo ".nh"
    awk -f "$here/katalog-commands.awk" "$out.help"
} >"$out.h2m"
"$help2man" --no-info --section=1 --manual="User Commands" \
    --name="make, check, export and search transistor catalogs" \
    --include="$out.h2m" --include="$include" --output="$out.new" "$katalog"
rm -f "$out.help" "$out.h2m"
mv "$out.new" "$out"
