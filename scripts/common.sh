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
    libqt6opengl6-dev libgl-dev libgtest-dev libbenchmark-dev libstb-dev libsdl2-dev lld)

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
ZOMMEL_WEB_TEST_PACKAGES=(chromium)
command -v npm >/dev/null || ZOMMEL_WEB_TEST_PACKAGES+=(npm)
zommel_need_web_driver() {
    zommel_need_packages "${ZOMMEL_WEB_TEST_PACKAGES[@]}"
    local dir=$ZOMMEL_ROOT/build-web/driver
    if [ ! -d "$dir/node_modules/playwright-core" ] ||
        ! cmp -s "$ZOMMEL_ROOT/tests/web/package-lock.json" "$dir/package-lock.json"; then
        mkdir -p "$dir"
        cp "$ZOMMEL_ROOT/tests/web/package.json" "$ZOMMEL_ROOT/tests/web/package-lock.json" "$dir/"
        (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
    fi
}

# Stage times for test.sh: zommel_stage NAME ends the stage before and begins
# NAME; when the script ends, a table gives each stage's wall-clock time and
# the CPU time (user + system) of the commands it ran, and the load average,
# since on a busy machine only both together say what a stage costs.
ZOMMEL_STAGE_LINES=()
ZOMMEL_STAGE_NAME=
ZOMMEL_RUN_START=$EPOCHREALTIME
zommel_cpu_seconds() {
    # Fields 14 to 17 of /proc/PID/stat: the shell's own user and system
    # time and those of the children it has waited for, in clock ticks.
    local fields
    read -r -a fields </proc/$$/stat
    awk -v t=$((fields[13] + fields[14] + fields[15] + fields[16])) -v hz="$(getconf CLK_TCK)" \
        'BEGIN { printf "%.1f", t / hz }'
}
zommel_stage_line() { # NAME START_TIME START_CPU
    awk -v name="$1" -v a="$2" -v b="$EPOCHREALTIME" -v c="$3" -v d="$(zommel_cpu_seconds)" \
        'BEGIN { printf "%6.0f s %6.0f s  %s", b - a, d - c, name }'
}
zommel_stage_end() {
    [ -n "$ZOMMEL_STAGE_NAME" ] || return 0
    ZOMMEL_STAGE_LINES+=("$(zommel_stage_line "$ZOMMEL_STAGE_NAME" "$ZOMMEL_STAGE_START" \
        "$ZOMMEL_STAGE_CPU")")
    ZOMMEL_STAGE_NAME=
}
zommel_stage() {
    zommel_stage_end
    ZOMMEL_STAGE_NAME=$1
    ZOMMEL_STAGE_START=$EPOCHREALTIME
    ZOMMEL_STAGE_CPU=$(zommel_cpu_seconds)
    echo "== $1"
}
zommel_stage_report() {
    zommel_stage_end
    [ ${#ZOMMEL_STAGE_LINES[@]} -gt 0 ] || return 0
    echo "--   wall      CPU  stage (load average $(cut -d' ' -f1-3 /proc/loadavg))"
    printf '%s\n' "${ZOMMEL_STAGE_LINES[@]}" "$(zommel_stage_line total "$ZOMMEL_RUN_START" 0)"
}
