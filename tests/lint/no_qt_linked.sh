#!/usr/bin/env bash
# One rule: the headless programs link no Qt library.
#
#   no_qt_linked.sh PROGRAM...
set -u
status=0
for program in "$@"; do
    if ldd "$program" | grep -i 'libQt'; then
        echo "$program links Qt"
        status=1
    fi
done
[ $status = 0 ] && echo "no Qt in: $*"
exit $status
