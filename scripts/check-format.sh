#!/bin/sh
# Fails, naming each file, when a C++ source differs from what clang-format makes of it.
set -eu
cd "$(dirname "$0")/.."
status=0
for f in $(git ls-files -co --exclude-standard 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'benchmarks/*.cpp' 'benchmarks/*.h' 'data/contentgen/*.cpp' 'desktop/*.cpp'); do
    [ -f "$f" ] || continue
    if ! clang-format --style=file "$f" | cmp -s - "$f"; then
        echo "not formatted: $f (run: clang-format -i $f)"
        status=1
    fi
done
exit $status
