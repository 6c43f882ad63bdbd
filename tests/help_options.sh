#!/bin/sh
# The long options that --help lists are those of the manual page's OPTIONS.
# usage: help_options.sh PROGRAM MANUAL-PAGE
set -eu
from_help=$("$1" --help | sed -n 's/^  \(--[a-z][a-z-]*\).*/\1/p' | sort -u)
# The tag line after each .TP of the OPTIONS section, "\-\-name ..." in roff.
from_manual=$(awk '/^\.SH / { options = ($2 == "OPTIONS") }
                   options && tagged { print } { tagged = ($0 == ".TP") }' "$2" |
              sed -n 's/^\.[BIR]* *\\-\\-\([a-z][a-z-]*\).*/--\1/p' | sort -u)
if [ "$from_help" != "$from_manual" ]; then
  printf '%s\n' "--help and the manual page list different options:" \
    "--help:" "$from_help" "manual page:" "$from_manual" >&2
  exit 1
fi
echo "both list:" $from_help
