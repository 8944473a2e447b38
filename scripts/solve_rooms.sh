#!/usr/bin/env bash
# Solves every room of a set again and shortens each way for a fixed number
# of ticks played, so the same zommel-solve writes the same files on any
# machine. The ways are the rooms' pars and SHOW SOLUTION's.
#
#   scripts/solve_rooms.sh                          the built-in rooms, into assets/solutions/
#   scripts/solve_rooms.sh assets/rooms/easy.zom    a set, into assets/solutions/easy/
#
# ZOMMEL_SOLVE is the program (build/bin/zommel-solve), ZOMMEL_SOLVE_BUDGET
# the million ticks each room is given (50), ZOMMEL_SOLVE_JOBS how many rooms
# are solved at once (1). A room keeps its old file when the new way is not
# quicker or its solving fails. Each room's line gives its ticks (and the
# ticks that press SHIFT, its bombs) before and after.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
solve=${ZOMMEL_SOLVE:-build/bin/zommel-solve}
budget=${ZOMMEL_SOLVE_BUDGET:-50}
jobs=${ZOMMEL_SOLVE_JOBS:-1}

set_args=()
out=assets/solutions
if [ $# -ge 1 ]; then
    # The script names the file as given here, from the top of the tree.
    file=$(realpath --relative-to="$root" "$OLDPWD/$1" 2>/dev/null || echo "$1")
    [ -f "$file" ] || { echo "solve_rooms.sh: no room-set file $1" >&2; exit 2; }
    set_args=(--rooms "$file")
    out=assets/solutions/$(basename "$file" .zom)
fi
mkdir -p "$out"

# "TICKS BOMBS" of a solution file: its time from the second line, and the
# lines that press SHIFT.
measure() {
    [ -s "$1" ] || { echo "- -"; return; }
    echo "$(sed -n '2s/^# zommel-solve: room [0-9]* cleared in \([0-9]*\) ticks.*/\1/p' "$1")" \
        "$(grep -v '^#' "$1" | grep -c '[Ss]')"
}

solve_room() {
    local n=$1 name before after
    name=$out/room$(printf %02d "$n").txt
    before=$(measure "$name")
    if "$solve" "${set_args[@]}" --room "$n" --shortest --budget "$budget" --seconds 86400 \
        >"$name.new"; then
        after=$(measure "$name.new")
        if [ "${before%% *}" = - ] || [ "${after%% *}" -lt "${before%% *}" ]; then
            mv "$name.new" "$name"
            echo "$name: ticks bombs $before -> $after"
        else
            rm -f "$name.new"
            echo "$name: ticks bombs $before, kept (the new way takes $after)"
        fi
    else
        rm -f "$name.new"
        echo "$name: not solved, the old file stays" >&2
        return 1
    fi
}

failed=0
for n in $(seq 1 10); do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || failed=1; done
    solve_room "$n" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
exit $failed
