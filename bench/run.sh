#!/usr/bin/env bash
# Times morbel against reference programs with hyperfine and prints the figures as Markdown:
#   1. a tagline insertion against a minimal C program doing the same file work, and fortune;
#   2. an insertion with a 1 KiB tag file against one with a 1 GiB (sparse) tag file;
#   3. import and export of one million taglines against strfile and cp of the same lines,
#      with the console on a pseudo-terminal and without a terminal;
#   4. the peak resident size of an import of a 1 GiB source and of an export of a 1 GiB tag
#      file;
#   5. the host commands: /P against the minimal C program, /S over one million records against
#      grep -ci, /U over one million records (half of them repeats) against awk '!seen[$0]++',
#      and what /U's peak resident size grows by for each record;
#   6. MORBEL.EXE under Wine: its insertion against a minimal Win32 program doing the same file
#      work, its import and export of one million taglines against a Win32 copy of the same
#      bytes, without a terminal and on a pseudo-terminal, and its /U over the million records of
#      5c against a Win32 copy of the same tag file, all under the same Wine (needs the windows
#      preset's tools: scripts/setup.sh test).
#
# Usage: bench/run.sh
#   MORBEL_BUILD_DIR  build directory (default: build in the source tree; configured as Release)
#   BENCH_RUNS        timed runs of each import/export command (default 10)
#   BENCH_FAST_RUNS   timed runs of each insertion command (default 300)
#   BENCH_ROUNDS      rounds the insertion commands take turns in (default 30)
#   BENCH_PARTS       the parts to run, by number ("1 5a 5b 5c 6"; default all)
# Run as root on a fresh Debian machine, it installs hyperfine and fortune-mod first.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${MORBEL_BUILD_DIR:-$root/build}
slow_runs=${BENCH_RUNS:-10}
fast_runs=${BENCH_FAST_RUNS:-300}
rounds=${BENCH_ROUNDS:-30}
lines=1000000

# --- Tools -------------------------------------------------------------------------------------
need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
if ! command -v strfile >/dev/null || ! { command -v fortune >/dev/null || [ -x /usr/games/fortune ]; }; then
  need+=(fortune-mod)
fi
command -v setsid >/dev/null || need+=(util-linux)
command -v cc >/dev/null || need+=(gcc)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  apt-get install -y "${need[@]}"
fi
fortune=$(command -v fortune || echo /usr/games/fortune)
strfile=$(command -v strfile)

# --- The program, Release build ----------------------------------------------------------------
configure=(-DCMAKE_BUILD_TYPE=Release -DMORBEL_STATIC=OFF)  # linked as the floor is
# A fresh build directory needs no test framework: only the program is built here.
[ -f "$build/CMakeCache.txt" ] || configure+=(-DMORBEL_TESTS=OFF)
cmake -S "$root" -B "$build" "${configure[@]}" >/dev/null
cmake --build "$build" --target morbel -j"$(nproc)"
morbel=$build/morbel

# --- Scratch area: drive C: ----------------------------------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/morbel-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export MORBEL_DRIVE_C=$work
results=$work/results
mkdir "$results"
skipped=()
notes=()

# The floor, linked as the program is: the C library dynamically.
cc -O2 -o "$work/minimal" "$root/bench/minimal.c"
cc -O2 -o "$work/pty_run" "$root/bench/pty_run.c"

# The sample taglines as a tag file and in fortune's format (LF lines, each followed by "%").
mkdir "$work/ins" "$work/small" "$work/huge" "$work/fortune" "$work/imp" "$work/exp"
python3 "$root/tools/make_tagfile.py" "$root/examples/taglines.txt" "$work/ins/MORBEL.TAG" >/dev/null
tr -d '\r' <"$root/examples/taglines.txt" | sed 's/$/\n%/' >"$work/fortune/tags"
"$strfile" -s "$work/fortune/tags"
for dir in ins small huge; do
  cp "$root/examples/MSGTMP" "$root/examples/msginf" "$work/$dir/"
done
cp "$root/examples/MSGTMP" "$work/MSGTMP.orig"
head -c 1024 "$work/ins/MORBEL.TAG" >"$work/small/MORBEL.TAG"
truncate -s 1G "$work/huge/MORBEL.TAG"

