#!/bin/sh
# Instructions per sale-price edit in the real program, typed key by key in
# a tmux pane under callgrind: the worksheet's choice 5, ENTER, six digits,
# ENTER, a new price each edit, every key typed once the screen shows what
# the one before it did. Counts from the first key of the second edit to the
# end of the last (the first edit leaves the first-pass hint), and says how
# much of it is autosave (the recovery file written at every edit).
#
#   bench/typed_edits.sh [PROGRAM [EDITS [TERM]]]
#
# PROGRAM defaults to build/morvaldeen, EDITS to 20, TERM to xterm-256color.
# Needs tmux and valgrind. The program runs in a home folder of its own.
set -eu
program=$(realpath "${1:-build/morvaldeen}")
edits=${2:-20}
term=${3:-xterm-256color}
home=$(mktemp -d /tmp/mv-typed-XXXXXX)
sock=mv-typed-$$
out=$home/callgrind.out
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$home"' EXIT

t() { tmux -L "$sock" -f /dev/null "$@"; }
screen() { t capture-pane -p -t mv; }
# Waits until the screen stays the same for a moment and prints it.
settled() {
  last=
  while :; do
    now=$(screen)
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.15
  done
  printf '%s' "$now"
}
key() {
  t send-keys -t mv "$@"
  settled >/dev/null
}

t new-session -d -s mv -x 80 -y 25 "cd $home && env TERM=$term HOME=$home \
XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state \
valgrind --tool=callgrind --callgrind-out-file=$out $program 2>$home/valgrind.log; sleep 60"
until screen | grep -q 'Your Selection Please'; do sleep 0.2; done
settled >/dev/null
key 1
until screen | grep -q 'FILL OUT ALL THE ENTRY BLANKS'; do sleep 0.2; done
sleep 3.5  # the first-pass hint's pause
settled >/dev/null
pid=$(pgrep -n -f "callgrind-out-file=$out")

edit() {
  key 5
  key Enter
  for d in $(echo "$1" | sed 's/./& /g'); do key "$d"; done
  key Enter
}
edit 111111
callgrind_control -z "$pid" >/dev/null 2>&1
i=0
while [ "$i" -lt "$edits" ]; do
  if [ $((i % 2)) -eq 0 ]; then edit 123456; else edit 654321; fi
  i=$((i + 1))
done
callgrind_control -d "$pid" >/dev/null 2>&1
dump=$(ls "$out".* | sort | tail -1)
total=$(grep -E '^(summary|totals):' "$dump" | head -1 | awk '{print $2}')
autosave=$(callgrind_annotate --inclusive=yes "$dump" 2>/dev/null |
  grep 'Autosave(mv::App&)' | head -1 | awk '{gsub(",", "", $1); print $1}')
autosave=${autosave:-0}
echo "edits: $edits, terminal: $term"
echo "instructions per edit: $((total / edits))"
echo "of which autosave: $((autosave / edits)); without it: $(((total - autosave) / edits))"
