#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quarvelo in its program folder.
set -euo pipefail
cd "$(dirname "$0")"
# The program and its folder only; test.sh builds the test programs.
BUILD_TARGETS=quarvelo
source scripts/setup.sh
cd "$BUILD_DIR/program"
exec ./quarvelo "$@"
