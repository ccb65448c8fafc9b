#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's source packages, with Debian's
# emscripten, into DEPS_DIR/prefix. Each library is built once: a stamp holding the hash of its
# recipe (its options and the compiler's version) marks it done, so changing a library's
# recipe rebuilds that library, and nothing else does.
#
# The sources come through an apt configuration of our own (build-web/apt): its sources list
# names only deb-src lines, and its lists and cache live there too, so the system's apt
# sources and state are left as they are.
#
#   web/build-deps.sh DEPS_DIR JOBS
set -euo pipefail
out=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${2:-2}
apt_dir=$out/apt
src=$out/src
prefix=$out/prefix
stamps=$out/stamps
compiler=$(emcc --version | head -1)
export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1
mkdir -p "$src" "$prefix/lib" "$prefix/include" "$stamps"

# name of the source package, the folder it unpacks to (a glob)
packages=(box2d libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz sqlite3 libdatrie libthai
          nlohmann-json3 zlib)

apt_options() {
  local o=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
           -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
           -o "Dir::Etc::Preferences=$apt_dir/preferences" -o "Dir::Etc::PreferencesParts=$apt_dir/preferences.d"
           -o "Debug::NoLocking=1")
  # apt drops to its own user to download; as another user it keeps ours.
  [ "$(id -u)" -ne 0 ] && o+=(-o "APT::Sandbox::User=$(id -un)")
  printf '%s\n' "${o[@]}"
}

fetch_sources() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" \
           "$apt_dir/preferences.d"
  # The same archive and suites as the system's own lists, for source packages only.
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  cat > "$apt_dir/sources.list" <<EOF
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
EOF
  mapfile -t opts < <(apt_options)
  [ -n "$(ls "$apt_dir/lists" 2>/dev/null | grep Sources)" ] || apt-get "${opts[@]}" update -qq
  cd "$src"
  local p
  for p in "${packages[@]}"; do
    ls -d "$src/$p"-[0-9]*/ >/dev/null 2>&1 && continue
    # A source package unpacks with its Debian patches; where the archive lacks its Debian
    # part (it happens on a mirror), the upstream tarball alone is unpacked.
    if ! apt-get "${opts[@]}" source -qq "$p" >/dev/null 2>"$src/$p.log"; then
      apt-get "${opts[@]}" source --download-only -qq "$p" >/dev/null 2>>"$src/$p.log" || true
      local orig
      orig=$(ls "$src/${p}_"*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | grep -v -- '-[a-z]*\.tar' | head -1)
      [ -n "$orig" ] || { cat "$src/$p.log"; echo "cannot fetch the source package $p" >&2; exit 1; }
      local ver=${orig#"$src/${p}_"}; ver=${ver%%.orig.tar.*}; ver=${ver%+dfsg}
      mkdir -p "$src/$p-$ver" && tar xf "$orig" -C "$src/$p-$ver" --strip-components=1
    fi
  done
}

srcdir() { ls -d "$src/$1"-[0-9]*/ | head -1; }
recipe() { echo "$compiler $cflags $*" | sha256sum | cut -c1-16; }
done_already() { [ "$(cat "$stamps/$1" 2>/dev/null)" = "$(recipe "$@")" ]; }
mark_done() { recipe "$@" > "$stamps/$1"; }

cflags="-O2"  # the flags of every library
cmake_lib() {  # name, source dir, cmake options...
  local name=$1 dir=$2; shift 2
  done_already "$name" "$(basename "$dir")" "$@" && return 0
  echo "web: building $name"
  rm -rf "$out/build/$name"
  emcmake cmake -S "$dir" -B "$out/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$cflags -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$cflags -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" > "$out/build-$name.log" 2>&1 \
    || { tail -30 "$out/build-$name.log"; exit 1; }
  cmake --build "$out/build/$name" -j"$jobs" >> "$out/build-$name.log" 2>&1 \
    && cmake --install "$out/build/$name" >> "$out/build-$name.log" 2>&1 \
    || { tail -30 "$out/build-$name.log"; exit 1; }
  mark_done "$name" "$(basename "$dir")" "$@"
}

# The autotools packages predate emscripten's name in config.sub; a 32-bit Linux host stands in
# for it (emconfigure puts emscripten's compiler in place all the same).
autotools_lib() {  # name, source dir, configure options...
  local name=$1 dir=$2; shift 2
  done_already "$name" "$(basename "$dir")" "$@" && return 0
  echo "web: building $name"
  rm -rf "$out/build/$name" && mkdir -p "$out/build/$name"
  (cd "$out/build/$name" &&
    EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="$prefix/lib/pkgconfig" CFLAGS="$cflags -I$prefix/include" LDFLAGS="-L$prefix/lib" \
      emconfigure "$dir/configure" --prefix="$prefix" --host=i686-pc-linux-gnu \
      --disable-shared --enable-static "$@" &&
    emmake make -j"$jobs" && emmake make install) > "$out/build-$name.log" 2>&1 \
    || { tail -30 "$out/build-$name.log"; exit 1; }
  mark_done "$name" "$(basename "$dir")" "$@"
}

build_sqlite() {
  done_already sqlite3 && return 0
  echo "web: building sqlite3"
  local dir b=$out/build/sqlite3
  dir=$(srcdir sqlite3)
  rm -rf "$b" && mkdir -p "$b"
  # The amalgamation is generated by the source tree's own tools (built for this machine),
  # then compiled alone for the browser: one file, no threads, no run-time loading.
  (cd "$b" && "$dir/configure" --disable-tcl --disable-readline >/dev/null && make -j"$jobs" sqlite3.c &&
    emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h "$prefix/include/") \
    > "$out/build-sqlite3.log" 2>&1 || { tail -30 "$out/build-sqlite3.log"; exit 1; }
  mark_done sqlite3
}

# zlib's build files expect a Windows resource the Debian source leaves out; its few sources
# are compiled directly.
build_zlib() {
  done_already zlib && return 0
  echo "web: building zlib"
  local dir b=$out/build/zlib
  dir=$(srcdir zlib)
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
      trees uncompr zutil; do emcc $cflags -DHAVE_UNISTD_H -c "$dir/$f.c" -o "$f.o" || exit 1; done &&
    emar rcs "$prefix/lib/libz.a" ./*.o && cp "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/") \
    > "$out/build-zlib.log" 2>&1 || { tail -30 "$out/build-zlib.log"; exit 1; }
  mark_done zlib
}

fetch_sources
start=$(date +%s)
cmake_lib box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF -DSDL_LOADSO=OFF
cmake_lib sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# FreeType reads compressed fonts with the zlib the game uses too (its own copy would clash).
build_zlib
cmake_lib freetype "$(srcdir freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
  -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_TESTS=OFF
cmake_lib sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
cmake_lib sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
build_sqlite
autotools_lib libdatrie "$(srcdir libdatrie)" --disable-doxygen-doc
# The word dictionary is Debian's own (libthai-data), read from where Debian keeps it.
autotools_lib libthai "$(srcdir libthai)" --disable-dict --disable-doxygen-doc --datadir=/usr/share
cmake_lib nlohmann-json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
echo "web: dependencies ready in $prefix ($(( $(date +%s) - start )) s)"
