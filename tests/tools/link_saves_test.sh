#!/usr/bin/env bash
# tools/link_saves on game folders and data folders of its own: saves in the build folder move
# to the user's data folder once and are never lost; the build keeps only links to them.
# Usage: link_saves_test.sh LINK_SAVES WORK_FOLDER
# The build folders live in WORK_FOLDER; the data folders outside any checkout, in a temporary
# folder of the test's own.
set -uo pipefail
link_saves=$1
work=$2
rm -rf -- "$work"
mkdir -p -- "$work"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/link_saves_test.XXXXXX") || exit 1
trap 'rm -rf -- "$tmp"' EXIT
source "$(dirname -- "${BASH_SOURCE[0]}")/checks.sh"
same() { [ "$(cat -- "$1")" = "$2" ]; }
points_to() { [ -L "$1" ] && [ "$(readlink -- "$1")" = "$2" ]; }
listing() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' '; }
# Waits until the file $1 holds the text $2 (false once a file $3 is there); the bound (five
# minutes, far past the run's own minute of waiting) only ends a test that would otherwise hang.
wait_for() {
  local _
  for _ in $(seq 1 3000); do
    grep -qsF -- "$2" "$1" && return 0
    [ -z "${3:-}" ] || [ ! -e "$3" ] || return 1
    sleep 0.1
  done
  return 1
}
# Every file, folder and link under $1 with its kind, link text and bytes' checksum.
tree_of() {
  (cd -- "$1" && find . -printf '%p %y %l\n' -exec sh -c '[ ! -f "$1" ] || [ -L "$1" ] || cksum < "$1"' _ {} \;)
}
# The checksums of every regular file under the folders given, whatever its name or place.
# (Empty files are left out: the lock file is one.)
contents_of() { find "$@" -type f -size +0 -exec cksum {} + | awk '{ print $1, $2 }' | sort; }

# A build's game folders as a player leaves them before the set-up links anything.
new_games() {
  rm -rf -- "$work/games"
  mkdir -p -- "$work/games/kelmora/DATA/saves" "$work/games/trundell"
  echo "campaign one" > "$work/games/kelmora/DATA/saves/Reds13.Dec.2026.15.22.28.txt"
  echo "campaign two" > "$work/games/kelmora/DATA/saves/Blues14.Dec.2026.09.01.00.txt"
  echo "progress" > "$work/games/trundell/save.txt"
}

# First run: the saves move out, the build keeps links.
export HOME="$tmp/home"
export XDG_DATA_HOME="$tmp/data"
new_games
out=$("$link_saves" "$work/games" 2>&1)
check "first run succeeds" test $? -eq 0
data="$tmp/data"
check "Kelmora's save folder is a link" points_to "$work/games/kelmora/DATA/saves" "$data/kelmora/saves"
check "Trundell's progress is a link" points_to "$work/games/trundell/save.txt" "$data/trundell/save.txt"
check "campaign one moved" same "$data/kelmora/saves/Reds13.Dec.2026.15.22.28.txt" "campaign one"
check "campaign two moved" same "$data/kelmora/saves/Blues14.Dec.2026.09.01.00.txt" "campaign two"
check "progress moved" same "$data/trundell/save.txt" "progress"
check "the game reads through the link" same "$work/games/trundell/save.txt" "progress"
check "the move is reported" grep -q "moved" <<< "$out"

# Again: nothing to do, nothing said.
out=$("$link_saves" "$work/games" 2>&1)
check "a second run is silent" test -z "$out"

# Kelmora writes a temporary file in the save folder and renames it: both stay in the data folder.
echo "campaign three" > "$work/games/kelmora/DATA/saves/Greens.txt.tmp"
mv "$work/games/kelmora/DATA/saves/Greens.txt.tmp" "$work/games/kelmora/DATA/saves/Greens.txt"
check "a renamed save lands in the data folder" same "$data/kelmora/saves/Greens.txt" "campaign three"

# A writer that renames over the link replaces the link: the next run moves the newer file out
# and keeps the one it replaces beside the data folder's progress, in a folder of its own.
rm "$work/games/trundell/save.txt"
echo "more progress" > "$work/games/trundell/save.txt"
"$link_saves" "$work/games" trundell > /dev/null
check "the newer progress moved" same "$data/trundell/save.txt" "more progress"
check "the link is back" points_to "$work/games/trundell/save.txt" "$data/trundell/save.txt"
kept=("$data"/trundell/save-kept/*/save.txt)
check "the earlier progress is kept in save-kept" same "${kept[0]}" "progress"

# Removing the build takes only the links.
rm -rf -- "$work/games"
check "saves outlive the build" same "$data/kelmora/saves/Reds13.Dec.2026.15.22.28.txt" "campaign one"
check "progress outlives the build" same "$data/trundell/save.txt" "more progress"

# A fresh build that made saves of the same names: a different file is kept beside the saves
# folder, never in it (the save page counts every file there as a save), and never lost.
new_games
echo "campaign one, played on" > "$work/games/kelmora/DATA/saves/Reds13.Dec.2026.15.22.28.txt"
echo "more progress" > "$work/games/trundell/save.txt"
"$link_saves" "$work/games" > /dev/null
check "the build's save is the current one" \
  same "$data/kelmora/saves/Reds13.Dec.2026.15.22.28.txt" "campaign one, played on"
kept=("$data"/kelmora/saves-kept/*/Reds13.Dec.2026.15.22.28.txt)
check "the data folder's save is kept in saves-kept" same "${kept[0]}" "campaign one"
check "the save page sees only the saves" \
  test "$(listing "$data/kelmora/saves")" = \
  "Blues14.Dec.2026.09.01.00.txt Greens.txt Reds13.Dec.2026.15.22.28.txt "
