#!/usr/bin/env bash
# The difficulty curve, reduced for CI: the casual player (1 s reaction) and the expert
# on every fourth level of both tables, 40 matches a row, against the balance targets
# widened for that sample. A change to troops, the bot or the tables that breaks the curve
# fails here, naming the row. Usage: scripts/check_balance.sh [path/to/tidepush]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/tidepush}
jobs=$(nproc 2>/dev/null || echo 2)
for cohort in "" Easier_Diff; do
    echo "balance: ${cohort:-normal} table"
    "$bin" sim --levels 1-45 --every 4 --matches 40 --policy casual --policy expert --jobs "$jobs" --check ${cohort:+--cohort "$cohort"}
done
