#!/usr/bin/env bash
# A build folder configured elsewhere (a moved checkout) loses its CMake cache so that the
# start command configures it anew; one made here, or none, is left alone.
set -euo pipefail
check=$1/scripts/build_folder_check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

make_build() {  # folder, the build folder and checkout its cache names
  mkdir -p "$1/CMakeFiles"
  printf 'CMAKE_CACHEFILE_DIR:INTERNAL=%s\nCMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$2" "$3" >"$1/CMakeCache.txt"
  echo kept >"$1/built.o"
}

mkdir -p "$work/checkout"
# case: made here
make_build "$work/here" "$work/here" "$work/checkout"
"$check" "$work/here" "$work/checkout" 2>"$work/said"
[ -f "$work/here/CMakeCache.txt" ] || fail "a build folder made here lost its cache"
[ ! -s "$work/said" ] || fail "a build folder made here was reported"

# cases: the build folder moved, the checkout moved
make_build "$work/moved" "/old/place/build" "$work/checkout"
make_build "$work/other" "$work/other" "/old/place"
for folder in moved other; do
  "$check" "$work/$folder" "$work/checkout" 2>"$work/said"
  [ ! -e "$work/$folder/CMakeCache.txt" ] || fail "$folder: the cache made elsewhere is kept"
  [ ! -e "$work/$folder/CMakeFiles" ] || fail "$folder: CMakeFiles made elsewhere is kept"
  [ -f "$work/$folder/built.o" ] || fail "$folder: what was built is gone"
  grep -q "configuring it anew" "$work/said" || fail "$folder: nothing said"
done

# case: no build folder yet
"$check" "$work/none" "$work/checkout" || fail "a missing build folder is an error"
echo "passed"
