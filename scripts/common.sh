# Shared by play.sh and test.sh: Debian packages and the CMake build.
# Sourced, not run.

ZOMMEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the Debian packages that are missing (apt-get, with sudo when not
# root). Does nothing, quickly, when all are there.
zommel_need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

ZOMMEL_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev
    libqt6opengl6-dev libgl-dev libgtest-dev libbenchmark-dev libstb-dev libsdl2-dev)

# Configures the tree in $1 once, with the CMake arguments that follow.
zommel_configure() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ZOMMEL_ROOT" -B "$dir" -G Ninja "$@"
    fi
}

# Configures (once) and builds the tree in $1 with the CMake arguments that follow.
zommel_build() {
    zommel_configure "$@"
    cmake --build "$1"
}

# The browser edition: Debian's emscripten (it brings node, which also serves
# the page) and the headers the engine builds with.
ZOMMEL_WEB_PACKAGES=(emscripten libstb-dev cmake ninja-build)

# Configures (once) and builds the browser edition in build-web/.
zommel_build_web() {
    local dir=$ZOMMEL_ROOT/build-web
    # emcc's JavaScript optimizer finds Debian's acorn only here.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    if [ ! -f "$dir/build.ninja" ]; then
        emcmake cmake -S "$ZOMMEL_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DSTB_INCLUDE_DIR=/usr/include/stb
    fi
    cmake --build "$dir"
}

# The browser tests: Debian's chromium, driven by playwright-core from the npm
# registry as tests/web/package-lock.json pins it, installed into
# build-web/driver/. Playwright is never asked to download a browser.
zommel_need_web_driver() {
    zommel_need_packages chromium
    command -v npm >/dev/null || zommel_need_packages npm
    local dir=$ZOMMEL_ROOT/build-web/driver
    if [ ! -d "$dir/node_modules/playwright-core" ] ||
        ! cmp -s "$ZOMMEL_ROOT/tests/web/package-lock.json" "$dir/package-lock.json"; then
        mkdir -p "$dir"
        cp "$ZOMMEL_ROOT/tests/web/package.json" "$ZOMMEL_ROOT/tests/web/package-lock.json" "$dir/"
        (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
    fi
}
