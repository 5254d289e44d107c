# shellcheck shell=bash disable=SC2034
# Debian packages the project needs, and a helper that installs the missing
# ones. Sourced by scripts/test and scripts/run; not meant to be run directly.

# Compilers, build tools and the libraries the code links against.
OSTREL_BUILD_PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config
    libgtest-dev googletest libbenchmark-dev
    qt6-base-dev libpq-dev libmariadb-dev libsqlite3-dev sqlite3 libsodium-dev
    clang libclang-rt-14-dev
    pxlib-dev libfreexl-dev mdbtools-dev unixodbc-dev
    libxcb1-dev
)

# Images the build turns into the toolbar and menu strips.
OSTREL_IMAGE_PACKAGES=(
    tango-icon-theme
)

# Fonts the workbench and its rendering tests rely on being present.
OSTREL_FONT_PACKAGES=(
    fonts-liberation2 fonts-dejavu-core
)

# Servers and tools that only the test run needs.
OSTREL_TEST_PACKAGES=(
    postgresql postgresql-contrib mariadb-server mariadb-client
    python3 python3-dbf python3-dbfread python3-xlwt xvfb xdotool x11-xkb-utils x11-utils
    odbc-postgresql php-cli php-pgsql php-mysql
)

# ostrel_missing_packages PKG... : prints the packages that are not installed.
#
# dpkg-query exits non-zero when it does not know one of the names (a package
# never installed on this machine), while still printing the others; callers
# run under `set -euo pipefail`, so its status is ignored here on purpose.
ostrel_missing_packages() {
    local status installed
    status=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "$@" 2>/dev/null || true)
    installed=" $(awk '$1 == "installed" { printf "%s ", $2 }' <<<"$status") "
    local p
    for p in "$@"; do
        [[ $installed == *" $p "* ]] || printf '%s\n' "$p"
    done
}

# ostrel_ensure_packages PKG... : installs whatever is missing. As root it runs
# apt-get itself, otherwise through sudo; without sudo it prints the command
# to run and returns 1.
ostrel_ensure_packages() {
    local missing
    mapfile -t missing < <(ostrel_missing_packages "$@")
    ((${#missing[@]} == 0)) && return 0

    local -a sudo=()
    if ((EUID != 0)); then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "ostrel: missing Debian packages; as root, run:" >&2
            echo "  apt-get install -y ${missing[*]}" >&2
            return 1
        fi
    fi

    echo "ostrel: installing ${missing[*]}"
    # A fresh machine may have no package lists at all, so refresh them first.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq "${missing[@]}" || return 1
}
