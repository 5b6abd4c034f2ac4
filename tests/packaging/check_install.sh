#!/bin/sh
# check_install.sh CMAKE BUILD_DIR TREE DOCS: installs the build under TREE and checks that
# every file is in place (manual pages, changelog and completion when DOCS is ON) and that
# the installed programs run from there.
set -eu
cmake=$1 build=$2 tree=$3 docs=$4
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$tree"
"$cmake" --install "$build" --prefix "$tree" >/dev/null

for program in vantrel katalog; do
    [ -x "$tree/bin/$program" ] || fail "bin/$program is missing or not executable"
done
for file in share/applications/org.example.vantrel.desktop \
            share/metainfo/org.example.vantrel.metainfo.xml \
            share/icons/hicolor/scalable/apps/vantrel.svg \
            share/vantrel/katalog.dat share/doc/vantrel/copyright; do
    [ -s "$tree/$file" ] || fail "$file is missing or empty"
done
if [ "$docs" = ON ]; then
    for file in share/doc/vantrel/changelog.gz share/man/man1/vantrel.1.gz \
                share/man/man1/katalog.1.gz share/bash-completion/completions/katalog; do
        [ -s "$tree/$file" ] || fail "$file is missing or empty"
    done
fi

# Each icon sits in the folder of its size: the PNG width is bytes 17-20 of the file.
png_width() { od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' '; }
for size in 16 32 48 64 128 256; do
    [ -s "$tree/share/icons/hicolor/${size}x$size/apps/vantrel.png" ] ||
        fail "the ${size}x$size icon is missing or empty"
    width=$(png_width "$tree/share/icons/hicolor/${size}x$size/apps/vantrel.png")
    [ "$width" = "$size" ] || fail "the ${size}x$size icon is $width pixels wide"
done

# The menu entry starts the program in the installed sample catalog's folder.
grep -qx "Path=$tree/share/vantrel" "$tree/share/applications/org.example.vantrel.desktop" ||
    fail "the desktop entry does not start in $tree/share/vantrel"

"$tree/bin/katalog" check "$tree/share/vantrel/katalog.dat" >/dev/null ||
    fail "katalog check rejects the installed sample catalog"

# Started from an empty folder, the window program makes an empty katalog.dat and stays up.
empty="$tree/empty-folder"
mkdir "$empty"
status=0
(cd "$empty" && QT_QPA_PLATFORM=offscreen timeout 2 "$tree/bin/vantrel") >/dev/null 2>&1 ||
    status=$?
[ "$status" -eq 124 ] || fail "vantrel ended with status $status before the timeout"
[ -f "$empty/katalog.dat" ] && [ ! -s "$empty/katalog.dat" ] ||
    fail "vantrel did not make an empty katalog.dat in its working folder"
echo "installed tree in $tree is complete"
