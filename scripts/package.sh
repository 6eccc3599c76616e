#!/usr/bin/env bash
# Builds the Debian packages hosts install (libtindaroN, libtindaro-dev, tindaro-app) from a
# Release build, checks them with lintian, then installs them into a scratch folder with dpkg and
# builds and runs the example hosts against them, as the installed-package test does.
# The packages end up in build/package/packages.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir="${TINDARO_PACKAGE_BUILD_DIR:-build/package}"
# The compiler and linker flags Debian builds its own packages with: fortified libc calls, stack
# protector, read-only relocations bound at start. CMake takes them from the environment when it
# first configures the folder. Without -g: the packages carry no debugging symbols.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINDARO_BUILD_TESTS=OFF
cmake --build "$build_dir" --parallel "$(nproc)"
rm -rf "$build_dir/packages"
(cd "$build_dir" && cpack -G DEB -B packages)
rm -rf "$build_dir/packages/_CPack_Packages"
cmake -DPACKAGE_DIR="$build_dir/packages" -P packaging/lintian_check.cmake
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build_dir/CMakeCache.txt")
cmake -DPACKAGE_DIR="$PWD/$build_dir/packages" -DLIBDIR="$libdir" -DSOURCE_DIR="$PWD" \
    -DWORK_DIR="$PWD/$build_dir/installed_package" -DGENERATOR=Ninja \
    -P examples/run_installed.cmake
ls -l "$build_dir/packages"/*.deb
