#!/usr/bin/env bash
# Builds the libFuzzer target of the Xbase table engine with clang, in a tree
# of its own, and runs it for a bounded time: first over every input that
# once made it fail (they must all run clean now), then over the seed inputs
# for the given number of seconds.
#
#   run-fuzz.sh <source root> <clang build folder> [seconds]
#
# Inputs that make it fail are kept in <clang build folder>/found/; copy them
# to drivers/xbase/tests/fixtures/fuzz-crashes/ once the fault is mended.
set -euo pipefail

root=$1
tree=$2
seconds=${3:-15}
fixtures="$root/drivers/xbase/tests/fixtures"

if [[ ! -f $tree/build.ninja ]]; then
    cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
          -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_SANITIZE=ON -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF \
          -DVOSSEL_FUZZ=ON >/dev/null
fi
ninja -C "$tree" vossel-fuzz >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$tree/found"
cp "$fixtures"/fuzz-seeds/* "$work/corpus/"

crashes=()
for input in "$fixtures"/fuzz-crashes/*; do
    [[ -f $input && $input != *.md ]] && crashes+=("$input")
done
if ((${#crashes[@]})); then
    "$tree/bin/vossel-fuzz" "${crashes[@]}"
fi

"$tree/bin/vossel-fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$tree/found/" -print_final_stats=1 "$work/corpus"
