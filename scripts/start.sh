#!/usr/bin/env bash
# Installs what Kestro needs, builds it and starts it from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/bin/kestro "$@"
