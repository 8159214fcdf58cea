#!/bin/sh
# run_fuzz.sh TARGET SECONDS SEEDS WORK: runs a libFuzzer target for SECONDS
# over the seed corpus; new inputs go to WORK/corpus, a crash to WORK/.
set -e
target=$1 seconds=$2 seeds=$3 work=$4
mkdir -p "$work/corpus"
exec "$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -max_len=16384 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds"