# One million short taglines, as a text file (CR LF) and in fortune's format.
# Every text that a reference command reads is written in large blocks, as the tag files are: the
# page cache keeps a file written a few KiB at a time in small pieces, which takes cp or grep
# about twice as long to read and would flatter the program's ratios.
awk -v n="$lines" 'BEGIN { for (i = 1; i <= n; i++) printf "Tagline number %07d of the benchmark\r\n", i }' |
  dd of="$work/imp/big.txt" bs=1M iflag=fullblock status=none
awk -v n="$lines" 'BEGIN { for (i = 1; i <= n; i++) printf "Tagline number %07d of the benchmark\n%%\n", i }' \
  >"$work/fortune/big"
# The answer to "Append or Overwrite" without a terminal. On a pseudo-terminal (bench/pty_run.c)
# the same key follows the answer to the program's cursor-position query (ESC [ 6 n), typed at
# once as a terminal emulator answers it; the other commands of the group get the answer too.
printf 'O' >"$work/imp/answers"
printf '\033[1;1RO' >"$work/imp/answers.pty"
printf '\033[1;1R' >"$work/position.pty"
cp "$work/small/MORBEL.TAG" "$work/imp/small.tag"
python3 "$root/tools/make_tagfile.py" "$work/imp/big.txt" "$work/exp/MORBEL.TAG" >/dev/null
# The same text as the export writes it: LF lines.
tr -d '\r' <"$work/imp/big.txt" | dd of="$work/big.txt" bs=1M iflag=fullblock status=none

# hyperfine runs without a controlling terminal (setsid), so the console of every command that
# is not run on a pseudo-terminal is standard input and standard error.
bench() {
  local name=$1
  shift
  setsid -w hyperfine --style basic --export-markdown "$results/$name.md" \
    --export-json "$results/$name.json" "$@"
}

