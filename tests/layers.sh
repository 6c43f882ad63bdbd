#!/bin/sh
# The folders of src/ are floors: a file includes only its own folder and
# the floors below it. The screens share one floor, where one screen may open
# another only downwards, so the screens' includes form no circle.
#
#   tests/layers.sh SRC_DIR
set -eu
src=${1:-src}

floor() {
  case $1 in
    shell) echo 0 ;;
    state) echo 1 ;;
    money) echo 2 ;;
    storage) echo 3 ;;
    worksheet | costs | fha | amortization | calculator | files | setup | reports | compare) echo 4 ;;
    app) echo 5 ;;
    *) echo "" ;;
  esac
}

status=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for dir in "$src"/*/; do
  me=$(basename "$dir")
  mine=$(floor "$me")
  if [ -z "$mine" ]; then
    echo "src/$me/ is on no floor: give it one in tests/layers.sh"
    status=1
    continue
  fi
  for file in "$dir"*; do
    grep -oE '^#include "[a-z_]+/' "$file" | sed -E 's/#include "([a-z_]+)\//\1/' | sort -u |
      while read -r to; do
        [ "$to" = "$me" ] && continue
        theirs=$(floor "$to")
        if [ -z "$theirs" ]; then
          echo "${file#"$src"/} includes $to/, which is on no floor"
        elif [ "$theirs" -gt "$mine" ] || { [ "$theirs" -eq "$mine" ] && [ "$mine" -ne 4 ]; }; then
          echo "${file#"$src"/} includes $to/, a floor at or above its own"
        elif [ "$theirs" -eq 4 ] && [ "$mine" -eq 4 ]; then
          echo "$to $me" >>"$edges"
        fi
      done
  done
done >"$edges.out"
if [ -s "$edges.out" ]; then
  cat "$edges.out"
  status=1
fi
rm -f "$edges.out"
if ! sort -u "$edges" | tsort >/dev/null 2>"$edges.loop"; then
  echo "the screens include each other in a circle:"
  cat "$edges.loop"
  status=1
fi
rm -f "$edges.loop"
[ $status -eq 0 ] && echo "the folders of src/ form floors"
exit $status
