#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test. After
# ctest's run: the ten slowest tests and the summed test time, then ctest's summary line again, last.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bash "$root/tools/setup/install-packages.sh"
source "$root/tools/setup/ccache-env.sh"
# The include order of the layers (ARCHITECTURE.md), before spending time on the build.
python3 "$root/tools/check-layers"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON -DVANTREL_BENCH=ON -DVANTREL_WERROR=ON
cmake --build "$build" -j "$(nproc)"
cd "$build"
log="$build/Testing/ctest-output.txt"
mkdir -p "$(dirname "$log")"
status=0
ctest --output-on-failure -j "$(nproc)" --timeout 300 | tee "$log" || status=$?
# Each of ctest's result lines ("  3/235 Test  #99: RoomsRig .....   Passed   12.34 sec") as
# "12.34 RoomsRig"; a ctest test is a suite of the unit programs or one integration test.
awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
         for (i = NF; i > 0; --i) if ($i == "sec") break
         name = $0; sub(/^.*Test +#[0-9]+: /, "", name); sub(/ .*$/, "", name)
         print $(i - 1), name }' "$log" > "$log.times"
echo
echo "The ten slowest tests (seconds):"
# (awk reads the whole list: with `head`, sort could end on a closed pipe, and pipefail would
# end the script there.)
sort -rn "$log.times" | awk 'NR <= 10 { printf "%10.2f  %s\n", $1, $2 }'
awk '{ sum += $1 } END { printf "Summed test time: %.1f s over %d tests\n", sum, NR }' "$log.times"
# ctest's summary line, last.
grep -E '^[0-9]+% tests passed' "$log" | tail -1
exit "$status"
