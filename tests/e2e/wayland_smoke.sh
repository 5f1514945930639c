#!/usr/bin/env bash
# The window program under Wayland: its own headless Weston (pixman renderer, a plain background,
# no panel), Qt's wayland platform, the simulated mouse. No input reaches a headless Weston, so
# this is a smoke test of what needs none:
#
#   tests/e2e/wayland_smoke.sh BUILD_DIR
#
# 1. The window maps as one 860x600 toplevel without decorations (Weston's own scene graph says
#    where and how big), and the compositor's screenshot shows it painted: its page where the
#    window is, the desktop through its rounded corners.
# 2. A second start ends at once with status 0 and maps nothing; the first instance runs its
#    show-and-restore (it says so under QT_LOGGING_RULES=tarvosk.window.debug=true) and its
#    window stays where it was.
# 3. SIGTERM ends the program the orderly way: status 0, the simulated mouse's memory dumped on
#    the way out, the single-instance socket removed, the window gone from the compositor.
#
# Screenshot: BUILD_DIR/screenshots/wayland_main.png (E2E_SCREENSHOTS overrides).
# Exit codes: 0 passed, 1 failed, 77 skipped (Weston is not installed or cannot start here).

set -euo pipefail

build_dir=$(cd "${1:?usage: wayland_smoke.sh BUILD_DIR}" && pwd)
export TARVOSK_BUILD_DIR=$build_dir
# shellcheck source=window_e2e.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_e2e.sh"

app=$build_dir/bin/tarvosk
title=Tarvosk
width=860
height=600
# The desktop behind the windows: one plain colour, so every other pixel is a window's.
background=204060

# --- Weston ---

