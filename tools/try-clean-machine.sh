#!/usr/bin/env bash
# Shows that the demo CD runs on a machine that has nothing of what the
# runtime needs but the X client libraries: a Debian 12 root made once with
# debootstrap (no Qt, no ICU, no codec libraries, no fonts), in which the
# CD's autorun.sh starts the runtime on a virtual screen, as a desktop does
# when the disc goes in. Generates the demo CD here with dodorurav (its
# "Gry" category holding a program Start can run without a desktop), and a
# second time with an MP3 tune for the menu's music in place of the MIDI
# one; takes the same screenshots of the first on this machine, then in the
# clean root from the CD folder and from the burned disc (genisoimage -J -R,
# mounted read-only with fuseiso):
#   the window appears and matches this machine's pixel for pixel; a
#   category lists its programs (pixel for pixel again); a zip archive
#   extracts in the archive window; the screenshot viewer shows a JPEG;
#   Start runs a program; the menu's MIDI tune, and the MP3 tune of the
#   second CD (from its disc), play into KALVORA_AUDIO_OUT;
# and prints every library the runtime loaded from outside the CD, which
# must be on the list of cmake/system-libraries.txt or loaded by one of those.
# Prints what failed and exits non-zero then. Needs root (debootstrap,
# chroot, mounts). Screenshots: build/<preset>/screenshots/clean-*.png.
# Usage: tools/try-clean-machine.sh [preset]   (build the preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/virtual-screen.sh
screen_folders "${1:-default}"
[ "$(id -u)" -eq 0 ] || { echo "try-clean-machine.sh needs root (debootstrap, chroot, mounts)" >&2; exit 1; }
trap 'echo "stopped at line $LINENO: $BASH_COMMAND" >&2' ERR

cleanroot=$PWD/build/clean-root
root=$cleanroot/root
mountpoint="/media/Płyta demo – menü"  # blanks and letters beyond ASCII, as a desktop names a disc
failures=()
failed() { failures+=("$1"); echo "FAILED: $1" >&2; }
passed() { echo "ok: $1"; }

# ---- the clean machine, made once -------------------------------------
# What a desktop has without Qt: the X client libraries, GL and EGL.
desktop_libraries=(
  libx11-6 libx11-xcb1 libxext6 libxrender1 libxcb1 libxcb-cursor0 libxcb-glx0 libxcb-icccm4 libxcb-image0
  libxcb-keysyms1 libxcb-randr0 libxcb-render-util0 libxcb-render0 libxcb-shape0 libxcb-shm0 libxcb-sync1
  libxcb-util1 libxcb-xfixes0 libxcb-xinerama0 libxcb-xinput0 libxcb-xkb1 libxkbcommon0 libxkbcommon-x11-0
  xkb-data libgl1 libglx0 libegl1 libopengl0 libfontconfig1 libfreetype6
)
# The machine's own package mirror, as apt has it.
debian_mirror() {
  sed -n 's/^URIs: *\([^ ]*\).*/\1/p; s/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' \
    /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1
}
prepare_root() {
  [ -e "$cleanroot/prepared" ] && return 0
  command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap
  rm -rf "$root.new" "$root"
  mkdir -p "$cleanroot"
  echo "preparing the clean Debian 12 root in $root (once)"
  debootstrap --variant=minbase bookworm "$root.new" "$(debian_mirror)" >"$cleanroot/debootstrap.log"
  chroot "$root.new" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${desktop_libraries[@]}" >"$cleanroot/apt.log"
  # The GL drivers bring ICU (through LLVM and libxml2) and fontconfig
  # brings DejaVu: the clean machine has neither, whatever they then lack.
  chroot "$root.new" dpkg --purge --force-depends libicu72 fonts-dejavu-core >>"$cleanroot/apt.log"
  chroot "$root.new" apt-get clean
  mv "$root.new" "$root"
  touch "$cleanroot/prepared"
}
prepare_root
for absent in libQt6Core.so.6 libicuuc.so.72 libjpeg.so.62 libmpg123.so.0 libzip.so.4 libfluidsynth.so.3; do
  [ -z "$(find "$root/usr/lib" -name "$absent" -print -quit)" ] || failed "the clean root has $absent"
done
[ -z "$(find "$root/usr/share/fonts" -type f -print -quit 2>/dev/null)" ] || failed "the clean root has fonts"

