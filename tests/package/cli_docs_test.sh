#!/usr/bin/env bash
# The bash completion and the manual page of quorvale-cli against the program
# itself: every command its --help names, and every option that each command's
# parser accepts, is completed and described; the manual's synopsis of each
# command names the options of its usage in --help; and the completion, driven
# as bash drives it, offers what a user expects after each word.
#
#   cli_docs_test.sh QUORVALE_CLI PACKAGING_FOLDER
set -euo pipefail

cli=$1
packaging=$2
completion=$packaging/bash-completion/quorvale-cli
manpage=$packaging/man/quorvale-cli.1.in
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# shellcheck source=/dev/null
source "$completion"

# What the completion offers for a command line (the words as bash splits
# them; the last one is the word being completed), sorted, one line.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quorvale_cli
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
}
sorted() { tr ' ' '\n' | sed '/^$/d' | LC_ALL=C sort -u | paste -sd' '; }

help_text=$("$cli" --help)
commands=$(grep -oE '^  quorvale-cli [a-z]+' <<<"$help_text" | awk '{print $2}' | sorted)
options=$(grep -oE -- '--[a-z]+(-[a-z]+)*' <<<"$help_text" | grep -vxE -- '--(help|version)' | sorted)
[ -n "$commands" ] && [ -n "$options" ] || { echo "FAIL: no commands or options in --help"; exit 1; }
echo "-- commands: $commands"
echo "-- options: $options"

# The first word: every command, and --help and --version.
got=$(complete_words quorvale-cli "")
want=$(echo "$commands --help --version" | sorted)
[ "$got" = "$want" ] || fail "first word: completion offers \"$got\", the program has \"$want\""

# Each command's options, as its parser tells them: an option it accepts is
# either taken (and --help then answered) or wants a value; one it does not
# accept is refused as unknown.
for command in $commands; do
  words=$(grep -oE "^  quorvale-cli $command [a-z]+(\|[a-z]+)+" <<<"$help_text" | awk '{print $3}' | tr '|' ' ' || true)
  if [ -n "$words" ]; then
    got=$(_quorvale_cli_words "$command" | sorted)
    [ "$got" = "$(sorted <<<"$words")" ] || fail "$command: completion offers words \"$got\", --help names \"$words\""
    continue
  fi
  [ "$command" = help ] && continue
  accepted=""
  for option in $options; do
    set +e
    message=$("$cli" "$command" "$option" --help 2>&1 >/dev/null)
    status=$?
    set -e
    if [ $status -eq 0 ] || [[ $message == *"$option needs a value"* ]]; then
      accepted+=" $option"
    elif [[ $message != *"unknown option \"$option\""* ]]; then
      fail "$command $option: unexpected answer ($status) \"$message\""
    fi
  done
  got=$(_quorvale_cli_options "$command" | sorted)
  want=$(sorted <<<"$accepted")
  [ "$got" = "$want" ] || fail "$command: completion offers \"$got\", the parser accepts \"$want\""
done

# The manual page describes every command (under COMMANDS) and every option
# (under OPTIONS), as .B/.BR/.BI lines with roff's escaped hyphens. grep
# reads the whole section (no -q): one that stopped at the first match would
# end sed with a broken pipe, which pipefail takes for a failure.
section() { sed -n "/^\.SH $1\$/,/^\.SH /p" "$manpage"; }
for command in $commands --version; do
  roff=${command//-/\\-}
  section COMMANDS | grep -E "^\.B[RI]? $(sed 's/[\\.]/\\&/g' <<<"$roff")([ ,\"]|$)" >/dev/null ||
    fail "quorvale-cli(1) has no entry for the command $command"
done
for option in $options; do
  roff=${option//-/\\-}
  section OPTIONS | grep -E "^\.B[RI]? $(sed 's/[\\.]/\\&/g' <<<"$roff")( |$)" >/dev/null ||
    fail "quorvale-cli(1) has no entry for the option $option"
done

# The manual page's synopsis of each command names the options its usage in
# --help names (the usage's [GRS] standing for the three --grs options).
usage_options() {  # the options of the command's usage lines in --help
  awk -v cmd="$1" '
    /^  quorvale-cli / { inside = ($2 == cmd); if (inside) print; next }
    inside && /^ +\[/ { print; next }
    { inside = 0 }' <<<"$help_text" |
    sed 's/\[GRS\]/--grs --grs-measured --grs-drift/g' | { grep -oE -- '--[a-z]+(-[a-z]+)*' || true; } | sorted
}
synopsis_options() {  # the options of the command's lines in the manual's SYNOPSIS
  section SYNOPSIS | awk -v cmd="$1" '
    /^\.B quorvale\\-cli / { split($0, words, " "); name = words[3]; gsub(/\\/, "", name); inside = (name == cmd) }
    /^\.br$/ { inside = 0 }
    inside' | sed 's/\\-/-/g' | { grep -oE -- '--[a-z]+(-[a-z]+)*' || true; } | sorted
}
for command in $commands; do
  [ "$command" = help ] && continue
  got=$(synopsis_options "$command")
  want=$(usage_options "$command")
  [ "$got" = "$want" ] || fail "quorvale-cli(1) SYNOPSIS of $command names \"$got\", --help \"$want\""
done

# What a user sees after pressing Tab.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/a b.png" "$work/another.ini"
mkdir "$work/pictures"
cd "$work"
while IFS='|' read -r name line want; do
  read -ra words <<<"$line"
  [[ $line == *" " ]] && words+=("")  # a blank at the end: a new, empty word
  got=$(complete_words "${words[@]}")
  [ "$got" = "$want" ] || fail "$name: \"$line\" offers \"$got\", expected \"$want\""
done <<'EOF'
a command from its start|quorvale-cli st|status
the options of status|quorvale-cli status --|--at --grs --grs-drift --grs-measured --help --json --settings --site
an option given is not offered again|quorvale-cli status --json --|--at --grs --grs-drift --grs-measured --help --settings --site
the options of icon|quorvale-cli icon --|--at --grs --grs-drift --grs-measured --help --png --restored --scale --settings
the words of autostart|quorvale-cli autostart |off on status
one word after autostart only|quorvale-cli autostart on |
a value is the user's to type|quorvale-cli transits --days |
file names for --png|quorvale-cli icon --png a|a b.png another.ini
file names after --settings=|quorvale-cli status --settings = |a b.png another.ini pictures
EOF

[ $failures -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "PASS"