# A shared machine's speed drifts by a tenth or more within seconds: one command's runs all
# after the other's would compare two moments as much as two programs. So the commands of a
# group take turns, in rounds of their runs, each round in another order, and each command's
# figures are those of all its runs together.
# Usage: bench_in_rounds NAME ROUNDS RUNS WARMUP SHELL COMMAND-NAME PREPARE COMMAND [...]
#   RUNS and WARMUP are each command's per round; SHELL is -N to run the commands without a
#   shell (the insertions, a millisecond each) or "" to run them through one (a redirection).
bench_in_rounds() {
  local name=$1 round_count=$2 runs=$3 warmup=$4 shell=$5
  shift 5
  local -a names=() prepares=() commands=() args=()
  while [ $# -gt 0 ]; do
    names+=("$1") prepares+=("$2") commands+=("$3")
    shift 3
  done
  local count=${#names[@]} round i k
  for ((round = 0; round < round_count; round++)); do
    for ((i = 0; i < count; i++)); do
      k=$(((i + round) % count))
      args+=(--prepare "${prepares[k]}" -n "${names[k]} #$round" "${commands[k]}")
    done
  done
  bench "$name" ${shell:+"$shell"} --warmup "$warmup" --runs "$runs" "${args[@]}"
  python3 "$root/bench/merge_rounds.py" "$results/$name" "${names[@]}"
}

# The insertions, a millisecond each: rounds of several runs, without a shell.
bench_fast() {
  local name=$1
  shift
  bench_in_rounds "$name" "$rounds" $((fast_runs / rounds)) 10 -N "$@"
}

# The imports and exports: as many rounds as runs, one run of each command in each. Their page
# cache is warm from the check run before.
bench_slow() {
  local name=$1
  shift
  bench_in_rounds "$name" "$slow_runs" 1 0 "" "$@"
}

last_line() { tail -n 1 "$1" | tr -d '\r'; }

# --- 1. Insertion --------------------------------------------------------------------------------
part_insertion() {
  cd "$work/ins"
  setsid -w "$morbel" </dev/null 2>"$work/ins.err" || true
  if ! last_line MSGTMP | grep -q '^MorBEL 1\.30 - '; then
    echo "Insertion does not work: the last line of MSGTMP is '$(last_line MSGTMP)';" \
      "standard error: $(head -c 300 "$work/ins.err")"
    return 1
  fi
  if command -v strace >/dev/null; then
    local traced
    for traced in "$morbel" "$work/minimal"; do
      cp "$work/MSGTMP.orig" MSGTMP
      setsid -w strace -f -o "$work/calls" "$traced" </dev/null >/dev/null 2>&1 || true
      echo "system calls of $(basename "$traced"): $(grep -cv -e '^[0-9]* *+++' -e '^[0-9]* *---' "$work/calls")"
    done
  fi
  bench_fast insertion \
    "morbel (insertion)" "cp $work/MSGTMP.orig MSGTMP" "$morbel" \
    "minimal C program" "cp $work/MSGTMP.orig MSGTMP" "$work/minimal" \
    "fortune" "cp $work/MSGTMP.orig MSGTMP" "$fortune $work/fortune/tags"
}

# --- 2. Flat in the tag file's size --------------------------------------------------------------
part_flat() {
  cd "$work"
  setsid -w env -C huge "$morbel" </dev/null 2>"$work/huge.err" || true
  if ! last_line huge/MSGTMP | grep -q '^MorBEL 1\.30 - '; then
    echo "Insertion from a 1 GiB tag file does not work: standard error: $(head -c 300 "$work/huge.err")"
    return 1
  fi
  bench_fast flat \
    "insertion, 1 KiB MORBEL.TAG" "cp $work/MSGTMP.orig small/MSGTMP" "env -C small $morbel" \
    "insertion, 1 GiB MORBEL.TAG" "cp $work/MSGTMP.orig huge/MSGTMP" "env -C huge $morbel"
}

# --- 3. Import and export ------------------------------------------------------------------------
# Without a terminal the answer to "Append or Overwrite" comes from standard input. On a
# pseudo-terminal bench/pty_run.c types what its input file holds. Every command of a group runs
# the same way, so the runner's own cost (about a millisecond) is in each figure of the
# pseudo-terminal tables.
check_import() {
  local how=$1 cmd=$2
  cd "$work/imp"
  cp small.tag MORBEL.TAG
  if ! setsid -w timeout 300 bash -c "$cmd" >"$work/import.out" 2>&1 </dev/null; then
    echo "Import $how failed or hung: $(tail -c 300 "$work/import.out")"
    return 1
  fi
  if ! cmp -s MORBEL.TAG "$work/exp/MORBEL.TAG"; then
    notes+=("import $how: MORBEL.TAG ($(stat -c %s MORBEL.TAG) bytes) differs from tools/make_tagfile.py's")
  fi
}

check_export() {
  local how=$1 cmd=$2
  cd "$work/exp"
  rm -f OUT.TXT
  if ! setsid -w timeout 300 bash -c "$cmd" >"$work/export.out" 2>&1 </dev/null || [ ! -f OUT.TXT ]; then
    echo "Export $how failed or hung: $(tail -c 300 "$work/export.out")"
    return 1
  fi
  if ! cmp -s OUT.TXT "$work/big.txt"; then
    notes+=("export $how: OUT.TXT ($(stat -c %s OUT.TXT) bytes) differs from the imported text")
  fi
}

pty() { printf '%q %q %s' "$work/pty_run" "$1" "$2"; }

part_import() {
  local how=$1 import strfile_cmd cp_cmd
  if [ "$how" = pty ]; then
    import="$(pty "$work/imp/answers.pty" "$morbel /A big.txt")"
    strfile_cmd="$(pty "$work/position.pty" "$strfile -s $work/fortune/big $work/fortune/big.dat")"
    cp_cmd="$(pty "$work/position.pty" "cp big.txt copy.txt")"
  else
    import="$morbel /A big.txt < answers"
    strfile_cmd="$strfile -s $work/fortune/big $work/fortune/big.dat"
    cp_cmd="cp big.txt copy.txt"
  fi
  check_import "($how)" "$import" || return 1
  cd "$work/imp"
  bench_slow "import-$how" \
    "morbel /A, 1M lines ($how)" "cp small.tag MORBEL.TAG" "$import" \
    "strfile, 1M lines ($how)" "rm -f $work/fortune/big.dat" "$strfile_cmd" \
    "cp, same bytes ($how)" "rm -f copy.txt" "$cp_cmd"
}

part_export() {
  local how=$1 export_cmd strfile_cmd cp_cmd
  if [ "$how" = pty ]; then
    export_cmd="$(pty "$work/position.pty" "$morbel /C OUT.TXT")"
    strfile_cmd="$(pty "$work/position.pty" "$strfile -s $work/fortune/big $work/fortune/big.dat")"
    cp_cmd="$(pty "$work/position.pty" "cp $work/big.txt copy.txt")"
  else
    export_cmd="$morbel /C OUT.TXT"
    strfile_cmd="$strfile -s $work/fortune/big $work/fortune/big.dat"
    cp_cmd="cp $work/big.txt copy.txt"
  fi
  check_export "($how)" "$export_cmd" || return 1
  cd "$work/exp"
  bench_slow "export-$how" \
    "morbel /C, 1M records ($how)" "rm -f OUT.TXT" "$export_cmd" \
    "strfile, 1M lines ($how)" "rm -f $work/fortune/big.dat" "$strfile_cmd" \
    "cp, same bytes ($how)" "rm -f copy.txt" "$cp_cmd"
}

# --- 4. Memory ------------------------------------------------------------------------------------
# The peak resident size (getrusage's ru_maxrss, as GNU time reports it) of an import of a 1 GiB
# source and of an export of a 1 GiB tag file: flat in the size of the data. The source is lines
# of 120 characters (left out) with a tagline after every seventh; the tag file is sparse (16 Mi
# records of NUL bytes), its export a file of 16 Mi lines.
peak_kib() {  # the command's peak resident size in KiB, or "failed"
  local out=$work/rss.out
  if setsid -w /usr/bin/time -f %M -o "$work/rss" bash -c "$1" >"$out" 2>&1 </dev/null; then
    cat "$work/rss"
  else
    echo "failed: $(tail -c 300 "$out")" >&2
    echo failed
  fi
}

part_memory() {
  mkdir -p "$work/mem"
  cd "$work/mem"
  awk 'BEGIN { long = sprintf("%120s", ""); gsub(/ /, "x", long);
               for (i = 0; i < 8192; i++) {
                 if (i % 8 == 7) printf "Tagline %07d of the memory benchmark\r\n", i;
                 else printf "%s\r\n", long } }' >block
  : >source.txt
  while [ "$(stat -c %s source.txt)" -lt $((1 << 30)) ]; do cat block block block block >>source.txt; done
  truncate -s $((1 << 30)) source.txt
  cp "$work/small/MORBEL.TAG" MORBEL.TAG
  local import_kib export_kib
  import_kib=$(peak_kib "$morbel /A source.txt < $work/imp/answers")
  rm -f source.txt
  truncate -s 0 MORBEL.TAG
  truncate -s $((1 << 30)) MORBEL.TAG
  export_kib=$(peak_kib "$morbel /C OUT.TXT")
  local lines
  lines=$(tr -cd '\n' <OUT.TXT | wc -c)
  rm -f OUT.TXT MORBEL.TAG
  [ "$lines" = $((1 << 24)) ] || notes+=("memory: the export of the 1 GiB tag file wrote $lines lines, not $((1 << 24))")
  printf '{"import": "%s", "export": "%s"}\n' "$import_kib" "$export_kib" >"$results/memory.json"
  echo "peak resident size: import of 1 GiB ${import_kib} KiB, export of 1 GiB ${export_kib} KiB"
  [ "$import_kib" != failed ] && [ "$export_kib" != failed ]
}

# --- 5. The host commands ------------------------------------------------------------------------
# /P against the minimal C insertion (the same file work, the line going to standard output
# instead of a file); /S over the million records of the export against grep -ci over the same
# taglines as text; /U over a million records of which half repeat another, against
# awk '!seen[$0]++' over the same lines, its result checked against awk's, and its peak resident
# size beside that of /U over 1,000 records: what it grows by for each record.
part_print() {
  cd "$work/ins"
  local line
  line=$(setsid -w "$morbel" /P </dev/null 2>"$work/print.err" || true)
  if [[ $line != "MorBEL 1.30 - "* ]]; then
    echo "/P does not work: it wrote '$line'; standard error: $(head -c 300 "$work/print.err")"
    return 1
  fi
  bench_fast print \
    "morbel /P" "true" "$morbel /P" \
    "minimal C program" "cp $work/MSGTMP.orig MSGTMP" "$work/minimal"
}

part_search() {
  cd "$work/exp"
  local found expected
  # The text as grep reads it, written in large blocks as the tag file is: the page cache keeps a
  # file that tr wrote a few KiB at a time in small pieces, which took grep twice as long to read.
  dd if="$work/big.txt" of="$work/search.txt" bs=1M status=none
  found=$(setsid -w "$morbel" /S NUMBER 00999 </dev/null 2>/dev/null | wc -l)
  expected=$(grep -ci 'number 00999' "$work/search.txt")
  if [ "$found" != "$expected" ]; then
    echo "/S found $found records where grep -ci finds $expected lines"
    return 1
  fi
  # Both write to a file: with its standard output on /dev/null, GNU grep counts nothing and
  # stops at the first line that matches (line 99,900, a tenth of the text).
  bench_slow search \
    "morbel /S, 1M records" "true" "$morbel /S NUMBER 00999 >$work/search.out" \
    "grep -ci, same taglines" "true" "grep -ci 'number 00999' $work/search.txt >$work/search.count"
}

# The million records of /U in $work/uniq, made once for the parts that run it: dups.txt, half
# its lines repeating one of the other half in an order of their own, as the tag file dups.tag;
# awk's kept lines as kept.txt, and as the tag file that /U must leave, kept.tag.
make_duplicates() {
  mkdir -p "$work/uniq"
  [ -f "$work/uniq/kept.tag" ] && return 0
  (
    cd "$work/uniq"
    awk -v n="$lines" 'BEGIN { srand(7); for (i = 1; i <= n / 2; i++) printf "Tagline %07d of the duplicates\n", i;
                               for (i = 1; i <= n / 2; i++) printf "Tagline %07d of the duplicates\n", int(rand() * n / 2) + 1 }' |
      awk 'BEGIN { srand(11) } { printf "%.8f\t%s\n", rand(), $0 }' | sort -k1,1 | cut -f2- >dups.txt
    python3 "$root/tools/make_tagfile.py" dups.txt dups.tag >/dev/null
    awk '!seen[$0]++' dups.txt >kept.txt
    python3 "$root/tools/make_tagfile.py" kept.txt kept.tag >/dev/null
  )
}