# ---- the demo CD, generated here --------------------------------------
screen_design_project clean-machine orvanta
# "Gry" gets a program that Start runs without a desktop: it writes where it
# ran from, for the run to see.
design=$work/design
mkdir -p "$design/PROGRAMY/PROBA"
printf '#!/bin/sh\necho "Start: $0" >"${PROBA_LOG:-/dev/null}"\n' >"$design/PROGRAMY/PROBA/PROBA.SH"
chmod +x "$design/PROGRAMY/PROBA/PROBA.SH"
printf '\r\n[Uruchomienie próbne]\r\nSETUP=PROGRAMY\\PROBA\\PROBA.SH\r\nOPIS=Program, który Start uruchamia.\r\nKATALOG=PROGRAMY\\PROBA\\\r\n' |
  iconv -f UTF-8 -t CP1250 >>"$design/dane/GRY.RV3"
# The second CD: the same design with an MP3 tune for the menu's music.
mp3design=$work/design-mp3
rm -rf "$mp3design"
cp -a "$design" "$mp3design"
cp tests/sharedcontrols/musicplayer/tone.mp3 "$mp3design/dzwieki/TONE.MP3"
sed -i 's/^BACKGROUND=dzwieki\\TLO\.MID\r$/BACKGROUND=dzwieki\\TONE.MP3\r/' "$mp3design/projekt/DEMO.KLV"
grep -q 'TONE.MP3' "$mp3design/projekt/DEMO.KLV" || { echo "the MP3 design names no MP3" >&2; exit 1; }

screen_start
shot_prefix=clean- shot_wait=1
# Ctrl+F9, OK with the proposed folders, Yes: a CD folder from a design.
generate() { # design
  screen_launch "$1/DODORURAV/dodorurav" "$1/projekt/DEMO.KLV" >"$work/dodorurav.log" 2>&1
  local designer=$launched
  sleep 2
  xdotool windowfocus --sync "$(screen_window "$designer" "^Dodorurav")" 2>/dev/null || true
  xdotool key ctrl+F9; sleep 1
  xdotool key alt+o; sleep 1
  xdotool key Return; sleep 5
  shot "0-generated-$(basename "$1")"
  xdotool key Return; sleep 1
  kill "$designer" 2>/dev/null || true
  [ -x "$1/autorun.sh" ] || { echo "generation wrote no autorun.sh in $1" >&2; exit 1; }
}
generate "$design"
generate "$mp3design"
echo "the runtime on the CD: $(du -sb "$design/MENU/orvanta" "$design/MENU/linux" | awk '{s+=$1} END {printf "%.1f MB", s/1e6}')"
genisoimage -quiet -J -R -V DEMO -o "$work/demo.iso" "$design"
genisoimage -quiet -J -R -V DEMO_MP3 -o "$work/demo-mp3.iso" "$mp3design"
# The discs, read-only, with the bits Rock Ridge keeps.
discs=()
mount_disc() { # iso folder
  mkdir -p "$2"
  fuseiso "$1" "$2"
  discs+=("$2")
}
unmount_discs() { local disc; for disc in "${discs[@]}"; do fusermount -u "$disc" 2>/dev/null || true; done; }
trap 'screen_cleanup; unmount_discs' EXIT
mount_disc "$work/demo.iso" "$work/disc"
mount_disc "$work/demo-mp3.iso" "$work/disc-mp3"