count=$(find "$data"/trundell/save-kept -type f | wc -l)
check "equal progress makes no second copy" test "$count" -eq 1

# What an earlier version kept in the saves folder joins the kept folder, off the save page.
echo "kept before" > "$data/kelmora/saves/Greens.txt.bak-20261201-101010"
echo "kept before" > "$data/trundell/save.txt.bak-20261201-101010"
"$link_saves" "$work/games" > /dev/null
check "earlier kept saves leave the save page" test "$(listing "$data/kelmora/saves")" = \
  "Blues14.Dec.2026.09.01.00.txt Greens.txt Reds13.Dec.2026.15.22.28.txt "
for kept in "$data"/kelmora/saves-kept/*/Greens.txt.bak-20261201-101010 \
  "$data"/trundell/save-kept/*/save.txt.bak-20261201-101010; do
  check "earlier kept $(basename "$kept") is in a kept folder" same "$kept" "kept before"
done

# A data folder removed by hand: the next run makes it again, so the link is not left dangling.
rm -rf -- "$data/kelmora"
"$link_saves" "$work/games" kelmora > /dev/null
check "a missing data folder is made again" test -d "$work/games/kelmora/DATA/saves/"

# Without XDG_DATA_HOME, or with a relative one, the data folder is ~/.local/share.
for value in unset "relative/path"; do
  new_games
  if [ "$value" = unset ]; then unset XDG_DATA_HOME; else export XDG_DATA_HOME=$value; fi
  (cd "$work" && "$link_saves" "$work/games" > /dev/null)
  check "XDG_DATA_HOME $value: saves under HOME" \
    points_to "$work/games/kelmora/DATA/saves" "$HOME/.local/share/kelmora/saves"
  check "XDG_DATA_HOME $value: no relative folder made" test ! -e "$work/relative"
  rm -rf -- "$HOME"
done

# A data folder that leads back into the build is refused, naming both ends, with nothing moved
# (moving a save onto itself would remove the only copy) and no link loop made.
# Each row: what the player did | the games to link | the data path at fault | where it leads.
loop_case() {
  local what=$1 which fault=$3 lead=$4 before out rc
  read -ra which <<< "$2"
  before=$(tree_of "$r")
  out=$("$link_saves" "$r/games" "${which[@]}" 2>&1)
  rc=$?
  check "$what: refused" test $rc -ne 0
  check "$what: the message names $fault" says "$out" "$fault"
  check "$what: the message names $lead" says "$out" "$lead"
  check "$what: nothing moved or made" test "$(tree_of "$r")" = "$before"
}
new_loop() { # the folders of one row: a build with one save each, a home, a data folder
  r="$tmp/loop/$1"
  g="$r/games"
  mkdir -p -- "$g/kelmora/DATA/saves" "$g/trundell" "$r/home/.local/share/kelmora" "$r/data/kelmora" \
    "$r/data/trundell"
  echo precious > "$g/kelmora/DATA/saves/mysave.txt"
  echo progress > "$g/trundell/save.txt"
  export HOME="$r/home" XDG_DATA_HOME="$r/data"
}
new_loop 1
ln -s "$g/kelmora/DATA/saves" "$r/home/.local/share/kelmora/saves"
unset XDG_DATA_HOME
loop_case "data saves linked by hand to the build's" kelmora \
  "$r/home/.local/share/kelmora/saves" "$g/kelmora/DATA/saves"
new_loop 2
export XDG_DATA_HOME="$g"
loop_case "XDG_DATA_HOME names the games folder" "kelmora trundell" "$g/kelmora/saves" \
  "$g/trundell/save.txt"
new_loop 3
ln -s "$g/trundell/save.txt" "$r/data/trundell/save.txt"
loop_case "data progress linked by hand to the build's" trundell "$r/data/trundell/save.txt" \
  "$g/trundell/save.txt"
new_loop 4
rm -rf -- "$g/kelmora/DATA/saves"
ln -s "$r/data/kelmora/saves" "$g/kelmora/DATA/saves"
ln -s "$g/kelmora/DATA/saves" "$r/data/kelmora/saves"
loop_case "a loop left behind" kelmora "$r/data/kelmora/saves" "$g/kelmora/DATA/saves"
new_loop 5
ln -s saves "$r/data/kelmora/saves-kept"
mkdir -p "$r/data/kelmora/saves"
echo "older" > "$r/data/kelmora/saves/mysave.txt"
loop_case "the kept folder leads into the saves folder" kelmora "$r/data/kelmora/saves-kept" \
  "$r/data/kelmora/saves"

