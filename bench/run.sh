#!/usr/bin/env bash
# Installs the benchmark libraries when missing, builds the bench programs in their own Release build
# directory and runs them. Extra arguments go to every bench program (e.g. --benchmark_filter=...).
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for pkg in libbenchmark-dev libmuparser-dev pkg-config; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

BENCH_BUILD_DIR=${BENCH_BUILD_DIR:-build-bench}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$BENCH_BUILD_DIR" -DQUARVELO_BENCH=ON -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
mapfile -t targets < <(find bench -maxdepth 1 -name 'bench_*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
cmake --build "$BENCH_BUILD_DIR" -j"$(nproc)" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
for target in "${targets[@]}"; do
    program="$BENCH_BUILD_DIR/bench/$target"
    if [[ -x $program ]]; then
        echo "== $target"
        "$program" "$@"
    fi
done
