#!/usr/bin/env bash
# Refuses an include that goes up a layer. Reads every `#include "..."` of the game's
# folders and prints one line per include of a higher layer:
#     troops/Troop.cpp:12: troops (match) includes frontend/GameplayUI.h (frontend)
# Exits 1 if any, 0 otherwise. The layers are the libraries of CMakeLists.txt (see
# ARCHITECTURE.md); a call up goes through a port instead (platform/runtime/Ports.h).
# Usage: scripts/check_layers.sh [ROOT]   (ROOT: the source tree, default this one)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# The rank of a source path, by its layer; empty for paths outside the game.
rank_of() {
    case "$1" in
        platform/*) echo 0 ;;
        core/*) echo 1 ;;
        match/* | battlefield/* | troops/*) echo 2 ;;
        deployment/*) echo 3 ;;
        frontend/*) echo 4 ;;
        content/*) echo 5 ;;
        app/*) echo 6 ;;
        *) echo "" ;;
    esac
}
names=(platform core match deployment frontend content app)

bad=0
while IFS= read -r file; do
    from=$(rank_of "$file")
    [ -n "$from" ] || continue
    while IFS=: read -r line inc; do
        to=$(rank_of "$inc")
        [ -n "$to" ] || continue
        if [ "$to" -gt "$from" ]; then
            echo "$file:$line: ${file%%/*} (${names[$from]}) includes $inc (${names[$to]})"
            bad=1
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done < <(find platform core match battlefield troops deployment frontend content app \
              -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if [ "$bad" -ne 0 ]; then
    echo "check_layers: a lower layer includes a higher one; call up through a port (see ARCHITECTURE.md)" >&2
    exit 1
fi
