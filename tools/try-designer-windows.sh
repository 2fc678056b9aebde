#!/usr/bin/env bash
# Tries where the designer's windows stand, under the openbox window
# manager, on screens of 1280 x 1024 and 1024 x 768: "Obiekty menu" and the
# design surface (the demo's, framed) open right under the main window's
# frame, at start and after Ctrl+N, move up with it when F4 hides the
# toolbar, and stand under it after a restart with the toolbar closed, so
# the menu bar and the toolbar are never covered. The framed surface is not
# offered maximising. Dialogs and message boxes ("Nowy projekt", "Opcje
# menu", "Brak pliku...", "Czy chcesz zachować zmiany?") open under the main
# window; "Podpowiedzi" (F2) and "Cofanie czynności" (Ctrl+H) shown together
# cover none of each other, and the pointer over a toolbar button shows its
# text; the toolbar floated by a double click on its grip covers no window of
# the designer.
# Screenshots go to build/<preset>/screenshots/windows-<size>-*.png.
# Usage: tools/try-designer-windows.sh [preset]   (default: default; build it first)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/virtual-screen.sh
screen_folders "${1:-default}"
fail() { echo "FAILED: $*" >&2; exit 1; }
command -v openbox >/dev/null || fail "openbox is not installed"

# LEFT, TOP, RIGHT and BOTTOM of a window on the screen, frame included.
frame() {
  local info extents x y
  info=$(xwininfo -id "$1")
  extents=($(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | sed 's/,//g'))
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  LEFT=$((x - ${extents[0]:-0}))
  RIGHT=$((x + $(sed -n 's/^ *Width: *//p' <<<"$info") - 1 + ${extents[1]:-0}))
  TOP=$((y - ${extents[2]:-0}))
  BOTTOM=$((y + $(sed -n 's/^ *Height: *//p' <<<"$info") - 1 + ${extents[3]:-0}))
}

# The designer's visible window of this name (the desktop may add " — "
# and the application's title), waited for: $found.
window_named() {
  local window name
  found=""
  for _ in $(seq 20); do
    for window in $(xdotool search --onlyvisible --pid "$designer" 2>/dev/null); do
      name=$(xdotool getwindowname "$window")
      [ "$name" = "$1" ] || [ "${name%% — *}" = "$1" ] && { found=$window; return 0; }
    done
    sleep 0.25
  done
  return 1
}

# Whether the frames of two windows meet.
meet() {
  local left top right bottom
  frame "$1"
  left=$LEFT top=$TOP right=$RIGHT bottom=$BOTTOM
  frame "$2"
  [ "$left" -le "$RIGHT" ] && [ "$LEFT" -le "$right" ] && [ "$top" -le "$BOTTOM" ] && [ "$TOP" -le "$bottom" ]
}

# The dialog of this name opens under the main window's frame, on the screen.
check_dialog() {
  window_named "$1" || fail "$step: \"$1\" did not open"
  frame "$main"
  line=$((BOTTOM + 1))
  frame "$found"
  [ "$TOP" -ge "$line" ] || fail "$step: \"$1\" opens at $TOP, over the main window down to $((line - 1))"
  [ "$LEFT" -ge 0 ] && [ "$RIGHT" -lt "${size%x*}" ] || fail "$step: \"$1\" reaches off the screen ($LEFT-$RIGHT)"
  echo "$step: \"$1\" from $TOP, under the main window down to $((line - 1))"
}

# main, inspector and surface: the designer's three windows.
find_windows() {
  local window name
  main="" inspector="" surface=""
  for window in $(xdotool search --onlyvisible --pid "$designer" 2>/dev/null); do
    xwininfo -id "$window" | grep -q "Override Redirect State: yes" && continue
    name=$(xdotool getwindowname "$window")
    case "${name%% — *}" in
      "Dodorurav KALVORA"*) main=$window ;;
      "Obiekty menu") inspector=$window ;;
      "Cofanie czynności" | "Podpowiedzi" | "Podstawowy") ;;
      *) surface=$window ;;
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
  shot 2-new-dialog
  check_dialog "Nowy projekt"
  xdotool type --delay 40 "NOWY"; xdotool key Return; sleep 2
  [ -f "$work/cd/projekt/NOWY.KLV" ] || fail "Ctrl+N made no project"
  check_places
  shot 2-new

  step="dialogs"
  xdotool windowfocus "$main"; sleep 0.3
  xdotool key F10
  check_dialog "Opcje menu"
  shot 2-dialog-options
  xdotool key Escape; sleep 0.5
  # No bitmap editor is configured: "Brak pliku wykonywalnego zazavaa bitmap!".
  xdotool windowfocus "$main"; sleep 0.3
  xdotool key ctrl+b
  check_dialog "Dodorurav 2.1"
  shot 2-message-no-bitmap-editor
  xdotool key Return; sleep 0.5

  step="hints and history"
  xdotool windowfocus "$main"; sleep 0.3
  xdotool key ctrl+h; sleep 1
  xdotool windowfocus "$main"; sleep 0.3
  xdotool key F2; sleep 1
  window_named "Cofanie czynności" || fail "$step: Ctrl+H shows no history"
  history=$found
  window_named "Podpowiedzi" || fail "$step: F2 shows no hint window"
  hints=$found
  meet "$hints" "$history" && fail "$step: Podpowiedzi and Cofanie czynności cover each other"
  frame "$history"
  echo "$step: Cofanie czynności $LEFT,$TOP-$RIGHT,$BOTTOM"
  frame "$hints"
  echo "$step: Podpowiedzi $LEFT,$TOP-$RIGHT,$BOTTOM"
  # The pointer over the toolbar's "Nowy".
  frame "$main"
  xdotool mousemove $((LEFT + 36)) $((BOTTOM - 15)); sleep 0.3
  xdotool mousemove $((LEFT + 37)) $((BOTTOM - 15)); sleep 0.8
  shot 2-hints-and-history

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

  step="the toolbar floated"
  xdotool windowfocus "$main"; sleep 0.3
  xdotool key F4; sleep 1
  find_windows
  frame "$main"
  # Its grip at the left end of the dock, under the menu bar.
  xdotool mousemove $((LEFT + 6)) $((BOTTOM - 15)); sleep 0.3
  xdotool click --repeat 2 --delay 80 1; sleep 1
  window_named "Podstawowy" || fail "$step: a double click on the grip floats no toolbar"
  bar=$found
  for other in "$main" "$inspector" "$surface"; do
    meet "$bar" "$other" && fail "$step: the toolbar covers \"$(xdotool getwindowname "$other")\""
  done
  frame "$bar"
  echo "$step: at $LEFT,$TOP-$RIGHT,$BOTTOM, over no other window"
  shot 5-toolbar-floated

  step="the save question"
  # A key placed on the surface: a change to keep or not.
  frame "$inspector"
  click "LEFT + 45" "TOP + 73"        # "Klawisze menu"
  click "LEFT + 118" "TOP + 157"      # "Klawisz kategorii"
  frame "$surface"
  click "LEFT + 160" "TOP + 130"      # the background right of the star
  shot 6-key-placed
  xdotool windowfocus "$main"; sleep 0.3
  xdotool key alt+F4; sleep 1
  check_dialog "Dodorurav 2.1"
  shot 6-save-question
  xdotool key Escape; sleep 0.5
  kill "$designer" 2>/dev/null || true
  wait "$designer" || true
  screen_cleanup
  screen_pids=() screen_xvfb="" screen_work=""
done
echo "ok"
