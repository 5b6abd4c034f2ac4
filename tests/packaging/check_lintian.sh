#!/bin/sh
# check_lintian.sh DEB_DIR: runs Debian's package checker on the package that packaging_deb
# built in DEB_DIR and fails on any error or warning; the notes and pedantic remarks it
# shows too do not fail. Skips (77) without lintian.
set -eu
command -v lintian >/dev/null 2>&1 || { echo "lintian is not installed"; exit 77; }
set -- "$1"/vantrel_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL: no single vantrel .deb in $(dirname "$1")"; exit 1; }
status=0
lintian --fail-on error,warning --display-info --pedantic "$1" >"$1.lintian" 2>&1 || status=$?
# Lintian says so when it runs as root (as in a container); that is no finding.
grep -v '^running with root privileges is not recommended!$' "$1.lintian" || true
[ "$status" -eq 0 ] || { echo "FAIL: lintian finds errors or warnings (status $status)"; exit 1; }
echo "lintian accepts $1"
