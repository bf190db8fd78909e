#!/usr/bin/env bash
# Captures every window of a LockBeacon.exe under Wine at one DPI, each into a PNG of its own,
# so that two builds can be compared pixel for pixel (tools/compare-captures.sh):
#
#   tools/capture-windows.sh EXE OUTDIR DPI      (DPI: 96, 120, 144, 192, ...)
#
# The program runs in a private Xvfb and prefix (build/capture-windows, or $LOCKBEACON_WINE_DIR),
# made afresh for every call, with the prefix's DPI set (HKCU\Control Panel\Desktop LogPixels)
# and the caret kept from blinking (CursorBlinkRate -1) before the program starts; each run
# starts from a fresh folder with the same settings.ini, Num Lock and Scroll Lock off. Everything
# is opened as a user does: the tray menu by a right click on the icon in Wine's tray window,
# its items by the arrow keys and Return, text typed into the fields, Caps Lock pressed inside
# Wine by bench/win/key_latency_probe.exe (SendInput). A picture is taken once two shots a
# quarter of a second apart are the same (the window has drawn and stopped changing).
#
#   indicator.png          the indicator after Caps Lock was pressed (Caps Lock on)
#   indicator-minimal.png  the same in minimal mode
#   tray-icon.png          the tray icon's lamps, all keys off
#   tray-icon-caps-lock.png  the same with Caps Lock on
#   tray-menu.png          the menu of a right click on the tray icon
#   tray-menu-*.png        each of its submenus, opened by the arrow keys
#   settings.png           the Settings dialog
#   about.png              the About box (its rain is random: informative, not comparable)
#   about-card.png         the About box's card, without the rain around it
#   about-title.png        the About box's title bar
#   about-info-menu.png    the menu of its Info button
#   feedback.png           the feedback dialog (the caret in its text field, not blinking)
#   feedback-invalid-email.png  the message of Send with an e-mail address that is none
#   feedback-received.png  the message of Send once the stand-in server took the feedback
#   language.png           the language chooser
#   reset-confirmation.png the question of Reset to Defaults (answered No)
#   update-notice.png      the update notice, the stand-in server offering version 9.9
#
# The update notice and the feedback's delivery come from tools/standin_server.py, whose test
# CA only this prefix trusts; everything else runs against a port where nothing listens, so the
# About box's link shows "localhost:9" in every run. Needs the probes of the windows preset
# (key_latency_probe, memory_probe: cmake --build --preset windows --target key_latency_probe
# memory_probe). Prints one line per picture; asserts nothing about the pictures.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

