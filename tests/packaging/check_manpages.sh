#!/bin/sh
# check_manpages.sh KATALOG BUILT TREE SCRATCH: renders the manual pages as man does (built
# in BUILT, installed under TREE) and as lintian does, which counts every message of groff
# as a fault, and checks that katalog(1) has a part for every subcommand and option that
# KATALOG's help texts name. Skips (77) without man.
set -eu
katalog=$1 built=$2 tree=$3 scratch=$4
fail() { echo "FAIL: $*"; exit 1; }
command -v man >/dev/null 2>&1 || { echo "man is not installed"; exit 77; }
rm -rf "$scratch"
mkdir -p "$scratch"

# render PAGE: the page as text; fails on any message from man or groff.
render() {
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" \
        >/dev/null 2>"$scratch/messages" || fail "man cannot render $1"
    [ ! -s "$scratch/messages" ] || fail "$1: $(cat "$scratch/messages")"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$1" 2>/dev/null >"$scratch/page"
}

# holds TEXT...: fails unless the page last rendered has each text.
holds() {
    for text; do
        grep -qF -e "$text" "$scratch/page" || fail "the page lacks '$text'"
    done
}

# commands KATALOG: the subcommands listed in its --help.
commands() {
    "$1" --help | awk '/^Commands:/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }'
}

# covers KATALOG: the page last rendered has a part for each subcommand and every option
# its help names.
covers() {
    for command in $(commands "$1"); do
        holds "katalog $command"
        for option in $("$1" "$command" --help | grep -o -e '--[a-z][a-z-]*' | sort -u); do
            holds "$option"
        done
    done
}

for page in "$built/katalog.1" "$tree/share/man/man1/katalog.1.gz"; do
    render "$page"
    holds "katalog - " "THE CATALOG FILE" "EXIT STATUS" "FILES" "EXAMPLES" "SEE ALSO" \
          "vantrel(1)" "$("$katalog" --version)" "--version"
    covers "$katalog"
    # A synopsis of two lines reads as one: the second indented under the first.
    first=$(grep -m1 -e 'katalog similar FILE.dat' "$scratch/page")
    second=$(grep -m1 -e '\[--include-unknown\]' "$scratch/page")
    [ "${#first}" -gt 0 ] && [ "${#second}" -gt 0 ] ||
        fail "the synopsis of similar is missing"
    indent() { printf '%s' "$1" | sed 's/[^ ].*//' | wc -c; }
    [ "$(indent "$second")" -gt "$(indent "$first")" ] ||
        fail "the second line of similar's synopsis is not indented under the first"
done
for page in "$built/vantrel.1" "$tree/share/man/man1/vantrel.1.gz"; do
    render "$page"
    holds "vantrel - " "THE CATALOG FILE" "katalog.dat" "EXIT STATUS" "FILES" "SEE ALSO" \
          "katalog(1)" "Znajdź"
done

echo "the manual pages render and cover every subcommand and option"
