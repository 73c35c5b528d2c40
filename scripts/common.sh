# Shared by scripts/run and scripts/test: install what is missing, then build.
# Sourced, not run.

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT_DIR/build}"
# How many jobs the build and the tests run at once (TESSEL_JOBS, else one a core).
JOBS="${TESSEL_JOBS:-$(nproc)}"
# Paths inside the tree are relative for ccache, so several checkouts share one cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT_DIR}"

# Installs the Debian packages of scripts/packages.txt that dpkg does not report as installed.
install_missing_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        pkg="${pkg%%#*}"
        pkg="$(echo "$pkg" | tr -d '[:space:]')"
        [ -z "$pkg" ] && continue
        if ! dpkg -s "$pkg" >/dev/null 2>&1 ||
           ! dpkg -s "$pkg" 2>/dev/null | grep -q '^Status: install ok installed'; then
            missing+=("$pkg")
        fi
    done < "$ROOT_DIR/scripts/packages.txt"
    [ ${#missing[@]} -eq 0 ] && return 0

    install_debian_packages "${missing[@]}"
}

# Installs the given Debian packages with apt-get (sudo when not root).
install_debian_packages() {
    echo "Installing missing packages: $*"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q || return 1
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "$@" || return 1
}

# The Flash player the web view plays book activities with: the npm package pinned by
# framework/web/package-lock.json, installed with `npm ci` into the build folder when that copy
# is missing or was made from another lock file. The build puts its files beside the program;
# nothing is fetched when the program runs. When the npm command is missing, Debian's nodejs and
# npm are installed first.
install_flash_player() {
    local source="$ROOT_DIR/framework/web"
    local target="$BUILD_DIR/flash-player"
    local stamp="$target/installed-from.lock"
    if [ -f "$target/node_modules/@ruffle-rs/ruffle/ruffle.js" ] &&
       cmp -s "$source/package-lock.json" "$stamp" &&
       cmp -s "$source/package.json" "$target/package.json"; then
        return 0
    fi
    if ! command -v npm >/dev/null 2>&1; then
        install_debian_packages nodejs npm || return 1
    fi
    echo "Installing the Flash player (npm ci) into $target"
    mkdir -p "$target" || return 1
    rm -f "$stamp"
    cp "$source/package.json" "$source/package-lock.json" "$target/" || return 1
    (cd "$target" && npm ci --ignore-scripts --no-audit --no-fund) || return 1
    cp "$source/package-lock.json" "$stamp"
}

# Configures (once) and builds the whole project in Release with all cores; arguments are added
# to the configuration (the sanitizer build's options).
build_project() {
    local generator=()
    if command -v ninja >/dev/null 2>&1 && [ ! -f "$BUILD_DIR/Makefile" ]; then
        generator=(-G Ninja)
    fi
    cmake -S "$ROOT_DIR" -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "$@" ||
        return 1
    cmake --build "$BUILD_DIR" -j "$JOBS" || return 1
}