# ---- the same steps on every machine ----------------------------------
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; }
# F9 finds a program by part of its name; "Idź do" goes to it.
go_to() { # pid text
  local search
  xdotool key F9
  search=$(screen_window "$1" "Znajd")
  [ -n "$search" ] || return 1
  focus "$search"
  sleep 0.5
  xdotool type --delay 60 "$2"
  xdotool key alt+z; sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$search")"
  click "X + 40" "Y + 66"    # the first program found
  xdotool key alt+i; sleep 1
}
# The demo's menu stands centred on the 1280 x 1024 screen.
exercise() { # label pid output-folder
  local label=$1 pid=$2 outdir=$3 window archive extract
  window=$(screen_window "$pid" ".")
  [ -n "$window" ] || { failed "$label: no window"; return 0; }
  sleep 3
  import -window "$window" "$out/clean-$label-1-menu.png"
  click 592 336            # the category "Archiwa"
  click 560 408            # its first program, the zip archive
  sleep 1
  import -window "$window" "$out/clean-$label-2-category.png"
  # No desktop handler for a zip: Yes (the question bears the CD's
  # caption) opens the archive window, "Rozpakuj" proposes the home folder,
  # OK extracts all into it and tells how many.
  xdotool key F7
  focus "$(screen_window "$pid" "^Płyta demonstracyjna$")"
  xdotool key alt+t
  archive=$(screen_window "$pid" "^Obsługa archiwów$")
  if [ -n "$archive" ]; then
    focus "$archive"
    xdotool key alt+r
    extract=$(screen_window "$pid" "^Katalog dla rozpakowania")
    if [ -n "$extract" ]; then
      focus "$extract"
      xdotool key alt+o; sleep 2
      shot "$label-3-extracted"
      xdotool key Return; sleep 0.5   # the count of files extracted
    fi
    focus "$archive"
    xdotool key alt+z; sleep 1   # "Zamknij"
  fi
  # A JPEG screenshot: "Warcaby" and the "Zrzut" key.
  focus "$window"
  go_to "$pid" warc || true
  eval "$(xdotool getwindowgeometry --shell "$window")"
  click "X + 513" "Y + 95"
  sleep 1.5
  shot "$label-4-jpeg"
  click 640 512
  # Start, last: the menu then steps aside for the program it started.
  focus "$window"
  go_to "$pid" uruchom || true
  xdotool key F7; sleep 2
  shot "$label-5-started"
  # What it loaded from outside the CD, as the root sees it.
  grep -o ' /.*' "/proc/$pid/maps" | sed "s|^ ||; s|^$root/|/|" | grep '\.so' | sort -u >"$outdir/maps.txt" || true
  kill "$pid" 2>/dev/null || true
  sleep 0.5
}

# Compares two screenshots of one window, pixel for pixel.
same_pixels() { # what a b
  local differing
  differing=$(compare -metric AE "$2" "$3" null: 2>&1 || true)
  if [ "$differing" = "0" ]; then passed "$1: the same pixels as on this machine"; else failed "$1: $differing pixels differ from this machine's"; fi
}

tune_played() { # label outdir kind what
  local tune
  tune=$(find "$2/audio" -name "$3-*.wav" -size +1k | head -n 1)
  if [ -n "$tune" ]; then passed "$1: the $4 tune plays ($(basename "$tune"), $(stat -c %s "$tune") bytes)"
  else failed "$1: no $4 tune in KALVORA_AUDIO_OUT"; fi
}

# Checks the results of a run in the clean root.
check_run() { # label outdir cd-root-as-the-root-sees-it
  local label=$1 outdir=$2 cd=$3
  [ -s "$out/clean-$label-1-menu.png" ] && passed "$label: the menu's window appears" || failed "$label: no menu window"
  [ -s "$out/clean-$label-1-menu.png" ] && same_pixels "$label: the menu" "$out/clean-here-1-menu.png" "$out/clean-$label-1-menu.png"
  [ -s "$out/clean-$label-2-category.png" ] && same_pixels "$label: the category \"Archiwa\" with its programs" \
    "$out/clean-here-2-category.png" "$out/clean-$label-2-category.png"
  if grep -q "^Start: .*PROBA.SH" "$outdir/proba.log" 2>/dev/null; then passed "$label: Start runs a program"; else failed "$label: Start ran nothing"; fi
  # The home folder starts empty; the entries keep their dates from the archive.
  if [ -n "$(find "$outdir/home" -type f 2>/dev/null | head -n 1)" ]; then
    passed "$label: the zip archive extracts ($(find "$outdir/home" -type f | wc -l) files into the home folder)"
  else
    failed "$label: nothing extracted from the zip archive"
  fi
  tune_played "$label" "$outdir" music MIDI
  [ -s "$out/clean-$label-4-jpeg.png" ] && same_pixels "$label: the JPEG screenshot in its viewer" \
    "$out/clean-here-4-jpeg.png" "$out/clean-$label-4-jpeg.png"
  if grep -q "$cd/MENU/linux/lib/libjpeg" "$outdir/maps.txt" 2>/dev/null; then passed "$label: the JPEG decoder came from the CD"
  else failed "$label: the JPEG decoder did not come from the CD"; fi
  outside_libraries "$label" "$outdir/maps.txt" "$cd"
}

