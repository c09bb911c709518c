#!/usr/bin/env bash
# The difficulty curve as players live it, reduced for CI: 32 players of each kind from a
# fresh install play 60 matches in a row (coins, upgrades, streak and rewards carried):
# the casual players at 1 s and 1.5 s, the novice and the expert; and the slow player
# (6 s) on the tutorial. `--check` holds them to the journey targets (win % per level as
# met, losing runs, the first session, match lengths), widened for the sample; a change to
# troops, the bot or the tables that breaks the curve fails here, naming each target
# missed. About a minute on two cores. Usage: scripts/check_balance.sh [path/to/tidepush]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/tidepush}
jobs=$(nproc 2>/dev/null || echo 2)
echo "balance: journeys"
"$bin" sim --journeys 32 --matches 60 --seed 7 --jobs "$jobs" --check \
    --policy casual:1.0 --policy casual:1.5 --policy novice --policy expert >/dev/null
"$bin" sim --journeys 32 --matches 3 --seed 7 --jobs "$jobs" --check --policy casual:6 >/dev/null
