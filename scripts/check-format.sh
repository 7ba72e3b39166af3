#!/bin/sh
# Fails (and names the lines) when a C++ file of the project differs from what the root
# .clang-format makes of it. CLANG_FORMAT picks the binary; the default is clang-format.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
dirs=""
for dir in src apps tests bench fuzz samples; do
    if [ -d "$dir" ]; then
        dirs="$dirs $dir"
    fi
done
# shellcheck disable=SC2086
find $dirs -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 "${CLANG_FORMAT:-clang-format}" --dry-run -Werror --style=file
