#!/usr/bin/env bash
# Checks the project's own C++ sources: clang-format (the layout .clang-format
# sets) and clang-tidy (the checks .clang-tidy lists). Uses the compile
# commands of a configured build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

mapfile -t sources < <(git ls-files '*.h' '*.cpp')
echo "clang-format: ${#sources[@]} files"
clang-format --dry-run -Werror "${sources[@]}"

# Every translation unit the build compiles from the source tree (the moc
# output in the build folder is Qt's, not ours).
echo "clang-tidy: the sources of ${build_dir}/compile_commands.json"
run-clang-tidy -p "$build_dir" -quiet -j "$(nproc)" \
  "^$(pwd)/(platform|engine|store|ui|app|tests|bench)/" > "$build_dir/clang-tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$build_dir/clang-tidy.log" | sort -u
  echo "clang-tidy found problems (the whole report: $build_dir/clang-tidy.log)"
  exit 1
}
echo "clang-tidy: clean"