# Two runs at once (two ./play started together, from one build or two clones whose saves clash
# with the data folder's): both succeed and every file is still there, in the data folder.
for round in $(seq 1 20); do
  r="$tmp/race/$round"
  export XDG_DATA_HOME="$r/data"
  mkdir -p -- "$r/data/kelmora/saves" "$r/data/trundell"
  echo "older $round" > "$r/data/kelmora/saves/Reds.txt"
  echo "older $round" > "$r/data/trundell/save.txt"
  for clone in a b; do
    mkdir -p -- "$r/$clone/kelmora/DATA/saves" "$r/$clone/trundell"
    echo "clone $clone $round" > "$r/$clone/kelmora/DATA/saves/Reds.txt"
    echo "clone $clone $round" > "$r/$clone/trundell/save.txt"
  done
  second=b
  [ $((round % 2)) -eq 0 ] || second=a
  before=$(contents_of "$r")
  "$link_saves" "$r/a" > "$r/a.out" 2>&1 &
  first_run=$!
  "$link_saves" "$r/$second" > "$r/second.out" 2>&1 &
  second_run=$!
  wait $first_run
  rc1=$?
  wait $second_run
  rc2=$?
  after=$(contents_of "$r/data" "$r/b")
  check "two at once, round $round: both succeed ($rc1 $rc2)" test $rc1 -eq 0 -a $rc2 -eq 0
  check "two at once, round $round: no file lost" test "$after" = "$before"
done
export XDG_DATA_HOME="$tmp/data"

# Every entry of the build's saves folder is moved, whatever its name or kind.
odd_names=("..odd.txt" ".hidden" "-dash.txt" " spaced name.txt" $'new\nline.txt')
new_games
saves="$work/games/kelmora/DATA/saves"
rm -rf -- "$data"
for name in "${odd_names[@]}"; do
  echo "save $name" > "$saves/$name"
done
ln -s /nowhere "$saves/dangling"
ln -s "$saves/..odd.txt" "$saves/..linked"
mkdir -p "$saves/folder/inner"
echo "in a folder" > "$saves/folder/inner/save.txt"
mkfifo "$saves/pipe"
out=$("$link_saves" "$work/games" kelmora 2>&1)
check "odd entries: the run succeeds" test $? -eq 0
check "odd entries: the saves folder is a link" points_to "$saves" "$data/kelmora/saves"
for name in "${odd_names[@]}"; do
  check "odd entries: '$name' moved" same "$data/kelmora/saves/$name" "save $name"
done
check "odd entries: the dangling link moved" points_to "$data/kelmora/saves/dangling" /nowhere
check "odd entries: the link moved" points_to "$data/kelmora/saves/..linked" "$saves/..odd.txt"
check "odd entries: the folder moved" same "$data/kelmora/saves/folder/inner/save.txt" "in a folder"
check "odd entries: the pipe moved" test -p "$data/kelmora/saves/pipe"

# What cannot be moved is named with what to do; what moved stays, and the next run goes on once
# the player has done it.
new_games
echo "other campaign one" > "$data/kelmora/saves/Reds13.Dec.2026.15.22.28.txt"
rm -rf -- "$data/kelmora/saves-kept"
echo "in the way" > "$data/kelmora/saves-kept"
out=$("$link_saves" "$work/games" kelmora 2>&1)
check "blocked: the run fails" test $? -ne 0
check "blocked: the message names the save" says "$out" "Reds13.Dec.2026.15.22.28.txt"
check "blocked: the message names what is in the way" says "$out" "$data/kelmora/saves-kept"
check "blocked: the build's save stays" \
  same "$work/games/kelmora/DATA/saves/Reds13.Dec.2026.15.22.28.txt" "campaign one"
check "blocked: the data folder's save stays" \
  same "$data/kelmora/saves/Reds13.Dec.2026.15.22.28.txt" "other campaign one"
check "blocked: the other save moved" same "$data/kelmora/saves/Blues14.Dec.2026.09.01.00.txt" \
  "campaign two"
