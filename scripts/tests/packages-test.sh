#!/usr/bin/env bash
# Checks the install path of scripts/lib/packages.sh the way scripts/test and
# scripts/run use it: under `set -euo pipefail`, with names dpkg does not
# know mixed among installed ones. A package that is not installed must be
# reported missing, or a fresh machine would install nothing and fail later.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../lib/packages.sh
source "$root/scripts/lib/packages.sh"

failures=0
check() {   # check NAME EXPECTED ACTUAL
    if [[ $2 == "$3" ]]; then
        printf 'ok   %s\n' "$1"
    else
        printf 'FAIL %s\n     expected: %q\n     got:      %q\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

absent=ostrel-no-such-package-$$
# bash and dpkg are always installed on Debian.
missing=$(ostrel_missing_packages bash "$absent" dpkg)
check "an unknown name among installed ones is missing" "$absent" "$missing"

missing=$(ostrel_missing_packages "$absent")
check "an unknown name alone is missing" "$absent" "$missing"

missing=$(ostrel_missing_packages bash dpkg)
check "installed packages are not missing" "" "$missing"

# The form scripts/test uses: a process substitution read by mapfile.
mapfile -t list < <(ostrel_missing_packages "$absent" bash "$absent-2")
check "mapfile reads every missing name" "$absent $absent-2" "${list[*]}"

# A package Debian has but that is not installed (dpkg knows it only as
# "not-installed" once it was removed, or not at all): pick one from the
# archive that is absent here, when the package lists are present.
if command -v apt-cache >/dev/null 2>&1; then
    for candidate in cowsay sl fortune-mod; do
        if ! dpkg-query -W -f='${db:Status-Status}' "$candidate" 2>/dev/null | grep -qx installed; then
            missing=$(ostrel_missing_packages bash "$candidate")
            check "an archive package that is not installed ($candidate) is missing" \
                  "$candidate" "$missing"
            break
        fi
    done
fi

if ((failures > 0)); then
    echo "install path: $failures check(s) failed"
    exit 1
fi
echo "install path: all checks passed"
