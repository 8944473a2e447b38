#!/usr/bin/env bash
# One rule: every C++ source is formatted as .clang-format says.
#
#   format.sh SOURCE_DIR
set -u
cd "$1" || exit 2
command -v clang-format >/dev/null || {
    echo "clang-format is not installed"
    exit 1
}
find . -path './build*' -prune -o -path ./.git -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | sort -z | xargs -0 clang-format --dry-run --Werror