rm -- "$data/kelmora/saves-kept"
"$link_saves" "$work/games" kelmora > /dev/null 2>&1
check "blocked: the next run succeeds" test $? -eq 0
kept=("$data"/kelmora/saves-kept/*/Reds13.Dec.2026.15.22.28.txt)
check "blocked: the data folder's save is kept" same "${kept[0]}" "other campaign one"

# Trundell's progress as the game writes it: the signature, then for each level a filler (1 to
# 255, in four bytes) and a flag byte. FLAGS lists the flag bytes; "+N" adds N bytes of a record
# cut short (each 1, so only a reader that takes its missing flag as 0 reads it as not passed);
# "over:FLAGS" pads that file past the game's 64 MiB; any other text is the file's bytes.
progress_file() {
  local flags=$1 out=$2 item
  case "$flags" in
    over:*)
      progress_file "${flags#over:}" "$out"
      truncate -s $(((64 << 20) + 1)) "$out"
      ;;
    [0-9+]*)
      {
        printf '\xea\xf4\xac\x09'
        for item in $flags; do
          case "$item" in
            +*) head -c "${item#+}" /dev/zero | tr '\0' '\1' ;;
            *) printf '%b' "$(printf '\\x%02x\\0\\0\\0\\x%02x' $((RANDOM % 255 + 1)) "$item")" ;;
          esac
        done
      } > "$out"
      ;;
    *) printf '%s' "$flags" > "$out" ;;
  esac
}
# The flags of a progress file laid out as the game writes it, one digit a level, or what is
# wrong with its layout: the signature, whole records, fillers 1 to 255 in four bytes, flags 0 or
# 1, and fillers drawn one a record (forty records of one filler have a chance of 1 in 255^39).
layout_of() {
  local file=$1 size filler z1 z2 z3 flag flags="" fillers=()
  size=$(stat -c %s -- "$file")
  if [ "$(head -c 4 -- "$file" | od -An -tx1 | tr -d ' \n')" != eaf4ac09 ]; then
    echo "no signature"
    return
  fi
  [ $(((size - 4) % 5)) -eq 0 ] || { echo "$size bytes: a record cut short" && return; }
  while read -r filler z1 z2 z3 flag; do
    if [ "$filler" -lt 1 ] || [ "$z1$z2$z3" != 000 ] || [ "$flag" -gt 1 ]; then
      echo "a record $filler $z1 $z2 $z3 $flag"
      return
    fi
    flags+=$flag
    fillers+=("$filler")
  done < <(od -An -v -w5 -tu1 -j4 -- "$file")
  if [ ${#flags} -ge 40 ] && [ "$(printf '%s\n' "${fillers[@]}" | sort -u | wc -l)" -eq 1 ]; then
    echo "one filler for every record"
    return
  fi
  echo "$flags"
}

# The build's and the data folder's Trundell progress differ (a game run with another HOME or
# XDG_DATA_HOME wrote the build's own file): the current progress marks passed every level that
# either file marks passed, as the game writes it, and the data folder's old file is kept aside.
# A file the game cannot read as progress takes no part: it is kept aside and the other is the
# current one. Each row: what | the build's file | the data folder's | the current progress's
# flags, or whose file it is | whose file is kept aside.
forty_ones=$(printf '1 %.0s' $(seq 40))
forty_mixed=$(printf '0 0 2 %.0s' $(seq 13))
while IFS='|' read -r what build_flags data_flags want kept_want; do
  r="$tmp/progress/${what// /_}"
  mkdir -p -- "$r/games/trundell" "$r/data/trundell"
  progress_file "$build_flags" "$r/build.txt"
  progress_file "$data_flags" "$r/data.txt"
  cp -- "$r/build.txt" "$r/games/trundell/save.txt"
  cp -- "$r/data.txt" "$r/data/trundell/save.txt"
  XDG_DATA_HOME="$r/data" "$link_saves" "$r/games" trundell > /dev/null 2>&1
  check "progress, $what: the run succeeds" test $? -eq 0
  check "progress, $what: the build holds a link" points_to "$r/games/trundell/save.txt" \
    "$r/data/trundell/save.txt"
  current="$r/data/trundell/save.txt"
  case "$want" in
    build | data)
      check "progress, $what: the $want folder's file is the current one" \
        cmp -s -- "$r/$want.txt" "$current"
      ;;
    *)
      layout=$(layout_of "$current")
      check "progress, $what: the current progress passes $want ($layout)" test "$layout" = "$want"
      ;;
  esac
  kept=("$r"/data/trundell/save-kept/*/save.txt)
  check "progress, $what: the $kept_want folder's file is kept aside whole" \
    test ${#kept[@]} -eq 1 -a "$(cmp -- "$r/$kept_want.txt" "${kept[0]}" 2>&1)" = ""
  check "progress, $what: no copy left over" test -z "$(find "$r/data" -name '*.tmp')"
done << EOF
passed in each|0 0 0 1 0|1 1 1 0 0|11110|data
the build's longer, a flag not 1|0 0 0 0 200 0|1 0 1|101010|data
the data folder's longer, levels past the game's list|0 1|1 0 0 0 0 0 0 1 0 7|1100000101|data
a record cut short in the build's|0 1 0 +4|1 0 0|1100|data
a record cut short in the data folder's|0 0|1 0 +3|100|data
only cut records and none|+1|+0|0|data
forty levels|$forty_mixed 0|$forty_ones|$(printf '1%.0s' $(seq 40))|data
the data folder's not progress|0 1 1|GARB|build|data
the build's not progress|GARB|1 1 0|data|build
the build's cut in its signature|$(printf '\xea\xf4\xac')|1 1 0|data|build
the build's past 64 MiB|over:1 1 1 1|1 0|data|build
the data folder's past 64 MiB|1 0|over:1 1 1 1|build|data
neither progress|GARB|BAGR|build|data
EOF

# Mounts need root and a mount namespace of the test's own; where there is none, those rows say
# they are skipped.
mkdir -p -- "$tmp/probe"
can_mount=0
unshare -m mount -t tmpfs -o size=64k tmpfs "$tmp/probe" 2> /dev/null && can_mount=1
skipped() { echo "SKIPPED: $1 (needs root and unshare -m)"; }
# Runs the rest in a mount namespace where the folder $1 is also mounted at $2.
mounted() { unshare -m bash -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' _ "$@"; }

# A data folder in the checkout (the repository holding the script) is refused, by path, link or
# mount, naming it, with nothing moved: removing the build or cleaning the checkout would delete
# every save. A checkout of its own here: a copy of the script in a clone's tools/.
c="$tmp/checkout"
clone="$c/clone"
new_clone() {
  rm -rf -- "$c"
  mkdir -p -- "$clone/tools" "$clone/docs" "$clone/build/games/kelmora/DATA/saves" \
    "$clone/build/games/trundell" "$c/data/kelmora" "$c/data/trundell" "$c/mnt"
  cp -p -- "$link_saves" "$clone/tools/link_saves"
  echo precious > "$clone/build/games/kelmora/DATA/saves/mysave.txt"
  echo progress > "$clone/build/games/trundell/save.txt"
  ln -s "$clone/build" "$c/link"
}
# Each row: what the player did | XDG_DATA_HOME | the path named | a folder mounted (and where).
checkout_case() {
  local what=$1 value=$2 fault=$3 before out rc
  shift 3
  before=$(tree_of "$c")
  if [ $# -gt 0 ]; then
    out=$(XDG_DATA_HOME=$value mounted "$@" "$clone/tools/link_saves" "$clone/build/games" 2>&1)
  else
    out=$(XDG_DATA_HOME=$value "$clone/tools/link_saves" "$clone/build/games" 2>&1)
  fi
  rc=$?
  check "$what: refused" test $rc -ne 0
  check "$what: the message names $fault" says "$out" "$fault is in the checkout $clone"
  check "$what: nothing moved or made" test "$(tree_of "$c")" = "$before"
}
for row in "XDG_DATA_HOME names the build|$clone/build" "XDG_DATA_HOME names the checkout|$clone" \
  "XDG_DATA_HOME leads into the checkout through ..|$c/data/../clone/docs" \
  "XDG_DATA_HOME leads into the build through a link|$c/link"; do
  new_clone
  checkout_case "${row%%|*}" "${row#*|}" "${row#*|}/kelmora/saves"
done
new_clone
ln -s "$clone/docs" "$c/data/kelmora/saves"
ln -s "$clone/progress.txt" "$c/data/trundell/save.txt"
checkout_case "the data folder's saves linked into the checkout" "$c/data" "$c/data/kelmora/saves"
new_clone
ln -s "$clone/docs" "$c/data/kelmora/saves-kept"
ln -s "$clone/docs" "$c/data/trundell/save-kept"
checkout_case "the kept folders linked into the checkout" "$c/data" "$c/data/trundell/save-kept"
if [ $can_mount = 1 ]; then
  new_clone
  checkout_case "the build's games folder mounted as the data folder" "$c/mnt" \
    "$c/mnt/kelmora/saves" "$clone/build/games" "$c/mnt"
  new_clone
  checkout_case "the checkout mounted elsewhere" "$c/mnt/build" "$c/mnt/build/trundell/save.txt" \
    "$clone" "$c/mnt"
else
  skipped "a data folder mounted from the checkout"
fi
new_clone
out=$(XDG_DATA_HOME="$clone-data" "$clone/tools/link_saves" "$clone/build/games" 2>&1)
check "a data folder beside the checkout is taken" same "$clone-data/kelmora/saves/mysave.txt" \
  precious

# A move to another drive copies first: on a full data disk the data folder's saves and the
# build's stay as they were, the system's reason is shown, and no empty or partial file takes a
# save's name or fills a kept folder. With room, it ends as a rename would: the build's save is
# the current one, with its times, the other kept aside, no copy left over.
# The data folder is a 1 MB memory file system, filled or not; what it holds afterwards is copied
# out for the checks.
disk_case() {
  local how=$1
  d="$tmp/disk/$how"
  mkdir -p -- "$d/data" "$d/games/kelmora/DATA/saves/folder" "$d/games/trundell" "$d/after"
  echo "build save" > "$d/games/kelmora/DATA/saves/Reds.txt"
  echo "in a folder" > "$d/games/kelmora/DATA/saves/folder/inner.txt"
  echo "build progress" > "$d/games/trundell/save.txt"
  touch -d "2026-01-02 03:04:05" "$d/games/kelmora/DATA/saves/Reds.txt"
  XDG_DATA_HOME="$d/data" unshare -m bash -c '
    d=$1 how=$2 link_saves=$3
    mount -t tmpfs -o size=1m tmpfs "$d/data" || exit
    mkdir -p "$d/data/kelmora/saves" "$d/data/trundell"
    echo "good save" > "$d/data/kelmora/saves/Reds.txt"
    echo "good progress" > "$d/data/trundell/save.txt"
    [ "$how" = roomy ] || dd if=/dev/zero of="$d/data/filler" bs=4k 2> /dev/null
    "$link_saves" "$d/games" > "$d/out" 2>&1
    echo $? > "$d/rc"
    rm -f "$d/data/filler"
    cp -a "$d/data/." "$d/after/"' _ "$d" "$how" "$link_saves"
  out=$(cat -- "$d/out")
  after=$(cd -- "$d/after" && find . \( -type f -o -type l \) ! -name .link_saves.lock | sort |
    tr '\n' ' ')
}
if [ $can_mount = 1 ]; then
  disk_case full
  check "full disk: the run fails" test "$(cat -- "$d/rc")" -ne 0
  for entry in kelmora/DATA/saves/Reds.txt trundell/save.txt; do
    check "full disk: the system's reason is shown for $entry" \
      says "$(grep -F -- "cannot move $d/games/$entry to" <<< "$out")" "No space left on device"
  done
  check "full disk: the data folder holds its saves alone" \
    test "$after" = "./kelmora/saves/Reds.txt ./trundell/save.txt "
  check "full disk: the data folder's save is whole" same "$d/after/kelmora/saves/Reds.txt" \
    "good save"
  check "full disk: the data folder's progress is whole" same "$d/after/trundell/save.txt" \
    "good progress"
  check "full disk: the build's save stays" same "$d/games/kelmora/DATA/saves/Reds.txt" \
    "build save"
  check "full disk: the build's progress stays" same "$d/games/trundell/save.txt" "build progress"
  disk_case roomy
  check "another drive: the run succeeds" test "$(cat -- "$d/rc")" -eq 0
  check "another drive: the build's save is the current one" \
    same "$d/after/kelmora/saves/Reds.txt" "build save"
  check "another drive: the save keeps its times" \
    test "$(stat -c %Y -- "$d/after/kelmora/saves/Reds.txt")" = \
    "$(date -d "2026-01-02 03:04:05" +%s)"
  check "another drive: the folder moved" same "$d/after/kelmora/saves/folder/inner.txt" \
    "in a folder"
  check "another drive: the build's progress is the current one" \
    same "$d/after/trundell/save.txt" "build progress"
  kept=("$d"/after/kelmora/saves-kept/*/Reds.txt "$d"/after/trundell/save-kept/*/save.txt)
  check "another drive: both earlier ones kept" test "$(cat -- "${kept[@]}")" = \
    "good save"$'\n'"good progress"
  check "another drive: no copy left over" test "$(find "$d/after" -name '*.tmp')" = ""
  check "another drive: the build holds links" points_to "$d/games/trundell/save.txt" \
    "$d/data/trundell/save.txt"
else
  skipped "a full data disk"
fi

# What reaches the disk in which order, as strace sees a run onto another drive: every folder of
# that drive that the run changed (a folder made in it, a name renamed into it) is synced after
# its last change and before an original goes (the build's save, or the data folder's progress
# that a merged one replaces), so a power cut cannot leave a save's new place unmade while its
# old one is gone. Rows: a data folder not made yet; kept folders made beside existing saves.
# synced_before TRACE REMOVAL MADE FOLDER...: prints why not, and fails, when in the strace file
# a folder given is not on the disk before the first REMOVAL ("unlink PATH": PATH goes; "replace
# PATH": a name is renamed over PATH). MADE lists the folders the run made (an older mkdir -p
# names them relative, by their own name).
synced_before() {
  local trace=$1 removal=$2 made=$3
  shift 3
  awk -v kind="${removal%% *}" -v target="${removal#* }" -v made="$made" \
    -v folders="$(printf '%s\n' "$@")" '
    function parent(p) { sub(/\/[^\/]*$/, "", p); return p }
    function own(p) { sub(/.*\//, "", p); return p }
    function quoted(line, n,   i, q) {
      for (i = 1; i <= n; i++) {
        if (!match(line, /"[^"]*"/)) return ""
        q = substr(line, RSTART + 1, RLENGTH - 2)
        line = substr(line, RSTART + RLENGTH)
      }
      return q
    }
    BEGIN { split(made, M, "\n"); split(folders, F, "\n") }
    { pid = $1; sub(/^[0-9]+ +/, "") }
    / <unfinished \.\.\.>$/ { sub(/ <unfinished \.\.\.>$/, ""); pending[pid] = $0; next }
    /^<\.\.\. [a-z0-9_]+ resumed>/ { sub(/^<\.\.\. [a-z0-9_]+ resumed>/, ""); $0 = pending[pid] $0 }
    !/ = 0$/ { next }
    /^(unlink|unlinkat|rmdir)\(/ && kind == "unlink" &&
      (index($0, "\"" target "\"") || index($0, "<" target ">")) { found = NR; exit }
    /^rename(at|at2)?\(/ {
      to = quoted($0, 2)
      if (kind == "replace" && to == target) { found = NR; exit }
      changed[parent(to)] = NR
    }
    /^mkdir(at)?\(/ {
      p = quoted($0, 1)
      for (i in M) if (M[i] != "" && (p == M[i] || p == own(M[i]))) changed[parent(M[i])] = NR
    }
    /^(fsync|fdatasync)\(/ && match($0, /<[^>]*>/) {
      synced[substr($0, RSTART + 1, RLENGTH - 2)] = NR
    }
    /^(sync|syncfs)\(/ { everything = NR }
    END {
      if (!found) { print "nothing removes " target; exit 1 }
      for (i in F)
        if ((F[i] in changed) && synced[F[i]] < changed[F[i]] && everything < changed[F[i]]) {
          printf "%s not synced after its change; ", F[i]
          bad = 1
        }
      exit bad
    }' "$trace"
}
can_trace=0
strace -f -o /dev/null true 2> /dev/null && can_trace=1
if [ $can_mount = 1 ] && [ $can_trace = 1 ]; then
  for how in new kept; do
    d="$tmp/trace/$how"
    mkdir -p -- "$d/drive" "$d/games/kelmora/DATA/saves/folder" "$d/games/trundell"
    echo "build save" > "$d/games/kelmora/DATA/saves/Reds.txt"
    echo "in a folder" > "$d/games/kelmora/DATA/saves/folder/inner.txt"
    progress_file "0 1" "$d/games/trundell/save.txt"
    progress_file "1 0" "$d/progress"
    data="$d/drive/new/data"
    [ $how = new ] || data="$d/drive"
    XDG_DATA_HOME=$data unshare -m bash -c '
      d=$1 how=$2 link_saves=$3
      mount -t tmpfs -o size=1m tmpfs "$d/drive" || exit
      if [ "$how" = kept ]; then
        mkdir -p "$XDG_DATA_HOME/kelmora/saves/folder" "$XDG_DATA_HOME/trundell"
        echo "their save" > "$XDG_DATA_HOME/kelmora/saves/Reds.txt"
        cp "$d/progress" "$XDG_DATA_HOME/trundell/save.txt"
      fi
      find "$d/drive" -type d | sort > "$d/before"
      calls=mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir
      calls+=,fsync,fdatasync,sync,syncfs
      strace -f -y -o "$d/trace" -e trace=$calls "$link_saves" "$d/games" > "$d/out" 2>&1
      echo $? > "$d/rc"
      find "$d/drive" -type d | sort > "$d/after"' _ "$d" "$how" "$link_saves"
    check "disk order, $how: the run succeeds" test "$(cat -- "$d/rc")" -eq 0
    made=$(comm -13 "$d/before" "$d/after")
    mapfile -t folders < "$d/after"
    removals=("unlink $d/games/kelmora/DATA/saves/Reds.txt"
      "unlink $d/games/kelmora/DATA/saves/folder" "unlink $d/games/trundell/save.txt")
    [ $how = new ] || removals+=("replace $data/trundell/save.txt")
    for removal in "${removals[@]}"; do
      why=$(synced_before "$d/trace" "$removal" "$made" "${folders[@]}") || why=${why:-failed}
      check "disk order, $how: before $removal, every folder changed is on the disk ($why)" \
        test -z "$why"
    done
  done
else
  skipped "the order of a move's writes to the disk (needs strace too)"
fi

# A run killed while it copies to another drive leaves its copy (whole or partial) beside a save
# or in its kept folder; the next run removes it, once no run holds the lock, and nothing else:
# a game's own temporary files (whose game may still be writing) and what is kept aside stay.
# The copy stops half-way by a stand-in for cp, which says so and waits to be killed.
if [ $can_mount = 1 ]; then
  d="$tmp/killed"
  mkdir -p -- "$d/bin" "$d/drive" "$d/after" "$d/games/kelmora/DATA/saves/folder" \
    "$d/games/trundell"
  cat > "$d/bin/cp" << 'EOF'
#!/usr/bin/env bash
from=${*: -2:1} to=${*: -1}
[ "${from##*/}" = "$STOP_AT" ] || exec "$REAL_CP" "$@"
if [ -d "$from" ]; then mkdir -- "$to" && head -c 3 -- "$from/inner.txt" > "$to/inner.txt"; else
  head -c 3 -- "$from" > "$to"
fi
echo copying > "$STOPPED"
exec sleep infinity
EOF
  chmod +x "$d/bin/cp"
  echo "in a folder" > "$d/games/kelmora/DATA/saves/folder/inner.txt"
  progress_file "1 1 0" "$d/games/trundell/save.txt"
  cp -- "$d/games/trundell/save.txt" "$d/progress"
  export -f wait_for
  REAL_CP=$(type -P cp) XDG_DATA_HOME="$d/drive" unshare -m bash -c '
    d=$1 link_saves=$2 test_pid=$3 data=$XDG_DATA_HOME
    mount -t tmpfs -o size=1m tmpfs "$data" || exit
    mkdir -p "$data/kelmora/saves/folder" "$data/kelmora/saves-kept/20260101-101010-4242"
    mkdir -p "$data/trundell"
    game_writing="Reds.txt.$test_pid-0123abcd.tmp" game_ended="Blues.txt.99999999-89abcdef.tmp"
    kept_game_file="Greens.txt.4343-0123abcd.tmp"
    for f in "$game_writing" "$game_ended"; do echo "a game writes" > "$data/kelmora/saves/$f"; done
    echo "kept" > "$data/kelmora/saves-kept/20260101-101010-4242/$kept_game_file"
    for game in kelmora trundell; do
      stop=folder
      [ $game = kelmora ] || stop=save.txt
      rm -f "$d/stopped"
      PATH="$d/bin:$PATH" STOP_AT=$stop STOPPED="$d/stopped" setsid "$link_saves" "$d/games" $game \
        > /dev/null 2>&1 &
      run=$!
      wait_for "$d/stopped" copying || echo "the copy never started" >&2
      kill -KILL -- -$run
      wait $run 2> /dev/null
    done
    find "$data" -name "*.tmp*" > "$d/left"
    "$link_saves" "$d/games" > "$d/out" 2>&1
    echo $? > "$d/rc"
    cp -a "$data/." "$d/after/"' _ "$d" "$link_saves" $$
  games_own=(! -name "Reds.txt.$$-0123abcd.tmp" ! -name Blues.txt.99999999-89abcdef.tmp
    ! -name Greens.txt.4343-0123abcd.tmp)
  check "killed runs: each left its copy" \
    test "$(grep -c -v -e Reds -e Blues -e Greens "$d/left")" -eq 2
  check "killed runs: the next run succeeds" test "$(cat -- "$d/rc")" -eq 0
  check "killed runs: the next run removes their copies" \
    test -z "$(find "$d/after" -name '*.tmp*' "${games_own[@]}")"
  check "killed runs: the next run says so" says "$(cat -- "$d/out")" "a copy that a stopped"
  check "killed runs: a game's temporary files stay" \
    test "$(cd -- "$d/after/kelmora/saves" && echo *.tmp)" = \
    "Blues.txt.99999999-89abcdef.tmp Reds.txt.$$-0123abcd.tmp"
  check "killed runs: what is kept stays" test "$(ls -- "$d"/after/kelmora/saves-kept/*-4242)" = \
    "Greens.txt.4343-0123abcd.tmp"
  kept=("$d"/after/kelmora/saves-kept/*/folder/inner.txt)
  check "killed runs: the folder is kept whole" same "${kept[0]}" "in a folder"
  check "killed runs: the progress moved whole" cmp -s "$d/progress" "$d/after/trundell/save.txt"
else
  skipped "runs killed while copying to another drive"
fi

# A lock entry that is not a plain file is refused at once, naming it, with nothing moved:
# opening a fifo would wait for a writer forever, and a link or a device leads elsewhere.
for kind in fifo "link to a fifo" "link to a file" folder device; do
  r="$tmp/lock/$kind"
  lock="$r/data/trundell/.link_saves.lock"
  mkdir -p -- "$r/games/trundell" "$r/data/trundell"
  echo progress > "$r/games/trundell/save.txt"
  case "$kind" in
    fifo) mkfifo "$lock" ;;
    "link to a fifo") mkfifo "$r/elsewhere" && ln -s "$r/elsewhere" "$lock" ;;
    "link to a file") touch "$r/elsewhere" && ln -s "$r/elsewhere" "$lock" ;;
    folder) mkdir "$lock" ;;
    device) mknod "$lock" c 1 3 2> /dev/null || { skipped "a device as the lock" && continue; } ;;
  esac
  before=$(tree_of "$r")
  # The bound only ends a run that hangs (one that opened the fifo), however busy the machine.
  out=$(XDG_DATA_HOME="$r/data" timeout 120 "$link_saves" "$r/games" trundell 2>&1)
  rc=$?
  check "a $kind as the lock: refused at once ($rc)" test $rc -ne 0 -a $rc -ne 124
  check "a $kind as the lock: the message names it" says "$out" "$lock is not a plain file"
  check "a $kind as the lock: nothing moved or made" test "$(tree_of "$r")" = "$before"
done
# While another run holds the lock, or a game writing its progress holds the lock beside either
# progress file, the run says it waits and changes nothing, then goes on once the lock is free.
# The holder lets go once the run has said that it waits, or has ended. Each row: whose lock |
# the lock file | what the run says.
game_waits="waiting for a game saving its progress"
while IFS='|' read -r whose lock waiting; do
  r="$tmp/lock/held by $whose"
  lock="$r/$lock"
  mkdir -p -- "$r/games/trundell" "$r/data/trundell"
  progress_file "0 1" "$r/games/trundell/save.txt"
  progress_file "1 0" "$r/data/trundell/save.txt"
  cp -- "$r/data/trundell/save.txt" "$r/data.txt"
  (
    exec {held}> "$lock"
    flock "$held"
    echo held > "$r/holder"
    if wait_for "$r/out" "$waiting" "$r/ended" &&
      [ -f "$r/games/trundell/save.txt" ] && [ ! -L "$r/games/trundell/save.txt" ] &&
      cmp -s -- "$r/data.txt" "$r/data/trundell/save.txt"; then
      touch "$r/untouched"
    fi
  ) &
  holder=$!
  wait_for "$r/holder" held
  XDG_DATA_HOME="$r/data" "$link_saves" "$r/games" trundell > "$r/out" 2>&1
  rc=$?
  touch "$r/ended"
  wait $holder
  check "held by $whose: the run succeeds" test $rc -eq 0
  out=$(cat -- "$r/out")
  check "held by $whose: the run says it waits" says "$out" "$waiting (it holds $lock)"
  check "held by $whose: nothing changed while it was held" test -e "$r/untouched"
  check "held by $whose: the progress merged once it was free" \
    test "$(layout_of "$r/data/trundell/save.txt")" = 11
done << EOF
another run|data/trundell/.link_saves.lock|waiting for another ./play moving saves
a game, the data folder's progress|data/trundell/.save.txt.lock|$game_waits
a game, the build's progress|games/trundell/.save.txt.lock|$game_waits
EOF

checks_end
