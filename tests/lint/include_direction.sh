#!/usr/bin/env bash
# One rule: includes name their folder, and point only down the layers.
#
#   include_direction.sh SOURCE_DIR
#
# Every quoted include names the folder of the file it includes, from the top
# of the tree ("game/engine.h"), and a folder includes only from the folders
# it may depend on. The engine and the session library include no Qt at all.
set -u
root=$1
cd "$root" || exit 2

# The folders each folder may include from, itself first.
declare -A allowed=(
    [game]="game"
    [session]="session game"
    [solver]="solver session game"
    [soundgen]="soundgen"
    [artgen]="artgen game"
    [widgets]="widgets solver session game"
    [editor]="editor widgets solver session game"
    [app]="app editor widgets solver session game"
    [web]="web solver session game"
    [tools]="tools solver session game soundgen artgen"
    [bench]="bench solver session game"
    [tests]="tests app editor widgets web solver session game soundgen artgen"
)
qt_free="game session solver soundgen web"

status=0
complain() {
    echo "$1"
    status=1
}

# One pass of bash over each file: no program is started per line, so the
# check takes a moment even on a busy machine.
quoted='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)"'
qt='^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q'
for folder in "${!allowed[@]}"; do
    [ -d "$folder" ] || continue
    checks_qt=0
    for free in $qt_free; do [ "$folder" = "$free" ] && checks_qt=1; done
    while IFS= read -r -d '' file; do
        line=0
        includes_qt=0
        while IFS= read -r text || [ -n "$text" ]; do
            line=$((line + 1))
            if [[ $text =~ $quoted ]]; then
                name=${BASH_REMATCH[1]}
                case $name in
                *.moc) continue ;;
                */*) ;;
                *)
                    complain "$file:$line: \"$name\" does not name its folder"
                    continue
                    ;;
                esac
                top=${name%%/*}
                ok=0
                for dep in ${allowed[$folder]}; do [ "$top" = "$dep" ] && ok=1; done
                [ $ok = 1 ] || complain "$file:$line: $folder/ may not include $name"
            elif [ $checks_qt = 1 ] && [[ $text =~ $qt ]]; then
                echo "$line:$text"
                includes_qt=1
            fi
        done <"$file"
        [ $includes_qt = 1 ] && complain "$file: $folder/ includes Qt"
    done < <(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done
[ $status = 0 ] && echo "includes point one way"
exit $status