wayland_require_tools() {
  local missing=() tool
  for tool in weston weston-screenshooter weston-debug convert identify; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  if ((${#missing[@]})); then
    e2e_log "skipped: not installed: ${missing[*]} (scripts/setup-deps installs them)"
    exit 77
  fi
}

# Weston's scene graph, one line per toplevel window from the top of the stack down:
# "PID X1 Y1 X2 Y2 TITLE".
toplevels() {
  timeout 5 weston-debug scene-graph 2>/dev/null | awk '
    /role xdg_toplevel, PID / {
      pid = $0; sub(/.*PID /, "", pid); sub(/,.*/, "", pid)
      name = $0; sub(/.*top-level window \047/, "", name); sub(/\047 of .*/, "", name)
      want = 1; next
    }
    want && /position:/ {
      gsub(/[(),>-]/, " "); print pid, $2, $3, $4, $5, name; want = 0
    }'
}

desktop_drawn() { timeout 5 weston-debug scene-graph 2>/dev/null | grep -q 'background for output'; }

# Starts Weston headless on its own socket in the private runtime folder and waits until its
# desktop is drawn. Exits 77 when it cannot start at all.
start_weston() {
  local ini=$E2E_WORK/weston.ini
  printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xff%s\npanel-position=none\n' "$background" >"$ini"
  export WAYLAND_DISPLAY=tarvosk-e2e-$$
  # --debug lets the screenshooter and weston-debug in; it is this compositor's own socket.
  weston --config="$ini" --backend=headless-backend.so --use-pixman --width=1280 --height=800 \
    --socket="$WAYLAND_DISPLAY" --debug >"$E2E_WORK/weston.log" 2>&1 &
  weston_pid=$!
  e2e_pids+=("$weston_pid")
  if ! e2e_wait_until desktop_drawn; then
    e2e_log "skipped: weston did not start here: $(grep -v '^ ' "$E2E_WORK/weston.log" | tail -n 3)"
    exit 77
  fi
  e2e_log "weston $weston_pid on $WAYLAND_DISPLAY"
}

# --- Waiting ---

# The program's main window: "X1 Y1 X2 Y2" of the one toplevel titled Tarvosk of process PID.
main_window() {
  local lines
  lines=$(toplevels | awk -v pid="$1" -v title="$title" '$1 == pid && substr($0, index($0, $6)) == title { print $2, $3, $4, $5 }')
  [[ -n "$lines" && $(wc -l <<<"$lines") == 1 ]] || return 1
  echo "$lines"
}
process_gone() { ! kill -0 "$1" 2>/dev/null; }
log_has() { grep -qF "$1" "$E2E_WORK/app.log"; }

# --- Pictures ---

# Saves the whole output as FILE (Weston writes into the folder it is started in).
screenshot() {
  local folder=$E2E_WORK/shots shot
  rm -rf "$folder"
  mkdir "$folder"
  (cd "$folder" && timeout 5 weston-screenshooter) || e2e_fail "weston-screenshooter failed"
  shot=$(find "$folder" -name '*.png' | head -n 1)
  [[ -n "$shot" ]] || e2e_fail "weston-screenshooter saved no picture"
  mv "$shot" "$1"
}

# The colour of pixel X,Y of FILE as RRGGBB.
pixel() { convert "$1" -alpha off -format "%[hex:p{$2,$3}]" info: | tr 'A-F' 'a-f' | cut -c1-6; }

# --- The session ---

wayland_require_tools
[[ -x "$app" ]] || e2e_fail "build tarvosk first ($build_dir/bin)"
e2e_init
E2E_TIMEOUT=${E2E_WAYLAND_TIMEOUT:-10}

scratch=$E2E_WORK/skins
cp -r "$build_dir/bin/skins" "$scratch"
memory=$E2E_WORK/memory.bin

# Weston's socket and the single-instance socket live in a private runtime folder; settings and
# caches stay in the scratch folder. Nothing reaches an X server or the user's session bus.
export XDG_RUNTIME_DIR=$E2E_WORK/runtime XDG_CONFIG_HOME=$E2E_WORK/config XDG_CACHE_HOME=$E2E_WORK/cache
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY DBUS_SESSION_BUS_ADDRESS
start_weston
export QT_QPA_PLATFORM=wayland QT_LOGGING_RULES="tarvosk.window.debug=true"
instance_socket=$XDG_RUNTIME_DIR/K57Q_VOrozoApp-$(id -u)

options=(--skins "$scratch" --simulate --dump-memory "$memory")
e2e_start_app "$app" "${options[@]}" >/dev/null
app_pid=${e2e_pids[-1]}
if ! e2e_wait_until main_window "$app_pid" >/dev/null; then
  cat "$E2E_WORK/app.log" >&2
  grep -q 'platform plugin "wayland"' "$E2E_WORK/app.log" &&
    e2e_fail "Qt has no wayland platform here (qt6-wayland; scripts/setup-deps installs it)"
  e2e_fail "no window titled '$title' of process $app_pid in Weston's scene graph"
fi

# 1. One undecorated 860x600 toplevel (client-side decorations would make it larger).
read -r x1 y1 x2 y2 < <(main_window "$app_pid")
((x2 - x1 == width && y2 - y1 == height)) ||
  e2e_fail "the window is $((x2 - x1))x$((y2 - y1)) in the compositor, not ${width}x${height}"
e2e_log "main window at $x1,$y1 (pid $app_pid)"

# The part of the window that windows above it (the virtual mouse panel, placed where Weston
# chose) cover, in window coordinates: "X1 Y1 X2 Y2" per window, clipped to the window.
covers=()
while read -r pid ox1 oy1 ox2 oy2 name; do
  [[ $pid == "$app_pid" && $name == "$title" ]] && break
  cx1=$((ox1 > x1 ? ox1 : x1)) cy1=$((oy1 > y1 ? oy1 : y1))
  cx2=$((ox2 < x2 ? ox2 : x2)) cy2=$((oy2 < y2 ? oy2 : y2))
  ((cx1 < cx2 && cy1 < cy2)) && covers+=("$((cx1 - x1)) $((cy1 - y1)) $((cx2 - x1)) $((cy2 - y1))")
done < <(toplevels)
covered_by() {
  local px=$1 py=$2 c cx1 cy1 cx2 cy2
  for c in "${covers[@]}"; do
    read -r cx1 cy1 cx2 cy2 <<<"$c"
    ((px >= cx1 && px < cx2 && py >= cy1 && py < cy2)) && return 0
  done
  return 1
}

# The picture once the window has been painted: two shots in a row agree, and the window's
# area is not just the desktop.
shot=$E2E_SCREENSHOTS/wayland_main.png
full=$E2E_WORK/output.png
previous=""
deadline=$((SECONDS + E2E_TIMEOUT))
while :; do
  screenshot "$full"
  convert "$full" -crop "${width}x${height}+${x1}+${y1}" +repage "$shot"
  signature=$(identify -format '%#' "$shot")
  [[ "$signature" == "$previous" && $(identify -format '%k' "$shot") -gt 1 ]] && break
  previous=$signature
  ((SECONDS < deadline)) || e2e_fail "the window's area did not settle on a painted picture"
  sleep 0.2
done
[[ $(e2e_image_size "$shot") == "${width}x${height}" ]] || e2e_fail "wayland_main.png is $(e2e_image_size "$shot")"

# Where nothing covers it, the window is painted: hardly any desktop shows through (only the
# rounded corners), and the page has many colours.
draw=()
uncovered=$((width * height))
for c in "${covers[@]}"; do
  read -r cx1 cy1 cx2 cy2 <<<"$c"
  draw+=(-draw "rectangle $cx1,$cy1 $((cx2 - 1)),$((cy2 - 1))")
  uncovered=$((uncovered - (cx2 - cx1) * (cy2 - cy1)))  # the panel is one rectangle
done
((uncovered >= width * height / 4)) || e2e_fail "other windows cover most of the main window: ${covers[*]}"
painted=$(convert "$shot" -alpha off -fill "#$background" "${draw[@]}" \
  \( +clone -fill "#$background" -colorize 100 \) -compose difference -composite \
  -separate -evaluate-sequence max -threshold 0 -format '%[fx:round(mean*w*h)]' info:)
colours=$(convert "$shot" -alpha off -fill "#$background" "${draw[@]}" -format '%k' info:)
e2e_log "painted: $painted of $uncovered uncovered pixels, $colours colours"
((painted * 100 >= uncovered * 95)) || e2e_fail "only $painted of the $uncovered uncovered pixels of the window are painted"
((colours >= 64)) || e2e_fail "the window shows only $colours colours: its page is not painted"

# The shape: the desktop shows through the window's corners (translucent, masked, no frame),
# and the middle of the top edge is the window's own.
corners=0
for corner in "0 0" "$((width - 1)) 0" "0 $((height - 1))" "$((width - 1)) $((height - 1))"; do
  read -r cx cy <<<"$corner"
  covered_by "$cx" "$cy" && continue
  colour=$(pixel "$shot" "$cx" "$cy")
  [[ $colour == "$background" ]] || e2e_fail "corner $cx,$cy of the window is #$colour, not the desktop's #$background"
  corners=$((corners + 1))
done
((corners > 0)) || e2e_fail "every corner of the window is covered"
if ! covered_by $((width / 2)) 2; then
  [[ $(pixel "$shot" $((width / 2)) 2) != "$background" ]] || e2e_fail "the top edge of the window is see-through"
fi
e2e_log "screenshot $shot ($corners corners checked)"

# 2. A second start steps aside at once; the first one shows its window (already shown here).
log_has "the window was" && e2e_fail "show and restore ran before any second start"
started=$EPOCHREALTIME
set +e
timeout 10 "$app" "${options[@]}" >"$E2E_WORK/second.log" 2>&1
second_status=$?
set -e
took_ms=$(((10#${EPOCHREALTIME//[.,]/} - 10#${started//[.,]/}) / 1000))
((second_status == 0)) || e2e_fail "the second start ended with status $second_status: $(cat "$E2E_WORK/second.log")"
((took_ms <= 5000)) || e2e_fail "the second start took $took_ms ms to end"
e2e_wait_until log_has "show and restore; the window was shown" ||
  e2e_fail "the first instance did not run show and restore after a second start: $(tail -n 3 "$E2E_WORK/app.log")"
kill -0 "$app_pid" 2>/dev/null || e2e_fail "the first instance ended after a second start"
[[ $(toplevels | awk -v t="$title" '$6 == t' | wc -l) == 1 ]] ||
  e2e_fail "more than one window titled $title after a second start: $(toplevels)"
[[ $(main_window "$app_pid") == "$x1 $y1 $x2 $y2" ]] || e2e_fail "the window moved or went after a second start"
e2e_log "second start ended in $took_ms ms; the first instance showed its window"

# 3. SIGTERM: the orderly way out.
[[ -S "$instance_socket" ]] || e2e_fail "no single-instance socket at $instance_socket"
kill -TERM "$app_pid"
e2e_wait_until process_gone "$app_pid" || e2e_fail "the program did not end after SIGTERM"
set +e
wait "$app_pid"
app_status=$?
set -e
((app_status == 0)) || e2e_fail "the program ended with status $app_status after SIGTERM: $(tail -n 5 "$E2E_WORK/app.log")"
[[ -f "$memory" ]] || e2e_fail "no memory dump at $memory: the program did not leave the orderly way"
[[ $(stat -c %s "$memory") == 65536 ]] || e2e_fail "the memory dump has $(stat -c %s "$memory") bytes, not 65536"
[[ ! -e "$instance_socket" ]] || e2e_fail "the single-instance socket is still there after SIGTERM"
toplevels | awk -v pid="$app_pid" '$1 == pid { found = 1 } END { exit !found }' &&
  e2e_fail "the program's windows are still in the compositor after it ended"

e2e_log "passed in ${SECONDS} s; screenshot in $shot"
