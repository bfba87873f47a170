#!/usr/bin/env bash
# The layering check itself: it passes on the real tree; on a copy of the tree it fails, naming the
# file and line, for each planted include that breaks the order, and lets the allowed ones pass.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/tools/check-layers"
work=$(mktemp -d "${TEST_TMPDIR:-/tmp}/check-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

fail() {
  echo "FAILED: $1"
  sed 's/^/    /' "$work/out.txt"
  failed=$((failed + 1))
}

if python3 "$check" "$root/src" >"$work/out.txt"; then passed=$((passed + 1)); else fail "the real tree"; fi

cp -r "$root/src" "$work/src"

# planted file (under src/) | its include | what the check must say ("" when the include is allowed)
cases=(
  "services/Planted.h|screens/Shell.h|services must not include screens, a layer above it"
  "screens/hud/Planted.cpp|rooms/play/GamePlayHandler.h|screens must not include rooms"
  "rooms/kit/Planted.cpp|game/Game.h|rooms must not include game"
  "engine/core/Planted.cpp|services/Services.h|engine must not include services"
  "platform/Planted.h|engine/core/Engine.h|platform must not include engine"
  "app/Planted.cpp|game/Game.h|"
  "rooms/lobby/Planted.cpp|rooms/kit/Room.h|"
  "rooms/lobby/Planted.cpp|services/save/Save.h|"
  "rooms/kit/Planted.cpp|rooms/exterior/Exterior.h|rooms/kit must not include rooms/exterior"
  "rooms/play/Planted.cpp|rooms/lobby/Lobby.h|rooms/play must not include rooms/lobby"
  "rooms/lobby/Planted.cpp|rooms/exterior/Exterior.h|rooms/lobby may include only its own folder"
  "platform/Planted.h|platform/sdl/SdlHost.h|platform must not include platform/sdl"
  "platform/sdl/Planted.cpp|platform/Platform.h|"
  "mathparser/Planted.h|platform/Log.h|src/mathparser includes nothing of the project"
  "mathparser/Planted.cpp|mathparser/MathParser.h|"
  "newfolder/Planted.cpp|engine/core/Engine.h|src/newfolder is in no layer"
)
for row in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$row"
  planted="$work/src/$file"
  created_dir=""
  if [ ! -d "$(dirname "$planted")" ]; then
    created_dir="$(dirname "$planted")"
    mkdir -p "$created_dir"
  fi
  printf '#pragma once\n\n#include "%s"\n' "$include" >"$planted"
  python3 "$check" "$work/src" >"$work/out.txt"
  status=$?
  name="$file includes $include"
  if [ -z "$expected" ]; then
    if [ "$status" -eq 0 ]; then passed=$((passed + 1)); else fail "$name: allowed, yet the check failed"; fi
  elif [ "$status" -ne 1 ]; then
    fail "$name: the check should fail (status $status)"
  elif ! grep -qF "$expected" "$work/out.txt"; then
    fail "$name: no line says \"$expected\""
  elif [[ "$expected" != *"in no layer"* ]] && ! grep -qF "src/$file:3: includes \"$include\"" "$work/out.txt"; then
    fail "$name: no line names src/$file:3"
  else
    passed=$((passed + 1))
  fi
  rm -f "$planted"
  [ -n "$created_dir" ] && rm -rf "$created_dir"
done

echo "check-layers: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
