#!/usr/bin/env bash
# One rule: a program's manual page names every option of its --help, and
# man renders the page without a warning.
#
#   check_manual_page.sh PROGRAM PAGE
set -u
program=$1
page=$2

help=$("$program" --help) || {
    echo "FAIL: $program --help failed"
    exit 1
}
[ -f "$page" ] || {
    echo "FAIL: no manual page $page"
    exit 1
}
status=0
for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    # In the page's troff a dash is written \-.
    if ! grep -qF -- "${option//-/\\-}" "$page"; then
        echo "FAIL: $option is not in $page"
        status=1
    fi
done
if command -v man >/dev/null 2>&1; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "FAIL: man warns about $page:"
        echo "$warnings"
        status=1
    fi
fi
[ $status = 0 ] && echo "$page names every option of $(basename "$program") --help"
exit $status