# The whole script is one function, read before it runs: the file can change meanwhile.
main() {
  if [ $# -ne 3 ]; then
    echo "usage: $0 EXE OUTDIR DPI" >&2
    exit 2
  fi
  exe=$(realpath "$1")
  mkdir -p "$2"
  out=$(realpath "$2")
  dpi=$3
  probes="$repo/build/windows/bench/win"
  probe="$probes/key_latency_probe.exe"
  trust_probe="$probes/memory_probe.exe"
  for f in "$exe" "$probe" "$trust_probe"; do
    [ -f "$f" ] || { echo "capture: $f is missing" >&2; exit 1; }
  done
  case "$dpi" in '' | *[!0-9]*) echo "capture: DPI must be a number" >&2; exit 2 ;; esac

  log() { printf 'capture: %s\n' "$*"; }
  fail() { printf 'capture: %s\n' "$*" >&2; exit 1; }

  export LOCKBEACON_WINE_DIR=${LOCKBEACON_WINE_DIR:-$repo/build/capture-windows/wine}
  work="$(dirname "$LOCKBEACON_WINE_DIR")/run"
  server_pid=""
  cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
    "$repo/tools/wine-env.sh" stop >/dev/null 2>&1 || true
  }
  trap cleanup EXIT
  # A fresh prefix for every call: nothing of an earlier run (update store, DPI) stays.
  "$repo/tools/wine-env.sh" stop >/dev/null 2>&1 || true
  "$repo/tools/wine-env.sh" start
  eval "$("$repo/tools/wine-env.sh" env)"
  rm -rf "$work"
  mkdir -p "$work"
  rm -f "$out"/*.png "$out/not-comparable.txt" "$out/places.txt"
  store='HKCU\Software\BRIMLEX\Lock Beacon'
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f >/dev/null 2>&1
  # The mouse away from everything: no tooltip of the tray icon, no item under the pointer.
  park_mouse() { xdotool mousemove 640 0; }
  park_mouse

  # ---- finding and shooting windows ----------------------------------------------------------

  # The geometry (WxH+X+Y) of the largest X window of the program whose quoted name matches the
  # extended regular expression $1 ('"Settings"', '\(has no name\)').
  geometry_of() {
    xwininfo -root -children 2>/dev/null | grep -F '("lockbeacon.exe"' | grep -E "$1" |
      grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' |
      awk -Fx '{ split($2, r, "+"); print $1 * r[1], $0 }' | sort -n | tail -1 | cut -d' ' -f2 ||
      true
  }

  # Waits until a window $1 larger than one pixel shows; prints its geometry.
  wait_for_window() {
    local g
    for _ in $(seq 1 150); do
      g=$(geometry_of "$1")
      if [ -n "$g" ] && [ "${g%%+*}" != "1x1" ]; then echo "$g"; return 0; fi
      sleep 0.1
    done
    echo "capture: no window $1 appeared (the screen: $work/failure.png)" >&2
    import -window root "$work/failure.png" 2>/dev/null || true
    return 1
  }

  # Waits until no window $1 larger than one pixel shows.
  wait_for_no_window() {
    local g
    for _ in $(seq 1 150); do
      g=$(geometry_of "$1")
      if [ -z "$g" ] || [ "${g%%+*}" = "1x1" ]; then return 0; fi
      sleep 0.1
    done
    echo "capture: the window $1 stays" >&2
    return 1
  }

  # Cuts the area $1 (WxH+X+Y; the part on the screen) out of the screen into $2.
  cut_screen() {
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "$1" +repage -strip "$2"
  }

  # Shoots the window $1 (a name as for geometry_of) into $2 once two shots a quarter of a second
  # apart are the same: the window has drawn and holds still. $3, if given, is a further area
  # (WxH+X+Y relative to the window) that alone has to hold still, for a window of which a part
  # moves. Prints the window's geometry.
  shoot_still() {
    local name=$1 file=$2 part=${3:-} g previous="" shot="$work/shot.png"
    for _ in $(seq 1 40); do
      g=$(wait_for_window "$name") || return 1
      cut_screen "$g" "$shot"
      local still=$shot
      if [ -n "$part" ]; then
        still="$work/shot-part.png"
        convert "$shot" -crop "$part" +repage "$still"
      fi
      local now
      now="$g $(identify -format '%#' "$still")"
      if [ "$now" = "$previous" ]; then
        cp "$shot" "$file"
        echo "$g"
        return 0
      fi
      previous=$now
      sleep 0.25
    done
    echo "capture: the window $name never held still" >&2
    return 1
  }

  # ---- the program ---------------------------------------------------------------------------

  # A fresh program folder with the same settings.ini (plus the lines given), started; waits for
  # its start display. A short display duration without fade-out lets a press show it again.
  start_program() {
    local app="$work/app"
    rm -rf "$app"
    mkdir -p "$app"
    cp "$exe" "$app/LockBeacon.exe"
    cp -r "$repo/resources/deliver/." "$app/"
    {
      printf '[Settings]\r\nDisplayDuration=4000\r\nFadeoutAnimation=OFF\r\n'
      for line in "$@"; do printf '%s\r\n' "$line"; done
    } >"$app/settings.ini"
    wine reg delete "$store" /f >/dev/null 2>&1 || true
    (cd "$app" && exec wine LockBeacon.exe </dev/null >"$work/program.log" 2>&1 &)
    wait_for_window '"Lock Beacon"' >/dev/null
  }

  stop_program() {
    wine taskkill /im LockBeacon.exe >/dev/null 2>&1 || true
    for _ in $(seq 1 100); do
      [ -z "$(geometry_of '.')" ] && return 0
      sleep 0.1
    done
  }

  # One Caps Lock press from inside Wine, once the indicator has hidden (the probe waits for that);
  # the indicator then shows for its display duration.
  press_caps_lock() { wine "$probe" 1 </dev/null >/dev/null 2>&1; }

  # Whether the picture $1 shows a lit (green) LED.
  shows_lit_led() {
    [ "$(convert "$1" -fx 'g > 0.7 && r < 0.3 && b < 0.3' -format '%[fx:maxima]' info:)" != 0 ]
  }

  # Whether the tray icon shows Caps Lock on: its lamps are the program's view of the lock keys
  # (the X server's own lock state is not Wine's: SendInput stays inside Wine).
  caps_lock_is_on() {
    cut_screen "$(tray_icon_area)" "$work/lamps.png"
    shows_lit_led "$work/lamps.png"
  }

  # Puts Caps Lock off, as the tray icon shows it.
  caps_lock_off() {
    for _ in 1 2 3; do
      caps_lock_is_on || return 0
      press_caps_lock
      sleep 0.5
    done
    if caps_lock_is_on; then fail "Caps Lock stays on"; fi
  }

  # Presses Caps Lock until the indicator shows it lit, and shoots the indicator into $1 (Wine
  # may take the state back from the X server now and then: pressed again).
  shoot_indicator_with_caps_lock_on() {
    local g
    caps_lock_off
    for _ in 1 2 3; do
      press_caps_lock
      g=$(shoot_still '"Lock Beacon"' "$1")
      if shows_lit_led "$1"; then
        picture "$1" "$g"
        return 0
      fi
    done
    fail "Caps Lock does not show as on"
  }

  # The notification area's first icon, in Wine's own tray window (the desktop has no taskbar):
  # its area, WxH+X+Y.
  tray_icon_area() {
    local g
    g=$(xwininfo -root -children | grep -F '"Wine System Tray"' |
      grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | head -1)
    [ -n "$g" ] || fail "no notification area"
    local x=${g#*+}
    local y=${x#*+}
    x=${x%%+*}
    local h=${g%%+*}
    h=${h#*x}
    echo "${h}x${h}+${x}+${y}"
  }

  # Opens the tray menu with a right click on the icon; prints the menu's geometry.
  open_tray_menu() {
    local area x y size g
    area=$(tray_icon_area)
    size=${area%%x*}
    x=${area#*+}
    y=${x#*+}
    x=$((${x%%+*} + size / 2))
    y=$((y + size / 2))
    for _ in 1 2 3; do
      xdotool mousemove "$x" "$y" click 3
      park_mouse
      if g=$(wait_for_window '\(has no name\)' 2>/dev/null); then echo "$g"; return 0; fi
    done
    fail "the tray menu does not open"
  }

  # The items of the tray menu from the top, separators not counted (Down selects the first).
  item_index() {
    case "$1" in
      UpdateNotifications) echo 1 ;;
      Help) echo 2 ;;
      Language) echo 3 ;;
      SendFeedback) echo 4 ;;
      About) echo 5 ;;
      ShowOnChangeMenu) echo 8 ;;
      Settings) echo 10 ;;
      ResetToDefaults) echo 12 ;;
      *) fail "no menu item $1" ;;
    esac
  }

  # Chooses the item $1 of the tray menu by the keyboard and waits for the window $2 it opens;
  # prints that window's geometry.
  choose() {
    local downs g
    downs=$(item_index "$1")
    for _ in 1 2 3; do
      open_tray_menu >/dev/null
      # The menu draws its first selection only once it has its keyboard focus.
      sleep 0.3
      for _ in $(seq 1 "$downs"); do xdotool key Down; done
      xdotool key Return
      if g=$(wait_for_window "$2" 2>/dev/null); then echo "$g"; return 0; fi
      # A lost key: close whatever is open and try again.
      xdotool key Escape
      wait_for_no_window '\(has no name\)' 2>/dev/null || true
    done
    fail "$1 does not open $2"
  }

  # The geometries of the program's windows without a name (menus) larger than one pixel.
  menu_windows() {
    xwininfo -root -children 2>/dev/null | grep -F '("lockbeacon.exe"' | grep -F '(has no name)' |
      grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | grep -v '^1x1+' || true
  }

  # Waits for a menu window other than the ones given (geometries); prints its geometry.
  wait_for_new_menu() {
    local g known
    for _ in $(seq 1 150); do
      for g in $(menu_windows); do
        for known in "$@"; do [ "$g" = "$known" ] && continue 2; done
        echo "$g"
        return 0
      done
      sleep 0.1
    done
    fail "no new menu appeared"
  }

  # Waits until no window of the geometry $1 shows.
  wait_for_gone() {
    for _ in $(seq 1 150); do
      xwininfo -root -children 2>/dev/null | grep -F '("lockbeacon.exe"' | grep -qF " $1 " ||
        return 0
      sleep 0.1
    done
    fail "the window at $1 stays"
  }

  # Shoots the area $1 (a window's geometry that stays) into $2 once two shots a quarter of a
  # second apart are the same; logs it.
  shoot_area() {
    local previous="" now
    for _ in $(seq 1 40); do
      cut_screen "$1" "$work/shot.png"
      now=$(identify -format '%#' "$work/shot.png")
      if [ "$now" = "$previous" ]; then
        cp "$work/shot.png" "$2"
        picture "$2" "$1"
        return 0
      fi
      previous=$now
      sleep 0.25
    done
    fail "the area $1 never held still"
  }

  # A length in design units at the DPI, rounded as MulDiv rounds.
  scale() { echo $((($1 * dpi + 48) / 96)); }

  # Closes the window $1 with the key $2 (Escape) and waits until it has gone.
  close_with() {
    for _ in 1 2 3; do
      xdotool key "$2"
      wait_for_no_window "$1" 2>/dev/null && return 0
    done
    fail "the window $1 does not close"
  }

  # Logs the picture $1 and notes its place on the screen $2 (WxH+X+Y) in places.txt.
  picture() {
    log "$(basename "$1"): $(identify -format '%wx%h' "$1")${2:+ at ${2#*+}}"
    [ -z "${2:-}" ] || printf '%s\t%s\n' "$(basename "$1")" "$2" >>"$out/places.txt"
  }

  # Shoots the window $1 into $2 (as shoot_still) and logs it with its place.
  take() {
    local g
    g=$(shoot_still "$@") || exit 1
    picture "$2" "$g"
  }

  # ---- run 1: the indicator, the menus and the dialogs ----------------------------------------
  log "$(basename "$exe") at $dpi DPI into $out"
  start_program
  shoot_indicator_with_caps_lock_on "$out/indicator.png"
  for _ in $(seq 1 20); do caps_lock_is_on && break; sleep 0.1; done
  # The tray icon's lamps (in Wine's tray window, which draws at the DPI it started with: 96).
  shoot_area "$(tray_icon_area)" "$out/tray-icon-caps-lock.png"
  caps_lock_off
  shoot_area "$(tray_icon_area)" "$out/tray-icon.png"

  # The tray menu, then each submenu opened by the keyboard: the menu window that was not there
  # before the key.
  local menu sub
  menu=$(open_tray_menu)
  take '\(has no name\)' "$out/tray-menu.png"
  local downs=()
  for _ in $(seq 1 "$(item_index ShowOnChangeMenu)"); do downs+=(Down); done
  xdotool key --delay 50 "${downs[@]}" Right
  sub=$(wait_for_new_menu "$menu")
  shoot_area "$sub" "$out/tray-menu-show-on-change.png"
  xdotool key --delay 50 Left Down Right
  sub=$(wait_for_new_menu "$menu")
  shoot_area "$sub" "$out/tray-menu-always-show.png"
  xdotool key --delay 50 Left Down Down Right
  sub=$(wait_for_new_menu "$menu")
  shoot_area "$sub" "$out/tray-menu-sound-effect.png"
  local nested
  for item in play-sound-effects browse mode; do
    # Within Sound Effect: Play Sound Effects, Browse..., Mode, each with a submenu of its own.
    xdotool key Right
    nested=$(wait_for_new_menu "$menu" "$sub")
    shoot_area "$nested" "$out/tray-menu-$item.png"
    xdotool key --delay 50 Left Down
    wait_for_gone "$nested"
  done
  xdotool key Escape Escape
  wait_for_no_window '\(has no name\)'

  choose Settings '"Settings"' >/dev/null
  take '"Settings"' "$out/settings.png"
  close_with '"Settings"' Escape

  local g size width height border client_top card
  g=$(choose About '"About Lock Beacon"')
  # The rain around the card is random: the comparable part is the card (AboutBox::kCardRect, in
  # design units of the client area, 446 x 374) and the title bar above the client area, cut from
  # one shot that holds still in the card.
  size=${g%%+*}
  width=${size%x*}
  height=${size#*x}
  border=$(((width - $(scale 446)) / 2))
  client_top=$((height - border - $(scale 374)))
  card="$(scale 350)x$(scale 291)+$((border + $(scale 48)))+$((client_top + $(scale 42)))"
  take '"About Lock Beacon"' "$out/about.png" "$card"
  convert "$out/about.png" -crop "$card" +repage "$out/about-card.png"
  convert "$out/about.png" -crop "${width}x${client_top}+0+0" +repage "$out/about-title.png"
  printf '%s\t%s\n' about.png "the rain around the card is random: about-card.png and \
about-title.png are the comparable parts" >"$out/not-comparable.txt"
  picture "$out/about-card.png"
  picture "$out/about-title.png"
  # Its Info menu: Tab from OK to Info, the space bar presses it.
  xdotool key --delay 100 Tab space
  menu=$(wait_for_window '\(has no name\)')
  shoot_area "$menu" "$out/about-info-menu.png"
  xdotool key Escape
  wait_for_gone "$menu"
  close_with '"About Lock Beacon"' Escape

  choose SendFeedback '"Lock Beacon feedback"' >/dev/null
  g=$(shoot_still '"Lock Beacon feedback"' "$out/feedback.png")
  picture "$out/feedback.png" "$g"
  # The caret must not blink (CursorBlinkRate): the same picture over more than a blink.
  sleep 1.2
  cut_screen "$g" "$work/later.png"
  [ "$(compare -metric AE "$out/feedback.png" "$work/later.png" null: 2>&1)" = 0 ] ||
    fail "the feedback dialog changed within 1.2 s (a blinking caret?)"
  close_with '"Lock Beacon feedback"' Escape

  choose Language '"Language"' >/dev/null
  take '"Language"' "$out/language.png"
  close_with '"Language"' Escape

  choose ResetToDefaults '"Confirmation"' >/dev/null
  take '"Confirmation"' "$out/reset-confirmation.png"
  # Esc does not reach Wine's task dialog: Tab to No, then Return.
  xdotool key Tab Return
  wait_for_no_window '"Confirmation"'
  stop_program

  # ---- run 2: the indicator in minimal mode --------------------------------------------------
  start_program "Minimal Mode=ON"
  shoot_indicator_with_caps_lock_on "$out/indicator-minimal.png"
  caps_lock_off
  stop_program

  # ---- run 3: against the stand-in server: the update notice, the feedback's messages ---------
  local server_dir="$work/standin"
  mkdir -p "$server_dir"
  python3 "$repo/tools/standin_server.py" --port-file "$server_dir/port" \
    --host-file "$server_dir/host" --log "$server_dir/log" --ca-dir "$LOCKBEACON_WINE_DIR/ca" \
    --offer 9.9 --lifetime 600 \
    >"$server_dir/out" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 300); do [ -s "$server_dir/host" ] && break; sleep 0.1; done
  [ -s "$server_dir/host" ] || fail "the stand-in server did not start: $(cat "$server_dir/out")"
  wine "$trust_probe" trust-ca "$(winepath -w "$LOCKBEACON_WINE_DIR/ca/ca.der" 2>/dev/null)" ||
    fail "the stand-in's test CA cannot be trusted"
  LOCKBEACON_SERVER_HOST=$(cat "$server_dir/host") start_program
  # The notice: a window without a title at the top right, once it has grown and painted.
  take '\(has no name\)|""' "$out/update-notice.png"

  choose SendFeedback '"Lock Beacon feedback"' >/dev/null
  # The text field has the focus; Tab goes on to the e-mail field, then to Send, which the space
  # bar presses.
  xdotool type --delay 20 "The same as before."
  xdotool key Tab
  xdotool type --delay 20 "not-an-address"
  xdotool key --delay 100 Tab space
  take '"Failure"' "$out/feedback-invalid-email.png"
  close_with '"Failure"' Return
  # The e-mail field has the focus again: emptied, then Send.
  for _ in $(seq 1 14); do xdotool key BackSpace; done
  xdotool key --delay 100 Tab space
  take '"Success"' "$out/feedback-received.png"
  close_with '"Success"' Return
  wait_for_no_window '"Lock Beacon feedback"'
  grep -q '"feedback' "$server_dir/log" || fail "the stand-in server got no feedback"
  stop_program
  log "done: $(find "$out" -name '*.png' | wc -l) pictures in $out"
}

main "$@"; exit
