#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quarvelo in its program folder.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
cd "$BUILD_DIR/program"
exec ./quarvelo "$@"
