#!/usr/bin/env bash
# Builds ZOMMEL & VRIX and its browser edition and runs every test: the suite
# (the page in headless Chromium among it), the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzzing run.
# ZOMMEL_QUICK=1 runs the plain suite only. Arguments go to every ctest run.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
trap zommel_stage_report EXIT

zommel_stage "packages"
# All in one apt-get run: on a fresh machine each run reads the package lists anew.
zommel_need_packages "${ZOMMEL_BUILD_PACKAGES[@]}" "${ZOMMEL_WEB_PACKAGES[@]}" \
    "${ZOMMEL_WEB_TEST_PACKAGES[@]}" xvfb xauth xdotool x11-utils openbox imagemagick clang \
    libclang-rt-14-dev clang-format desktop-file-utils appstream lintian man-db

zommel_stage "the browser edition, and the driver of its tests"
zommel_build_web
zommel_need_web_driver

zommel_stage "build"
zommel_build "$ZOMMEL_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
zommel_stage "test"
(cd "$ZOMMEL_ROOT/build" && ctest --output-on-failure -j2 "$@")
[ -n "${ZOMMEL_QUICK:-}" ] && exit 0

zommel_stage "sanitizer build"
zommel_build "$ZOMMEL_ROOT/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOMMEL_SANITIZE=ON \
    -DZOMMEL_BUILD_BENCH=OFF
zommel_stage "sanitizer test"
(cd "$ZOMMEL_ROOT/build-asan" &&
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --output-on-failure -j2 "$@")

zommel_stage "fuzzing, briefly"
zommel_configure "$ZOMMEL_ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOMMEL_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
"$ZOMMEL_ROOT/scripts/fuzz.sh" "$ZOMMEL_ROOT/build-fuzz" "${ZOMMEL_FUZZ_SECONDS:-20}"
zommel_stage_end
echo "All tests passed."
