#!/usr/bin/env bash
# The Debian package the build makes, as a packager checks it: built with
# cpack into WORK_DIR, its layout as the game needs it, then Debian's lintian
# with no error and no warning (infos and pedantic hints are shown).
#
#   check_package.sh BUILD_DIR WORK_DIR GAMES_DIR PROGRAM_DIR ROOMS_DIR SOURCE_ROOMS "SET..." PROGRAM...
#
# GAMES_DIR, PROGRAM_DIR and ROOMS_DIR are below /usr: the links on the PATH,
# the programs with the wave files beside them, and the room-set files of the
# SETs named, as SOURCE_ROOMS holds them. Exit status 77 (skipped) when
# lintian or dpkg-shlibdeps is missing.
set -u
build=$1
work=$2
games=$3
programs_dir=$4
rooms_dir=$5
source_rooms=$6
read -r -a sets <<<"${7//;/ }"
shift 7

for tool in lintian dpkg-shlibdeps dpkg-deb; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    fail "cpack could not build the package"
}
debs=("$work"/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb in $work"
deb=${debs[0]}
echo "built $(basename "$deb"), $(stat -c %s "$deb") bytes"

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "cannot unpack $deb"
for program in "$@"; do
    link=$root/usr/$games/$program
    [ -L "$link" ] || fail "/usr/$games/$program is not a link"
    target=$(readlink -f "$link")
    [ "$target" = "$root/usr/$programs_dir/$program" ] || fail "/usr/$games/$program leads to $target"
    [ -x "$target" ] || fail "/usr/$programs_dir/$program is not executable"
done
# The game loads its sound module from beside it.
[ -f "$root/usr/$programs_dir/zommel-sounds.so" ] || fail "no zommel-sounds.so beside the game"
# The game looks for exactly the wave files the build puts beside it.
for wav in "$build"/bin/*.wav; do
    name=$(basename "$wav")
    packaged=$root/usr/$programs_dir/$name
    [ -f "$packaged" ] || fail "no $name beside the game in /usr/$programs_dir"
    cmp -s "$wav" "$packaged" || fail "/usr/$programs_dir/$name is not the build's $name"
done
# Every room set, with its names, for the editor to open.
[ ${#sets[@]} -gt 0 ] || fail "no room sets named"
for set in "${sets[@]}"; do
    for file in "$set.zom" "$set.txt"; do
        cmp -s "$source_rooms/$file" "$root/usr/$rooms_dir/$file" ||
            fail "/usr/$rooms_dir/$file is missing or not assets/rooms/$file"
    done
done
entry=$(grep -h '^Exec=' "$root"/usr/share/applications/*.desktop)
[ "$entry" = "Exec=/usr/$games/zommel" ] || fail "the desktop entry says $entry"
echo "layout: programs in /usr/$programs_dir, linked from /usr/$games; the sound module and" \
    "the wave files beside the game; room sets ${sets[*]} in /usr/$rooms_dir"

lintian --allow-root --display-info --pedantic --fail-on error,warning "$deb" ||
    fail "lintian found errors or warnings"
echo "lintian: no error, no warning"
