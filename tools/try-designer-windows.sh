#!/usr/bin/env bash
# Tries where the designer's windows stand, under the openbox window
# manager, on screens of 1280 x 1024 and 1024 x 768: "Obiekty menu" and the
# design surface (the demo's, framed) open right under the main window's
# frame, at start and after Ctrl+N, move up with it when F4 hides the
# toolbar, and stand under it after a restart with the toolbar closed, so
# the menu bar and the toolbar are never covered. The framed surface is not
# offered maximising.
# Screenshots go to build/<preset>/screenshots/windows-<size>-*.png.
# Usage: tools/try-designer-windows.sh [preset]   (default: default; build it first)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/virtual-screen.sh
screen_folders "${1:-default}"
fail() { echo "FAILED: $*" >&2; exit 1; }
command -v openbox >/dev/null || fail "openbox is not installed"

# TOP and BOTTOM of a window's frame on the screen, frame included.
frame() {
  local info extents
  info=$(xwininfo -id "$1")
  extents=($(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'))
  TOP=$(($(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info") - ${extents[2]:-0}))
  BOTTOM=$(($(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info") + $(sed -n 's/^ *Height: *//p' <<<"$info") - 1 + ${extents[3]:-0}))
}

# main, inspector and surface: the designer's three windows.
find_windows() {
  local window name
  main="" inspector="" surface=""
  for window in $(xdotool search --onlyvisible --pid "$designer" 2>/dev/null); do
    xwininfo -id "$window" | grep -q "Override Redirect State: yes" && continue
    name=$(xdotool getwindowname "$window")
    case "$name" in
      "Dodorurav KALVORA"*) main=$window ;;
      "Obiekty menu"*) inspector=$window ;;
      *" -> "*) surface=$window ;;
    esac
  done
  [ -n "$main" ] && [ -n "$inspector" ] && [ -n "$surface" ] || fail "$step: a window is missing"
}

# Both windows right under the main window's frame.
check_places() {
  find_windows
  frame "$main"
  line=$((BOTTOM + 1))
  frame "$inspector"
  [ "$TOP" -eq "$line" ] || fail "$step: Obiekty menu's frame starts at $TOP, the main window's ends at $((line - 1))"
  frame "$surface"
  [ "$TOP" -eq "$line" ] || fail "$step: the surface's frame starts at $TOP, the main window's ends at $((line - 1))"
  echo "$step: main window down to $((line - 1)), Obiekty menu and the surface from $line"
}

start_designer() {
  (cd "$work/cd/projekt" && exec "$build/bin/dodorurav" DEMO.KLV >>"$work/dodorurav.log" 2>&1) &
  designer=$!
  screen_track "$designer"
  sleep 4
}

for size in 1280x1024 1024x768; do
  screen_workdir
  python3 tools/make-demo-project.py "$build/demo-cd" "$work/cd" >/dev/null
  # The demo's surface with the window manager's frame.
  sed -i 's/^NOBORDER=1/NOBORDER=0/' "$work/cd/projekt/DEMO.KLV"
  export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data HOME=$work/home
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$HOME"
  shot_prefix=windows-$size-
  screen_start "$size"
  openbox >"$work/openbox.log" 2>&1 &
  screen_track $!
  sleep 1
  start_designer

  step="at start"
  check_places
  xprop -id "$surface" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "the framed surface is offered maximising"
  shot 1-start

  step="after Ctrl+N"
  xdotool windowfocus "$main"; sleep 0.3
  xdotool key ctrl+n; sleep 1.5
  xdotool type --delay 40 "NOWY"; xdotool key Return; sleep 2
  [ -f "$work/cd/projekt/NOWY.KLV" ] || fail "Ctrl+N made no project"
  check_places
  shot 2-new

  step="after F4"
  before=$line
  xdotool windowfocus "$main"; sleep 0.3
  xdotool key F4; sleep 1
  check_places
  [ "$line" -lt "$before" ] || fail "F4 left the main window as high as it was"
  shot 3-toolbar-hidden

  step="after a restart with the toolbar closed"
  xdotool windowfocus "$main"; sleep 0.3
  xdotool key alt+F4; sleep 1
  wait "$designer" || true
  grep -q "PASEK=0" "$XDG_CONFIG_HOME/ZeltrinSoftware/Dodorurav.cfg" || fail "the closed toolbar was not kept"
  start_designer
  check_places
  shot 4-restart-without-toolbar
  xdotool windowfocus "$main"; sleep 0.3
  xdotool key alt+F4; sleep 1
  wait "$designer" || true
  screen_cleanup
  screen_pids=() screen_xvfb="" screen_work=""
done
echo "ok"