part_unique() {
  make_duplicates
  cd "$work/uniq"
  cp dups.tag MORBEL.TAG
  setsid -w "$morbel" /U </dev/null >/dev/null 2>&1 || true
  if ! cmp -s MORBEL.TAG kept.tag; then
    echo "/U left $(($(stat -c %s MORBEL.TAG) / 64)) records where awk keeps $(wc -l <kept.txt) lines, or others"
    return 1
  fi
  bench_slow unique \
    "morbel /U, 1M records" "cp dups.tag MORBEL.TAG" "$morbel /U" \
    "awk '!seen[\$0]++', same lines" "true" "awk '!seen[\$0]++' dups.txt >/dev/null"
  local big_kib small_kib
  cp dups.tag MORBEL.TAG
  big_kib=$(peak_kib "$morbel /U")
  head -c 64000 dups.tag >MORBEL.TAG
  small_kib=$(peak_kib "$morbel /U")
  printf '{"big": "%s", "small": "%s", "records": %s}\n' "$big_kib" "$small_kib" "$lines" >"$results/unique-memory.json"
  echo "peak resident size of /U: ${big_kib} KiB for $lines records, ${small_kib} KiB for 1000"
  [ "$big_kib" != failed ] && [ "$small_kib" != failed ]
}

# --- 6. MORBEL.EXE under Wine --------------------------------------------------------------------
# The Windows program's insertion, import and export under Wine, each beside a minimal Win32
# program doing the same file work under the same Wine (bench/minimal_windows.c): its insertion,
# and a copy of the same bytes for the import and the export, these without a terminal and with
# the console on a pseudo-terminal (bench/pty_run.c); and its /U over the million records of
# 5c, its result checked against awk's, beside a copy of the same tag file. Every command runs
# through the windows build's Wine wrapper, whose server stays up for the part; the report sets
# the ratios beside the Linux program's to its own floors (the minimal C program, cp), and /U's
# time beside the Linux program's.
part_windows() {
  local windows_build=$root/build/windows
  if ! command -v x86_64-w64-mingw32-gcc-posix >/dev/null || ! command -v wine >/dev/null; then
    echo "MinGW-w64 and Wine are not installed (scripts/setup.sh test installs them)"
    return 1
  fi
  (cd "$root" && cmake --preset windows >/dev/null &&
    cmake --build --preset windows --target morbel_exe -j"$(nproc)" >/dev/null) || return 1
  x86_64-w64-mingw32-gcc-posix -O2 -municode -static -o "$work/minimal_windows.exe" \
    "$root/bench/minimal_windows.c" || return 1
  local wine_run=$windows_build/wine-run exe=$windows_build/MORBEL.EXE
  "$wine_run" --start
  local status=0
  windows_runs "$wine_run" "$exe" "$wine_run $work/minimal_windows.exe" || status=1
  "$wine_run" --stop
  return $status
}

