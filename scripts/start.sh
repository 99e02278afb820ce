#!/usr/bin/env bash
# Installs what Kestro needs, builds it and starts it from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [ ! -x build/bin/kestro ]; then
  echo "Kestro has no window yet: the engine is built and tested, the application arrives with its window." >&2
  exit 0
fi
exec build/bin/kestro "$@"
