#!/usr/bin/env bash
# The include-direction check on a fixture tree: quiet on the tree as it is, failing and naming the
# file on each wrong-way include, upward or between peers.
set -uo pipefail
check=$1 fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$check" "$fixture" >"$work/out" 2>&1 || fail "the fixture as it is was refused: $(cat "$work/out")"

# case: file that gets the wrong-way include | the include | what the message must say
cases=(
  'low/Low.h|#include "high/High.h"|low/Low.h:3: includes "high/High.h": low may not include high'
  'left/Left.h|#include "right/Right.h"|left/Left.h:3: includes "right/Right.h": left may not include right'
  'right/Right.h|  #  include "left/Left.h"|right/Right.h:4: includes "left/Left.h": right may not include left'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$c"
  rm -rf "$work/tree" && cp -r "$fixture" "$work/tree"
  echo "$include" >>"$work/tree/$file"
  if "$check" "$work/tree" >"$work/out" 2>&1; then fail "$file: accepted $include"; fi
  grep -qF "$expected" "$work/out" || fail "$file: expected '$expected', got: $(cat "$work/out")"
done
echo "ok"
