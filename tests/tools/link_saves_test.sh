#!/usr/bin/env bash
# tools/link_saves on game folders and data folders of its own: saves in the build folder move
# to the user's data folder once and are never lost; the build keeps only links to them.
# Usage: link_saves_test.sh LINK_SAVES WORK_FOLDER
set -uo pipefail
link_saves=$1
work=$2
rm -rf -- "$work"
mkdir -p -- "$work"
failed=0
passed=0

check() { # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $what"
    failed=$((failed + 1))
  fi
}
same() { [ "$(cat -- "$1")" = "$2" ]; }
points_to() { [ -L "$1" ] && [ "$(readlink -- "$1")" = "$2" ]; }

# A build's game folders as a player leaves them before the set-up links anything.
new_games() {
  rm -rf -- "$work/games"
  mkdir -p -- "$work/games/kelmora/DATA/saves" "$work/games/trundell"
  echo "campaign one" > "$work/games/kelmora/DATA/saves/Reds13.Dec.2026.15.22.28.txt"
  echo "campaign two" > "$work/games/kelmora/DATA/saves/Blues14.Dec.2026.09.01.00.txt"
  echo "progress" > "$work/games/trundell/save.txt"
}

# First run: the saves move out, the build keeps links.
export HOME="$work/home"
export XDG_DATA_HOME="$work/data"
new_games
out=$("$link_saves" "$work/games" 2>&1)
check "first run succeeds" test $? -eq 0
data="$work/data"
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
# and keeps the one it replaces.
rm "$work/games/trundell/save.txt"
echo "more progress" > "$work/games/trundell/save.txt"
"$link_saves" "$work/games" trundell > /dev/null
check "the newer progress moved" same "$data/trundell/save.txt" "more progress"
check "the link is back" points_to "$work/games/trundell/save.txt" "$data/trundell/save.txt"
backups=("$data"/trundell/save.txt.bak-*)
check "the earlier progress is kept" same "${backups[0]}" "progress"

# Removing the build takes only the links.
rm -rf -- "$work/games"
check "saves outlive the build" same "$data/kelmora/saves/Reds13.Dec.2026.15.22.28.txt" "campaign one"
check "progress outlives the build" same "$data/trundell/save.txt" "more progress"

# A fresh build that made saves of the same names: a different file is kept beside, never lost.
new_games
echo "campaign one, played on" > "$work/games/kelmora/DATA/saves/Reds13.Dec.2026.15.22.28.txt"
echo "more progress" > "$work/games/trundell/save.txt"
"$link_saves" "$work/games" > /dev/null
check "the build's save is the current one" \
  same "$data/kelmora/saves/Reds13.Dec.2026.15.22.28.txt" "campaign one, played on"
kept=("$data"/kelmora/saves/Reds13.Dec.2026.15.22.28.txt.bak-*)
check "the data folder's save is kept" same "${kept[0]}" "campaign one"
count=$(ls "$data"/trundell | wc -l)
check "equal progress makes no second copy" test "$count" -eq 2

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

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
