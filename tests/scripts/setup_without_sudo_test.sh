#!/usr/bin/env bash
# scripts/setup on a machine where packages are missing and neither root nor
# sudo is there: it must name the exact apt-get line for root and stop with
# status 1, without trying to install anything.
set -uo pipefail
source_dir=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
# A user that is not root, a package database where nothing is installed, no
# sudo, and an apt-get that must never run.
printf '#!/bin/sh\necho 1000\n' >"$fake/id"
printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg-query"
printf '#!/bin/sh\necho apt-get ran >&2\nexit 99\n' >"$fake/apt-get"
chmod +x "$fake"/*
for tool in bash grep env dirname cat; do
    ln -s "$(command -v "$tool")" "$fake/$tool"
done

output=$(PATH="$fake" bash "$source_dir/scripts/setup" 2>&1)
status=$?
echo "$output"
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1"; exit 1; }
grep -q "apt-get install -y --no-install-recommends cmake ninja-build" <<<"$output" \
    || { echo "FAIL: no apt-get install line"; exit 1; }
grep -q "fonts-noto-color-emoji" <<<"$output" || { echo "FAIL: emoji font not listed"; exit 1; }
grep -q "Neither root nor sudo" <<<"$output" || { echo "FAIL: no clear message"; exit 1; }
if grep -q "apt-get ran" <<<"$output"; then echo "FAIL: apt-get was run"; exit 1; fi
echo PASS
