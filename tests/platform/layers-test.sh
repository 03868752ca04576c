#!/usr/bin/env bash
# The layers of docs/ARCHITECTURE.md: a lower layer never includes a header of
# a higher one, and above the document the compiler is reached only through
# the document, so no file there includes a compiler header.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$top"
layers=(framework language compiler document serverlink toolkit editor)
failed=0
includes() {
  grep -rn --include='*.h' --include='*.cpp' "^#include \"$2/" "$1"
}
for lower in "${!layers[@]}"; do
  for higher in "${!layers[@]}"; do
    ((higher > lower)) || continue
    if includes "${layers[lower]}" "${layers[higher]}"; then
      echo "FAILED: ${layers[lower]} includes a header of ${layers[higher]}"
      failed=1
    fi
  done
done
for upper in serverlink toolkit editor; do
  if includes "$upper" compiler; then
    echo "FAILED: $upper includes a compiler header instead of going through the document"
    failed=1
  fi
done
((failed == 0)) && echo "1 passed, 0 failed"
exit $failed
