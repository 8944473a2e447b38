#!/usr/bin/env bash
# One rule: the headless programs link no Qt library.
#
#   no_qt_linked.sh PROGRAM...
#
# A program whose libraries cannot be listed (missing, not a program) fails
# the check: it proves nothing. An empty argument stands for a program this
# build does not make (the benchmarks of a tree built without them).
set -uo pipefail
[ $# -gt 0 ] || {
    echo "usage: no_qt_linked.sh PROGRAM..."
    exit 2
}
status=0
for program in "$@"; do
    [ -n "$program" ] || continue
    if ! libraries=$(ldd "$program" 2>&1); then
        echo "cannot list the libraries of $program: $libraries"
        status=1
    elif grep -i 'libQt' <<<"$libraries"; then
        echo "$program links Qt"
        status=1
    fi
done
[ $status = 0 ] && echo "no Qt in: $*"
exit $status
