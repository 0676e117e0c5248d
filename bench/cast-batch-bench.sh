#!/bin/sh
# Charts a second of `qiravel-cli cast --batch`, whole process, over N births (default 50,000)
# spread over the years 1600..2300 at random minutes, a tenth of them lunar. Usage:
#   bench/cast-batch-bench.sh CLI [N] [extra cast options, e.g. --jobs 1]
# Prints the best of three runs. The machine's other load makes single runs noisy. The output
# (about 18 KB of JSON a chart) goes to /dev/null: the time of the disk is not the program's.
set -eu
cli=$1; shift
count=${1:-50000}; [ $# -gt 0 ] && shift
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/dat"
awk -v n="$count" 'BEGIN { srand(29);
  for (i = 0; i < n; i++) {
    lunar = (rand() < 0.1); sex = (rand() < 0.5) ? "男" : "女";
    printf "c%d\t%04d-%02d-%02d\t%02d:%02d\t%s\t%d\t0\t%d\t%.2f\n", i, 1600 + int(rand() * 701),
      1 + int(rand() * 12), 1 + int(rand() * 28), int(rand() * 24), int(rand() * 60), sex, lunar,
      int(rand() * 3), 75 + rand() * 60 }
}' > "$work/births.txt"
for run in 1 2 3; do
  start=$(date +%s.%N)
  "$cli" cast --batch "$work/births.txt" --home "$work/home" "$@" > /dev/null || [ $? -eq 1 ]
  end=$(date +%s.%N)
  echo "$count / ($end - $start)" | bc -l
done | sort -n | tail -1 | xargs printf 'best of 3: %.0f charts/s\n'
