#!/usr/bin/env bash
# Builds the browser edition into build-web/site/ (everything a static web
# host needs) and serves it on http://127.0.0.1:8000/ for a local try.
#   ./web.sh          build and serve (ZOMMEL_WEB_PORT picks another port)
#   ./web.sh build    only build
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
case "${1:-serve}" in
build | serve) ;;
*)
    echo "usage: ./web.sh [build]" >&2
    exit 2
    ;;
esac
zommel_need_packages "${ZOMMEL_WEB_PACKAGES[@]}"
zommel_build_web
[ "${1:-serve}" = build ] && exit 0

exec node "$ZOMMEL_ROOT/web/static_server.js" "$ZOMMEL_ROOT/build-web/site" "${ZOMMEL_WEB_PORT:-8000}"