# The libraries the runtime loaded from outside the CD: each on the list of
# what the machine gives, or loaded by one of those (libXdmcp loads libbsd).
outside_libraries() { # label maps cd
  echo "$1: libraries loaded from outside the CD:"
  if python3 - "$2" "$3" "$root" cmake/system-libraries.txt <<'PYTHON'; then
import fnmatch, re, subprocess, sys
maps, cd, root, listing = sys.argv[1:]
patterns = [l.split("#")[0].strip() for l in open(listing, encoding="utf-8")]
patterns = [p for p in patterns if p]
def dynamic(path, tag):
    out = subprocess.run(["readelf", "-dW", root + path], capture_output=True, text=True).stdout
    return re.findall(r"\(%s\).*\[(.*)\]" % tag, out)
outside = [l.strip() for l in open(maps, encoding="utf-8") if l.strip() and not l.strip().startswith(cd + "/")]
name = {f: (dynamic(f, "SONAME") or [f.rsplit("/", 1)[-1]])[0] for f in outside}
given = {f for f in outside if any(fnmatch.fnmatch(name[f], p) for p in patterns)}
while True:  # what the given libraries load, and what that loads
    needed = {n for f in given for n in dynamic(f, "NEEDED")}
    more = {f for f in outside if f not in given and name[f] in needed}
    if not more:
        break
    given |= more
wrong = [f for f in outside if f not in given]
for f in outside:
    listed = any(fnmatch.fnmatch(name[f], p) for p in patterns)
    print("  %s (%s)" % (f, "on the list" if listed else "loaded by a listed library" if f in given else "NOT ALLOWED"))
sys.exit(1 if wrong else 0)
PYTHON
    passed "$1: only the machine's listed libraries came from outside the CD"
  else
    failed "$1: libraries came from outside the CD that are not the machine's to give"
  fi
}

# ---- on this machine ---------------------------------------------------
here=$work/here
mkdir -p "$here/audio" "$here/home"
(export LANG=C.UTF-8 HOME=$here/home KALVORA_AUDIO_OUT=$here/audio PROBA_LOG=$here/proba.log; exec "$design/autorun.sh") >"$here/log" 2>&1 &
menu=$!
screen_track "$menu"
exercise here "$menu" "$here"

# ---- in the clean root -------------------------------------------------
# Runs the disc's autorun.sh in the clean root, the disc (a folder or the
# mounted image) at a mount point of its own, in the UTF-8 locale every
# desktop session has; mounts vanish with the namespace.
start_in_root() { # outdir source
  local outdir=$1 source=$2
  rm -rf "$outdir"
  mkdir -p "$outdir/audio" "$outdir/home" "$outdir/config"
  unshare --mount --propagation private bash -c '
    set -e
    root=$1 mountpoint=$2 source=$3 outdir=$4 display=$5
    mkdir -p "$root$mountpoint" "$root/out" "$root/tmp/.X11-unix"
    mount --bind "$source" "$root$mountpoint"
    mount --bind "$outdir" "$root/out"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    mount --bind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$display" HOME=/out/home \
      XDG_CONFIG_HOME=/out/config XDG_RUNTIME_DIR=/out KALVORA_AUDIO_OUT=/out/audio PROBA_LOG=/out/proba.log \
      "$mountpoint/autorun.sh"
  ' run "$root" "$mountpoint" "$source" "$outdir" "$DISPLAY" >"$outdir/log" 2>&1 &
  started=$!
  screen_track "$started"
}
run_in_root() { # label outdir source
  start_in_root "$2" "$3"
  exercise "$1" "$started" "$2"
  check_run "$1" "$2" "$mountpoint"
}
run_in_root root-folder "$work/root-folder" "$design"
run_in_root root-disc "$work/root-disc" "$work/disc"
# The MP3 tune, from the second disc.
start_in_root "$work/root-disc-mp3" "$work/disc-mp3"
if [ -n "$(screen_window "$started" ".")" ]; then
  sleep 4
  grep -o ' /.*' "/proc/$started/maps" | sed "s|^ ||; s|^$root/|/|" | grep '\.so' | sort -u >"$work/root-disc-mp3/maps.txt" || true
  kill "$started" 2>/dev/null || true
  tune_played root-disc-mp3 "$work/root-disc-mp3" mpeg MP3
  outside_libraries root-disc-mp3 "$work/root-disc-mp3/maps.txt" "$mountpoint"
else
  failed "root-disc-mp3: no window"
fi

echo
if [ ${#failures[@]} -eq 0 ]; then
  echo "the demo CD runs on the clean machine, from its folder and from the burned disc"
else
  echo "what failed:"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
