#!/bin/sh
# A stand-in for katalog with subcommands and options the generators have not met: it
# answers --version, --help and COMMAND --help as the real program does, and nothing else.
case "$*" in
--version) echo "katalog 9.8.7" ;;
--help) cat <<'HELP' ;;
Usage: katalog COMMAND [ARGUMENTS]

Stand-in catalog tool.

Commands:
  models LIB... [-o OUT.csv] [--force]   transistor models to a table
  merge BASE.dat EXTRA.csv|EXTRA.dat -o OUT.dat [--force]
                                         one catalog from two
  similar FILE.dat DESIGNATION [--limit N] [--format lines|csv|json]
                                         substitutes for a part

Options:
  -h, --help                             this text
  --version                              the program's version
HELP
"models --help") cat <<'HELP' ;;
Usage: katalog models LIB... [-o OUT.csv] [--force]

Reads model libraries.

Options:
  -o OUT.csv   the table to write
  --force      replace OUT.csv when it exists
  -h, --help   this text
HELP
"merge --help") cat <<'HELP' ;;
Usage: katalog merge BASE.dat EXTRA.csv|EXTRA.dat -o OUT.dat [--force]

Adds the records of EXTRA to BASE.
  - a record of EXTRA replaces the one of BASE with its designation;
  - the others are added in order.

Options:
  -o OUT.dat   the catalog to write
  --force      replace OUT.dat when it exists
HELP
"similar --help") cat <<'HELP' ;;
Usage: katalog similar FILE.dat DESIGNATION [--tolerance PCT] [--same-case]
         [--include-unknown] [--reverse] [--limit N] [--format lines|csv|json]

Lists substitutes.

Options:
  --tolerance PCT         the band, in percent
  --same-case             only parts in the original's case
  --include-unknown       also parts with unknown values
  --reverse               farthest first
  --limit N               at most N parts
  --format lines|csv|json
                          lines (default), csv or json
  -h, --help              this text
HELP
*) echo "katalog: unexpected arguments: $*" >&2; exit 2 ;;
esac