windows_runs() {
  local wine_run=$1 exe=$2 floor=$3
  mkdir -p "$work/win/ins" "$work/win/imp" "$work/win/exp"
  cd "$work/win/ins"
  cp "$work/ins/MORBEL.TAG" "$work/ins/msginf" .
  cp "$work/MSGTMP.orig" MSGTMP
  setsid -w "$wine_run" "$exe" </dev/null 2>"$work/win.err" || true
  if ! last_line MSGTMP | grep -q '^MorBEL 1\.30 - '; then
    echo "MORBEL.EXE's insertion does not work: $(head -c 300 "$work/win.err")"
    return 1
  fi
  bench_fast windows-insertion \
    "MORBEL.EXE (insertion, Wine)" "cp $work/MSGTMP.orig MSGTMP" "$wine_run $exe" \
    "minimal Win32 program (Wine)" "cp $work/MSGTMP.orig MSGTMP" "$floor"

  cd "$work/win/imp"
  cp "$work/imp/big.txt" "$work/imp/answers" "$work/imp/small.tag" .
  cp small.tag MORBEL.TAG
  if ! setsid -w timeout 300 bash -c "$wine_run $exe /A big.txt < answers" >"$work/win.out" 2>&1 ||
     ! cmp -s MORBEL.TAG "$work/exp/MORBEL.TAG"; then
    echo "MORBEL.EXE's import failed or differs: $(tail -c 300 "$work/win.out")"
    return 1
  fi
  bench_slow windows-import \
    "MORBEL.EXE /A, 1M lines (Wine)" "cp small.tag MORBEL.TAG" "$wine_run $exe /A big.txt < answers" \
    "minimal Win32 copy, same bytes (Wine)" "rm -f COPY.TXT" "$floor /COPY big.txt COPY.TXT"
  # On a pseudo-terminal Wine gives the program a console of its own on it, which asks the
  # terminal nothing: the key alone is typed.
  local import_pty copy_pty
  import_pty="$(pty "$work/imp/answers" "$wine_run $exe /A big.txt")"
  copy_pty="$(pty "$work/win/nothing" "$floor /COPY big.txt COPY.TXT")"
  : >"$work/win/nothing"
  cp small.tag MORBEL.TAG
  if ! setsid -w timeout 300 bash -c "$import_pty" >"$work/win.out" 2>&1 ||
     ! cmp -s MORBEL.TAG "$work/exp/MORBEL.TAG"; then
    echo "MORBEL.EXE's import on a pseudo-terminal failed or differs: $(tail -c 300 "$work/win.out")"
    return 1
  fi
  bench_slow windows-import-pty \
    "MORBEL.EXE /A, 1M lines (Wine, pty)" "cp small.tag MORBEL.TAG" "$import_pty" \
    "minimal Win32 copy, same bytes (Wine, pty)" "rm -f COPY.TXT" "$copy_pty"

  # The export writes CR LF lines on Windows: the import's source, byte for byte.
  cd "$work/win/exp"
  cp "$work/exp/MORBEL.TAG" "$work/imp/big.txt" .
  rm -f OUT.TXT
  if ! setsid -w timeout 300 "$wine_run" "$exe" /C OUT.TXT </dev/null >"$work/win.out" 2>&1 ||
     ! cmp -s OUT.TXT big.txt; then
    echo "MORBEL.EXE's export failed or differs: $(tail -c 300 "$work/win.out")"
    return 1
  fi
  bench_slow windows-export \
    "MORBEL.EXE /C, 1M records (Wine)" "rm -f OUT.TXT" "$wine_run $exe /C OUT.TXT" \
    "minimal Win32 copy, same bytes (Wine)" "rm -f COPY.TXT" "$floor /COPY big.txt COPY.TXT"
  local export_pty
  export_pty="$(pty "$work/win/nothing" "$wine_run $exe /C OUT.TXT")"
  copy_pty="$(pty "$work/win/nothing" "$floor /COPY big.txt COPY.TXT")"
  rm -f OUT.TXT
  if ! setsid -w timeout 300 bash -c "$export_pty" >"$work/win.out" 2>&1 || ! cmp -s OUT.TXT big.txt; then
    echo "MORBEL.EXE's export on a pseudo-terminal failed or differs: $(tail -c 300 "$work/win.out")"
    return 1
  fi
  bench_slow windows-export-pty \
    "MORBEL.EXE /C, 1M records (Wine, pty)" "rm -f OUT.TXT" "$export_pty" \
    "minimal Win32 copy, same bytes (Wine, pty)" "rm -f COPY.TXT" "$copy_pty"

  # /U looks back at a record for each of the half million repeats it finds.
  make_duplicates
  mkdir -p "$work/win/uniq"
  cd "$work/win/uniq"
  cp "$work/uniq/dups.tag" .
  cp dups.tag MORBEL.TAG
  if ! setsid -w timeout 300 "$wine_run" "$exe" /U </dev/null >"$work/win.out" 2>&1 ||
     ! cmp -s MORBEL.TAG "$work/uniq/kept.tag"; then
    echo "MORBEL.EXE's /U failed or differs from awk's: $(tail -c 300 "$work/win.out")"
    return 1
  fi
  bench_slow windows-unique \
    "MORBEL.EXE /U, 1M records (Wine)" "cp dups.tag MORBEL.TAG" "$wine_run $exe /U" \
    "minimal Win32 copy, same tag file (Wine)" "rm -f COPY.TAG" "$floor /COPY dups.tag COPY.TAG"
}

