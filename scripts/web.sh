#!/usr/bin/env bash
# The browser build (WebAssembly + WebGL2).
#   scripts/web.sh          installs what is missing, builds SDL2 and Bullet for the browser once
#                           (kept in build/web-deps), then the game into build/web
#   scripts/web.sh serve    serves build/web on http://localhost:8080 (PORT overrides)
#   scripts/web.sh smoke    headless Chromium plays level 1 against a fresh server; exit 0 only when
#                           the level completed, the saved level survived a reopen and no error was
#                           logged; writes build/web/smoke.png
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"
deps="$root/build/web-deps"
# Emscripten's JavaScript tools need Debian's node modules (acorn); a Node that is not Debian's
# own does not look there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs="${JOBS:-$(($(nproc) > 6 ? 6 : $(nproc)))}"

sudo_cmd() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# Debian's sources of SDL2 and Bullet need deb-src entries: made from the mirror already configured.
ensure_source_entries() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
    return
  fi
  local list=/etc/apt/sources.list.d/sawfly-sources.sources
  local main=/etc/apt/sources.list.d/debian.sources
  if [[ -f "$main" ]]; then
    sed -e 's/^Types:.*/Types: deb-src/' "$main" | sudo_cmd tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      sudo_cmd tee /etc/apt/sources.list.d/sawfly-sources.list >/dev/null
  fi
  logged /tmp/sawfly-apt-update.log sudo_cmd apt-get -o DPkg::Lock::Timeout=600 update -q
}

# Unpacks Debian source package $1 into $deps/src/$1 once.
fetch_source() {
  local pkg="$1"
  [[ -d "$deps/src/$pkg" ]] && return
  mkdir -p "$deps/src/fetch-$pkg"
  (cd "$deps/src/fetch-$pkg" && logged "$deps/src/$pkg-source.log" apt-get source -q "$pkg")
  local dir
  dir="$(find "$deps/src/fetch-$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)"
  mv "$dir" "$deps/src/$pkg"
  rm -rf "$deps/src/fetch-$pkg"
}

# Runs a command with its output in log $1; on failure shows the end of the log.
logged() {
  local log="$1"
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web: failed: $* (whole output in $log)" >&2
    return 1
  fi
}

build_deps() {
  [[ -f "$deps/.complete" ]] && return
  ensure_source_entries
  mkdir -p "$deps/src"
  fetch_source libsdl2
  fetch_source bullet
  local started=$SECONDS
  # SDL2 without threads: the game needs no worker thread in the browser, and pthreads would
  # need cross-origin isolation headers on every host that serves it.
  echo "web: building SDL2 and Bullet for the browser into $deps (once)"
  logged "$deps/sdl2-configure.log" emcmake cmake -S "$deps/src/libsdl2" -B "$deps/build/sdl2" \
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps/prefix" \
    -DSDL_THREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  logged "$deps/sdl2-build.log" cmake --build "$deps/build/sdl2" -j "$jobs"
  logged "$deps/sdl2-install.log" cmake --install "$deps/build/sdl2"
  logged "$deps/bullet-configure.log" emcmake cmake -S "$deps/src/bullet" -B "$deps/build/bullet" \
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps/prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBULLET2_MULTITHREADING=OFF -DCMAKE_CXX_FLAGS="-ffp-contract=off"
  logged "$deps/bullet-build.log" cmake --build "$deps/build/bullet" -j "$jobs"
  logged "$deps/bullet-install.log" cmake --install "$deps/build/bullet"
  touch "$deps/.complete"
  echo "web: dependency prefix built in $((SECONDS - started)) s: $deps/prefix"
}

install_tools() {
  scripts/setup.sh
  scripts/setup.sh scripts/web-packages.txt
  # Debian packages npm apart from Node; other Node packages bring their own.
  command -v npm >/dev/null || scripts/setup.sh <(echo npm)
  if [[ ! -d scripts/node_modules/playwright-core ]] ||
     ! cmp -s scripts/package.json scripts/node_modules/.package.json.installed; then
    (cd scripts && npm ci --no-audit --no-fund --loglevel=error)
    cp scripts/package.json scripts/node_modules/.package.json.installed
  fi
}

# glm, nlohmann-json and stb are headers only: the browser build uses Debian's copies.
link_header_libraries() {
  mkdir -p "$deps/prefix/include"
  ln -sfn /usr/include/glm "$deps/prefix/include/glm"
  ln -sfn /usr/include/nlohmann "$deps/prefix/include/nlohmann"
  ln -sfn /usr/include/stb "$deps/prefix/include/stb"
}

build_game() {
  link_header_libraries
  local started=$SECONDS
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs" --target sawfly_site
  echo "web: game built in $((SECONDS - started)) s: build/web/index.html"
}

case "${1:-build}" in
  build)
    install_tools
    build_deps
    build_game
    ;;
  deps)
    install_tools
    build_deps
    ;;
  serve)
    exec node scripts/web-serve.js "$root/build/web" "${PORT:-8080}"
    ;;
  smoke)
    install_tools
    exec node scripts/web-smoke.js "$root/build/web"
    ;;
  *)
    echo "usage: scripts/web.sh [build|deps|serve|smoke]" >&2
    exit 64
    ;;
esac
