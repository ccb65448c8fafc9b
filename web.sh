#!/usr/bin/env bash
# The game in the browser: installs what is missing, builds the libraries for the browser once
# (from Debian's source packages, kept in build-web/deps), builds the game, writes the site to
# build-web/site/ and serves it on http://127.0.0.1:8000/.
#
#   ./web.sh [--port N] [--no-serve]
#
# CANOPY_JOBS caps the build jobs; CANOPY_WEB_DEPS moves the libraries' folder (to share one
# between checkouts).
set -euo pipefail
cd "$(dirname "$0")"
port=8000
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --no-serve) serve=0; shift ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument $1 (see ./web.sh --help)" >&2; exit 2 ;;
  esac
done
case "$port" in ''|*[!0-9]*) echo "web.sh: --port needs a number, not \"$port\"" >&2; exit 2 ;; esac

tools/install-deps.sh --web
jobs=${CANOPY_JOBS:-$(nproc 2>/dev/null || echo 2)}
out=$PWD/build-web
deps=${CANOPY_WEB_DEPS:-$out/deps}
export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1

web/build-deps.sh "$deps" "$jobs"

# Fonts cut to the texts' characters, remade when a text or the cutting changes.
fonts=$out/fonts
stamp=$( (cat web/cut-fonts.py; find assets/Resources -name '*.txt' -o -name '*.json' | sort | xargs cat) | sha256sum | cut -c1-16)
if [ "$(cat "$fonts.stamp" 2>/dev/null)" != "$stamp" ]; then
  echo "web: cutting the fonts"
  rm -rf "$fonts"
  /usr/bin/python3 web/cut-fonts.py assets/Resources "$fonts"
  echo "$stamp" > "$fonts.stamp"
fi

emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DCANOPY_TESTS=OFF -DCANOPY_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$deps/prefix" -DCMAKE_FIND_ROOT_PATH="$deps/prefix" -DCANOPY_WEB_FONTS="$fonts" \
  -DCANOPY_WEB_SITE="$out/site" >/dev/null
cmake --build "$out/game" -j"$jobs"
echo "web: the site is in $out/site ($(du -sh "$out/site" | cut -f1))"

[ "$serve" = 1 ] || exit 0
echo "web: serving on http://127.0.0.1:$port/ (Ctrl+C stops)"
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$out/site" "$port"
