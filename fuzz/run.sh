#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer on) and runs
# each for the given number of seconds:  fuzz/run.sh [SECONDS] [TARGET...]   (default 60 s, every target)
# The corpora grow in build-fuzz/corpus/<target> from the seeds in fuzz/corpus/<target>. An input that fails is
# left in build-fuzz/artifacts/<target>/: once mended, copy it to fuzz/crashes/<target>/, where ctest's
# fuzz_replay runs it in every build.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift || true

# Compiler and fuzzing runtime come from Debian's packages.
if ! command -v clang++ >/dev/null || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends clang libclang-rt-dev
fi
# The rest (Qt, cmake, ...) as for every build.
SETUP_PACKAGES_ONLY=1 source scripts/setup.sh

BUILD=build-fuzz
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUARVELO_SANITIZE=ON -DQUARVELO_FUZZ=ON >/dev/null
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
    for src in fuzz/fuzz_*.cpp; do TARGETS+=("$(basename "$src" .cpp | sed 's/^fuzz_//')"); done
fi
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Leaks inside system libraries only, each entry with its reason.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp}
status=0
for t in "${TARGETS[@]}"; do
    mkdir -p "$BUILD/corpus/$t" "$BUILD/artifacts/$t"
    echo "== $t: ${SECONDS_EACH}s"
    if ! "$BUILD/fuzz/fuzz_$t" "$BUILD/corpus/$t" "fuzz/corpus/$t" -max_total_time="$SECONDS_EACH" -max_len=65536 \
        -timeout=20 -rss_limit_mb=4096 -artifact_prefix="$BUILD/artifacts/$t/" -print_final_stats=1; then
        echo "== $t FAILED: see $BUILD/artifacts/$t/"
        status=1
    fi
done
exit $status