run_part() {
  local name=$1
  shift
  # BENCH_PARTS, when set, names the parts to run by their numbers ("5a 5b").
  if [ -n "${BENCH_PARTS:-}" ] && [[ " $BENCH_PARTS " != *" ${name%%.*} "* ]]; then return 0; fi
  echo
  echo "=== $name"
  if ! "$@"; then
    skipped+=("$name")
    echo "SKIPPED: $name"
  fi
}

run_part "1. insertion" part_insertion
run_part "2. flat in the tag file's size" part_flat
run_part "3a. import, no terminal" part_import none
run_part "3b. import, pseudo-terminal" part_import pty
run_part "3c. export, no terminal" part_export none
run_part "3d. export, pseudo-terminal" part_export pty
run_part "4. memory" part_memory
run_part "5a. /P" part_print
run_part "5b. /S" part_search
run_part "5c. /U" part_unique
run_part "6. MORBEL.EXE under Wine" part_windows

# --- Report --------------------------------------------------------------------------------------
echo
echo "## Results"
echo
echo "Machine: $(nproc) logical CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
  "$(uname -sr); $(hyperfine --version)"
for table in insertion flat import-none import-pty export-none export-pty print search unique \
  windows-insertion windows-import windows-import-pty windows-export windows-export-pty \
  windows-unique; do
  [ -f "$results/$table.md" ] || continue
  echo
  echo "### $table"
  echo
  cat "$results/$table.md"
