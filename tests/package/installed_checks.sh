# shellcheck shell=bash
# Checks of an installed Quorvale, shared by install_test.sh (a temporary
# prefix) and check_package.sh (the Debian package under /usr). Sourced; the
# caller sets `work` (a temporary folder) and `fail`, and has sourced
# tests/support/script_support.sh (`pids`, wait_for).

# check_menu_entry ENTRY START_SCRIPT EXEC_VALUE: valid, and starting the script.
check_menu_entry() {
  local entry=$1 start=$2 exec=$3 report
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
  [ -z "$report" ] || fail "desktop-file-validate: $report"
  grep -qxF "Exec=$exec" "$entry" || fail "Exec: $(grep ^Exec= "$entry")"
  grep -qxF "TryExec=$start" "$entry" || fail "TryExec: $(grep ^TryExec= "$entry")"
  grep -qxF "Icon=quorvale" "$entry" || fail "Icon: $(grep ^Icon= "$entry")"
}

# check_icons SHARE: one PNG per size in the hicolor theme.
check_icons() {
  local size info
  for size in 16 32 48 64 128; do
    info=$(file -b "$1/icons/hicolor/${size}x${size}/apps/quorvale.png")
    [[ $info == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || fail "${size}px icon: $info"
  done
}

# check_man_page PAGE EXPECTED_PATH: man finds it there; it formats without
# warnings (what lintian runs) and has the sections a reader looks for.
check_man_page() {
  local page=$1 expected=$2 found warnings text section
  found=$(man -w "$page") || fail "man -w $page"
  [ "$found" = "$expected" ] || fail "man -w $page: $found"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$found" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings $page: $warnings"
  text=$(MANWIDTH=80 man -l "$found" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
    grep -q "^$section" <<<"$text" || fail "$page(1) has no section $section"
  done
}

# check_versions BIN_FOLDER
check_versions() {
  [ "$("$1/quorvale" --version)" = "quorvale 3.7" ] || fail "quorvale --version"
  [ "$("$1/quorvale-cli" --version)" = "quorvale-cli 3.7" ] || fail "quorvale-cli --version"
}

# check_help_document PROGRAM EXPECTED_DOCUMENT: the program on a terminal (a
# pseudo-terminal from script), in a folder with a settings file so that it
# starts without questions, shows this document for the key h, and ends on q.
check_help_document() {
  local program=$1 expected=$2 deadline shown
  mkdir -p "$work/folder"
  printf '[Quorvale]\n' >"$work/folder/QUORVALE.INI"
  mkfifo "$work/keys"
  # Lock places of its own: the single-instance lock stays out of the user's.
  (cd "$work/folder" &&
    exec env -u DISPLAY -u WAYLAND_DISPLAY QUORVALE_BACKEND=headless TERM=xterm "$own_lock" "$work" \
      timeout 60 script -qec "$(printf '%q' "$program")" /dev/null <"$work/keys" >"$work/terminal.out" 2>&1) &
  pids+=($!)
  exec 4>"$work/keys"
  # 'h' is pressed again until the program has its keys.
  deadline=$((SECONDS + 30))
  until grep -aq "Help: " "$work/terminal.out"; do
    [ $SECONDS -ge $deadline ] && fail "no help shown after 30s: $(tr -cd '[:print:]\n' <"$work/terminal.out" | tail -5)"
    printf h >&4
    sleep 0.5
  done
  shown=$(grep -ao "Help: [^[:cntrl:]]*" "$work/terminal.out" | head -1)
  [ "$shown" = "Help: $expected" ] || fail "the program showed \"$shown\""
  # The first q closes the help, the second ends the program.
  printf q >&4
  sleep 0.5
  printf q >&4
  exec 4>&-
  wait "${pids[-1]}" || fail "the program did not end with status 0 on q"
}

# start_from_menu START HOME XDG_CONFIG_HOME("" unset) EXPECTED_SETTINGS_FILE:
# the start script as the menu runs it. On a pipe the program confirms the
# first start's message and dialogs itself, so its settings file is written in
# the folder it was started in.
start_from_menu() {
  local start=$1 home=$2 config=$3 expect=$4
  mkdir -p "$home"
  # Lock places of its own: the single-instance lock stays out of the user's.
  (cd / && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME ${config:+XDG_CONFIG_HOME="$config"} \
    HOME="$home" QUORVALE_BACKEND=headless "$own_lock" "$work" "$start" </dev/null >"$home.out" 2>&1) &
  pids+=($!)
  wait_for 30 "the settings file $expect" test -s "$expect"
  grep -qF "$expect" "$home.out" || fail "the welcome does not name $expect: $(head -5 "$home.out")"
  kill "${pids[-1]}"
  wait "${pids[-1]}" 2>/dev/null || true
}

# check_start_script START: the settings folder ~/.config/quorvale, made for
# the user alone; $XDG_CONFIG_HOME/quorvale when that is an absolute path.
check_start_script() {
  local start=$1
  start_from_menu "$start" "$work/home1" "" "$work/home1/.config/quorvale/QUORVALE.INI"
  [ "$(stat -c %a "$work/home1/.config/quorvale")" = 700 ] || fail "the settings folder is not the user's alone"
  start_from_menu "$start" "$work/home2" "$work/config two" "$work/config two/quorvale/QUORVALE.INI"
  [ ! -e "$work/home2/.config" ] || fail "~/.config was made although XDG_CONFIG_HOME is set"
  start_from_menu "$start" "$work/home3" "relative" "$work/home3/.config/quorvale/QUORVALE.INI"
}
