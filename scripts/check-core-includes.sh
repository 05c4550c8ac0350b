#!/bin/sh
# The widget-free files in src/*/core/ may include only each other: no window, control or
# desktop-seam header, so the layers stay one way.
set -eu
cd "$(dirname "$0")/../src"
bad=$(grep -Hn '^#include "' */core/*.h */core/*.cpp | grep -v '#include "[A-Za-z]*\.h"' \
    | grep -v '#include "[a-z]*/core/[A-Za-z]*\.h"' || true)
if [ -n "$bad" ]; then
    echo "core files including headers outside the core:"
    echo "$bad"
    exit 1
fi