done

echo
echo "## Targets (ratios of median wall times)"
echo
python3 - "$results" <<'EOF'
import json, os, sys

results = sys.argv[1]

# Ratios of medians: on a busy machine a few slow runs move the mean, not the median.
def medians(name):
    path = os.path.join(results, name + ".json")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return [r["median"] for r in json.load(f)["results"]]

def verdict(label, value, limit, unit="x", below=False):
    state = "met" if (value < limit if below else value <= limit) else "NOT met"
    bound = "below" if below else "at most"
    print(f"- {label}: {value:.2f}{unit} (target {bound} {limit:.2f}{unit}): {state}")

ins = medians("insertion")
if ins:
    verdict("insertion / minimal C program", ins[0] / ins[1], 1.30)
    verdict("insertion / fortune", ins[0] / ins[2], 1.00)
flat = medians("flat")
if flat:
    # Flat: the 1 GiB tag file costs at most 10 % more than the 1 KiB one.
    verdict("insertion 1 GiB / 1 KiB tag file", flat[1] / flat[0], 1.10)
for part in ("import-none", "import-pty", "export-none", "export-pty"):
    m = medians(part)
    if m:
        verdict(f"{part} / strfile", m[0] / m[1], 0.50, below=True)
        verdict(f"{part} / cp", m[0] / m[2], 3.00)
