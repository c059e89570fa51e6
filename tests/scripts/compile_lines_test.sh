#!/usr/bin/env bash
# No compile line of the build names a folder of this checkout except as a
# path the compiler cache rewrites (an include folder, the source, the
# precompiled header, an output, the map of __FILE__): a definition or another
# option that carries the source or build folder makes every compile of a
# second clone in another folder miss the cache.
set -uo pipefail
source_dir=$1
build_dir=$2

commands=$(ninja -C "$build_dir" -t commands) || { echo "FAIL: ninja -t commands failed"; exit 1; }
compiles=$(grep -E ' -c ' <<<"$commands" | grep -F -- "$source_dir")
[ -n "$compiles" ] || { echo "FAIL: no compile lines found in $build_dir"; exit 1; }

bad=$(tr ' ' '\n' <<<"$compiles" | grep -F -- "$source_dir" \
    | grep -vE '^(-I|-fmacro-prefix-map=|CCACHE_BASEDIR=|/)' | sort -u)
if [ -n "$bad" ]; then
    echo "FAIL: compile options carry a folder of this checkout:"
    echo "$bad"
    exit 1
fi
echo "PASS: $(wc -l <<<"$compiles") compile lines name no folder outside their paths"
