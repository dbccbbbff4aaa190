#!/usr/bin/env bash
# Fails, listing each file and line, when a tracked .cpp or .h file differs from what the
# project's .clang-format makes of it. Usage: tools/check-format.sh [clang-format binary]
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 "${1:-clang-format}" --dry-run --Werror
