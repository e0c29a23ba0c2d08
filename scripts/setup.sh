#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install what is missing, then configure.
set -euo pipefail

PACKAGES=(
    cmake g++ make ccache pkg-config lld
    qt6-base-dev libqt6sql6-sqlite qt6-image-formats-plugins
    libgif-dev libjpeg-dev libxcb1-dev
    fonts-dejavu-core fonts-liberation2
    # The window-system checks of the suite run under their own X server and window manager.
    xvfb openbox x11-utils
    # The print checks read the text of the printed PDF files.
    poppler-utils
    # The property tests of the result digits and the calculator work their references out at 50 digits
    # (header-only Boost.Multiprecision).
    libboost-dev
    # The measured-value tools compute rational results exactly (GMP) and round the others correctly (MPFR).
    libgmp-dev libmpfr-dev
    # The calculator holds what it cannot hold exactly as an interval with a rigorous error bound (MPFI).
    libmpfi-dev
    # The number readers are checked under a German locale, which the tests make from its sources.
    locales
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Callers that only need the packages (fuzz/run.sh) stop here.
if [ "${SETUP_PACKAGES_ONLY:-}" = "1" ]; then return 0; fi

BUILD_DIR=${BUILD_DIR:-build}
CMAKE_ARGS=(-S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if command -v ccache >/dev/null; then
    CMAKE_ARGS+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Let clones in other folders share the cache.
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
fi
# Sanitizers: SANITIZE=1 (as .ci/run sets it) or CI=true; said either way, so a build folder never keeps
# an earlier choice by accident.
if [ "${SANITIZE:-}" = "1" ] || [ "${CI:-}" = "true" ]; then
    CMAKE_ARGS+=(-DQUARVELO_SANITIZE=ON)
else
    CMAKE_ARGS+=(-DQUARVELO_SANITIZE=OFF)
fi
cmake "${CMAKE_ARGS[@]}"
# BUILD_TARGETS limits the build (run.sh needs only the program and its folder); empty builds everything.
TARGET_ARGS=()
for t in ${BUILD_TARGETS:-}; do TARGET_ARGS+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j"$(nproc)" "${TARGET_ARGS[@]}"
