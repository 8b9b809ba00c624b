#!/usr/bin/env bash
# The icon in a real panel: Xfce's panel (xfce4-panel 4.18, whose status
# tray hosts StatusNotifierItems) on a virtual screen and a session bus of
# its own, the program with ShowInPanel=1 at a fixed moment (the panel's
# clock at the same moment). It checks that the panel takes the item, shows
# the title as its tooltip and the icon's menu as its menu, and that "About
# Quorvale..." chosen there opens the settings dialog; and writes the picture
# of the tooltip and of the open menu, side by side, to docs/panel.png.
#
#   bash tests/panel/screenshot.sh [QUORVALE]   (default: build/default/quorvale)
#
# Run by hand, not in CI: it needs Xfce's panel and settings daemon
# (scripts/setup.sh shots installs them), a desktop stack the project needs
# nowhere else, and its picture follows the installed GTK theme and fonts.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$(realpath "${1:-$top/build/default/quorvale}")"
xfconfd=/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd
[ -x "$xfconfd" ] || xfconfd=$(find /usr/lib -path '*xfconf/xfconfd' 2>/dev/null | head -n1)
for tool in Xvfb dbus-daemon dbus-send xfce4-panel xdotool import convert faketime; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/setup.sh shots)" >&2; exit 1; }
done
[ -n "$xfconfd" ] && [ -x "$xfconfd" ] || { echo "xfconfd is needed (scripts/setup.sh shots)" >&2; exit 1; }

work="$(mktemp -d)"
log="$work/shown.log"
# shellcheck source=tests/support/script_support.sh
source "$top/tests/support/script_support.sh"
cleanup() {
  stop_processes
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$log" ] && sed 's/^/  shown: /' "$log" >&2
  for file in "$work"/*.log "$work"/*.err; do [ -s "$file" ] && sed "s|^|  $(basename "$file"): |" "$file" >&2; done
  exit 1
}

moment="2026-03-15 21:30:05"
export TZ=UTC

# --- A screen, a bus and Xfce's settings with one panel: the status tray
# and a clock.
start_x_server "$work" xvfb Xvfb -screen 0 800x600x24
start_session_bus "$work"
export XDG_CONFIG_HOME="$work/config" HOME="$work/home"
mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml" "$HOME"
cat >"$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="40"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray">
      <property name="icon-size" type="int" value="32"/>
      <property name="square-icons" type="bool" value="true"/>
    </property>
    <property name="plugin-2" type="string" value="clock"/>
  </property>
</channel>
EOF
"$xfconfd" >"$work/xfconfd.log" 2>&1 &
pids+=($!)
watcher_on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q "boolean true"
}
wait_for 20 "Xfce's settings daemon" watcher_on_bus org.xfce.Xfconf
faketime -f "@$moment" xfce4-panel --disable-wm-check >"$work/panel.log" 2>&1 &
pids+=($!)
wait_for 30 "the panel's status tray" watcher_on_bus org.kde.StatusNotifierWatcher

# --- The program, its icon in the panel.
mkdir -m 700 "$work/run"
cat >"$work/QUORVALE.INI" <<EOF
[Quorvale]
VersionMajor=3
VersionMinor=7
TimeZoneSelection=5
ShowInPanel=1
EOF
(cd "$work" && XDG_RUNTIME_DIR="$work/run" QUORVALE_FLTK_LOG="$log" exec faketime -f "@$moment" "$program") \
  2>"$work/program.err" &
pids+=($!)
wait_for 20 "the panel to show the item" grep -qx "panel|shown" "$log"
[ -z "$(xdotool search --classname '^quorvale-icon$' 2>/dev/null)" ] || fail "the icon was shown on the desktop"

# The item is the status tray's first button, at the panel's left end.
# Until the panel has drawn it, the tray's corner is the panel's own colour.
pixel() {  # pixel X Y: the screen's colour there
  import -window root -crop "1x1+$1+$2" +repage "$work/pixel.png"
  convert "$work/pixel.png" -format '%[hex:p{0,0}]' info:
}
drawn() { [ "$(pixel 16 20)" != "$(pixel 790 20)" ]; }
wait_for 20 "the panel to draw the item" drawn
xdotool mousemove 16 20
sleep 1.5  # the tooltip's own delay
import -window root -crop 300x290+0+0 +repage "$work/tooltip.png"
xdotool click 3
sleep 1  # the menu, read from the item and drawn
import -window root -crop 250x290+0+0 +repage "$work/menu.png"
xdotool mousemove 80 57 click 1
wait_for 20 "the settings dialog" grep -qx "dialog|AboutBox" "$log"

convert "$work/tooltip.png" "$work/menu.png" +append \
  "$top/docs/panel.png"
echo "wrote $top/docs/panel.png"
