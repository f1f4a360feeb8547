#!/bin/sh
# The libraries of the Windows build, made once from Debian's own sources with Debian's patches:
# qtbase, libjpeg-turbo and FreeType, and GoogleTest for the core tests. They go into a folder of
# the cache named after everything they are made from (this script, the toolchain file, the
# Debian versions), so a change of any of them makes a new set and an unchanged one is reused.
# Prints that folder; its qt/ and deps/ are the prefixes to build against.
#
#   libraries.sh CACHE JOBS
set -eu
cache=$(realpath -m "${1:?usage: libraries.sh CACHE JOBS}")
jobs=${2:-8}
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/mingw64.cmake
# Qt's host tools (moc, rcc, uic) are the machine's own, so its qtbase is the host's exact version.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
key=$( (cat "$0" "$toolchain"; echo "$qt_version") | sha256sum | cut -c1-12)
out=$cache/libraries-$key
mkdir -p "$cache"
# One maker at a time per cache; a second waits and then finds the set made.
exec 9>"$cache/lock"
flock 9
if [ -e "$out/done" ]; then
    echo "$out"
    exit 0
fi
log() { echo "libraries.sh: $*" >&2; }
work=$cache/work
rm -rf "$work" "$out"
mkdir -p "$work/src" "$out"

# Debian's sources through a list of the machine's own Debian archive with "deb" made "deb-src",
# kept apart from the system's apt lists.
apt="$work/apt"
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
"$here/source-list.sh" "$apt/sources"
aptget() {
    apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/sources" \
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
        -o APT::Sandbox::User=root "$@"
}
log "Debian sources of qt6-base $qt_version, libjpeg-turbo, freetype"
aptget update >&2
(cd "$work/src" && aptget source "qt6-base=$qt_version" libjpeg-turbo freetype >&2)
source_of() { find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1; }

cross() { # cross SOURCE BUILD PREFIX CMAKE-OPTIONS...
    src=$1 build=$2 prefix=$3
    shift 3
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
    cmake --build "$build" -j "$jobs" >&2
    cmake --install "$build" >&2
}

# The program's own JPEG coder (SIMD through nasm) and FreeType, both as DLLs.
log "libjpeg-turbo"
cross "$(source_of libjpeg-turbo)" "$work/b/jpeg" "$out/deps" \
    -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF
log "FreeType"
cross "$(source_of freetype)" "$work/b/freetype" "$out/deps" -DBUILD_SHARED_LIBS=ON \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
log "GoogleTest"
cross /usr/src/googletest "$work/b/gtest" "$out/deps" -DBUILD_GMOCK=OFF

# qtbase: the modules and plug-ins the program and its tests use, with Qt's bundled zlib, libpng,
# libjpeg, FreeType, HarfBuzz and PCRE2 (all in Debian's source), and the host's moc, rcc, uic.
# - INPUT_opengl=no: FEATURE_opengl=OFF alone leaves dynamic OpenGL on, and the windows plug-in
#   then does not compile.
# - tabletevent off: Debian's source leaves out Wacom's wintab header the tablet code includes.
# - androiddeployqt off: Debian's patches build it whenever Qt is cross-compiled.
# - direct2d stays on: Qt6PrintSupport.dll needs the DirectWrite font engine it brings.
log "qtbase (the long part)"
cross "$(source_of qt6-base)" "$work/b/qt" "$out/qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_xml=OFF -DFEATURE_zstd=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_androiddeployqt=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF
# Qt's own texts in Russian: the catalogue is the same on every system.
install -D -m 644 /usr/share/qt6/translations/qtbase_ru.qm "$out/qt/translations/qtbase_ru.qm"
# Each library's terms, shipped beside the program that bundles it.
for name in qt6-base libjpeg-turbo freetype; do
    install -D -m 644 "$(source_of "$name")/debian/copyright" "$out/copyright/$name"
done

# The sources and build trees (about 1.5 GB) are not needed again.
rm -rf "$work"
touch "$out/done"
echo "$out"
