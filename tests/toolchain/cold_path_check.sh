#!/usr/bin/env bash
# The ctest test ColdPathThrow: runs the check program when this toolchain splits the check's functions
# into cold parts at all; when it does not, nothing could fail and the test is skipped, saying why.
#   cold_path_check.sh <nm> <probe object> <check program>
# The probe is the check's source compiled with the Release flags alone: the cold parts GCC makes
# there are what the build's own options (see CMakeLists.txt) must keep from failing.
set -u
nm=$1 probe=$2 program=$3
symbols=$("$nm" -C "$probe") || { echo "cannot read the symbols of $probe"; exit 1; }
for function in listOrThrow mapOrThrow; do
    if ! grep -q "coldpath::Value::$function[[(].*\[clone \.cold\]" <<<"$symbols"; then
        echo "skipped: this compiler keeps coldpath::Value::$function in one piece with the Release flags" \
             "(no \".cold\" part in $probe), so no throw from a cold part can be checked"
        exit 77
    fi
done
exec "$program"
