#!/usr/bin/env bash
# Runs the loaders' fuzz harness of a build for some seconds over the corpus kept in
# the repository plus what earlier runs found (BUILD/found). Any crash, leak, sanitizer
# report or hang of more than ten seconds fails, leaving the input in BUILD/.
# Usage: scripts/fuzz-run.sh BUILD SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: fuzz-run.sh BUILD SECONDS}
seconds=${2:?usage: fuzz-run.sh BUILD SECONDS}
mkdir -p "$build/found"
exec "$build/tidepush_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/" "$build/found" tests/fuzz/corpus