path = os.path.join(results, "memory.json")
if os.path.exists(path):
    with open(path) as f:
        memory = json.load(f)
    for what in ("import", "export"):
        if memory[what] != "failed":
            verdict(f"peak resident size, {what} of 1 GiB", int(memory[what]) / 1024, 8.00,
                    " MiB", below=True)
p = medians("print")
if p:
    verdict("/P / minimal C program", p[0] / p[1], 1.30)
m = medians("search")
if m:
    verdict("/S over 1M records / grep -ci", m[0] / m[1], 2.00)
m = medians("unique")
if m:
    verdict("/U over 1M records / awk '!seen[$0]++'", m[0] / m[1], 1.00, below=True)
path = os.path.join(results, "unique-memory.json")
if os.path.exists(path):
    with open(path) as f:
        memory = json.load(f)
    if "failed" not in (memory["big"], memory["small"]):
        grown = (int(memory["big"]) - int(memory["small"])) * 1024 / (memory["records"] - 1000)
        verdict("/U memory grown per record", grown, 16.00, " bytes")

# MORBEL.EXE under Wine to a minimal Win32 program under Wine, beside the Linux program to its
# floors; figures without a target.
linux = {"insertion": (ins, 1), "import": (medians("import-none"), 2),
         "export": (medians("export-none"), 2), "import-pty": (medians("import-pty"), 2),
         "export-pty": (medians("export-pty"), 2)}
for what, floor in (("insertion", "minimal Win32 program"), ("import", "Win32 copy"),
                    ("export", "Win32 copy"), ("import-pty", "Win32 copy"),
                    ("export-pty", "Win32 copy")):
    m = medians("windows-" + what)
    if m:
        line = f"- MORBEL.EXE {what} / {floor}, under Wine: {m[0] / m[1]:.2f}x"
        figures, reference = linux[what]
        if figures:
            name = "minimal C program" if what == "insertion" else "cp"
            line += f" (the Linux program's {what} / {name}: {figures[0] / figures[reference]:.2f}x)"
        print(line)
m = medians("windows-unique")
if m:
    line = f"- MORBEL.EXE /U over 1M records / Win32 copy of the tag file, under Wine: {m[0] / m[1]:.2f}x ({m[0]:.2f} s"
    u = medians("unique")
    if u:
        line += f"; the Linux program's /U: {u[0]:.2f} s"
    print(line + ")")
EOF

for note in "${notes[@]}"; do echo "Note: $note"; done
if [ ${#skipped[@]} -gt 0 ]; then
  echo
  echo "Not measured: ${skipped[*]}"
  exit 1
fi
