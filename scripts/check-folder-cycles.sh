#!/bin/sh
# The folders under src/ include one another one way only: no folder reaches
# itself again through its includes. A core/ subfolder counts as a folder of
# its own, so a window folder may include another feature's core while that
# core includes nothing above it.
set -eu
cd "$(dirname "$0")/../src"
edges=$(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while read -r file; do
    from=$(dirname "$file")
    sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file" | while read -r header; do
        case $header in
        */*) to=$(dirname "$header") ;;
        *) to=$from ;;
        esac
        if [ "$to" != "$from" ]; then
            echo "$from $to"
        fi
    done
done | sort -u)
if ! errors=$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null); then
    echo "folders that include each other in a circle:"
    printf '%s\n' "$errors" | sed -n 's/^tsort: //p'
    echo "folder includes:"
    printf '%s\n' "$edges" | sed 's/ / -> /'
    exit 1
fi
