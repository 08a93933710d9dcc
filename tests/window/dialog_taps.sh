#!/usr/bin/env bash
# A tap on a dialog's button acts even when an advertisement opens around it, played with real
# X input (xdotool) on the harness's clock:
#   - Next pressed just before the completion panel's advertisement opens, let go under it;
#   - Next tapped in the frames the advertisement opens in, before the player could see it;
#   - "Main menu" tapped as the pause's advertisement opens;
#   - a tap on an advertisement that has been in front a while is the advertisement's, and the
#     dialog's button works once it has closed.
#
#   tests/window/dialog_taps.sh SITEWORK_PLAY
#
# Without a DISPLAY it starts its own Xvfb. Moments are counted in frames of game time
# (tests/support/window_driver.sh), so the taps land at the same frames on any machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/../../scripts/with-xvfb.sh" "$0" "$@"; fi
play=$1
# shellcheck source=../support/window_driver.sh
. "$here/../support/window_driver.sh"
begin_window_test window-dialog-taps

# Window points (the window is 1280 x 720) of the buttons.
pause_at="1210 70"
next_at="640 256"
menu_at="640 438"

# Level 1 after the main menu has started the advertising, with the level's own advertisement
# closed and the next one loaded.
cat >"$out/level1.setup" <<'EOF'
store PolicyAgreed 1
store level 1
store levelUnlock 1
boot
run 7
load GamePlay
run 7
EOF

# Lets the game run one frame at a time until it logs PATTERN once more than it had, for at
# most LIMIT frames.
step_until() {
  local pattern=$1 limit=$2 what=$3 before
  before=$(count "$pattern")
  for ((i = 0; i < limit; ++i)); do
    [ "$(count "$pattern")" -le "$before" ] || return 0
    advance 0.017
  done
  fail "$what: no \"$pattern\" within $limit frames"
}

run_case() {
  local name=$1
  rm -rf "$data"
  data=$(mktemp -d)
  start_game "$out/$name.log" "$play" --setup "$out/$name.setup" --data-dir "$data" --mute
  await_window "$name"
}

# --- Next pressed 10 frames before the advertisement, let go 10 frames after it opened.
{ cat "$out/level1.setup"; echo 'call /GameManager GameManager LevelComplete'; echo 'run 3.05'; } \
  >"$out/next-held.setup"
run_case next-held
advance 1.75
press $next_at
step_until "HandleAdOpened event received" 60 "next held: the advertisement opens"
advance 0.15
release
advance_until "level 2" 5 "next held: let go under the advertisement"
echo "ok   Next pressed before the advertisement and let go under it opens level 2"
stop_clock_game

# --- Next tapped in the frames the advertisement opens in.
cp "$out/next-held.setup" "$out/next-late.setup"
run_case next-late
advance 1.8
step_until "HandleAdOpened event received" 60 "next late: the advertisement opens"
import -window root "$out/next-late-ad.png"
tap $next_at
advance_until "level 2" 5 "next late: tapped as the advertisement opened"
echo "ok   Next tapped as the advertisement opens opens level 2"
stop_clock_game

# --- "Main menu" tapped as the pause's advertisement opens.
cp "$out/level1.setup" "$out/menu-quick.setup"
run_case menu-quick
before=$(count "HandleAdOpened event received")
tap $pause_at
advance 0.05
[ "$(count "HandleAdOpened event received")" -gt "$before" ] || fail "menu quick: the pause showed no advertisement"
tap $menu_at
advance_until "[0-9]+" 5 "menu quick: Main menu tapped as the advertisement opened"
echo "ok   Main menu tapped as the pause's advertisement opens reaches the main menu"
stop_clock_game

# --- A tap on an advertisement in front is its own; the button works once it has closed.
cp "$out/level1.setup" "$out/menu-after.setup"
run_case menu-after
menus=$(count "[0-9]+")
tap $pause_at
advance 1
tap $menu_at
advance 1.5
[ "$(count "[0-9]+")" -eq "$menus" ] || fail "menu after: a tap on the advertisement reached the pause panel"
logged "HandleAdClosed event received" || fail "menu after: the advertisement did not close"
import -window root "$out/menu-after-pause.png"
tap $menu_at
advance_until "[0-9]+" 5 "menu after: Main menu once the advertisement closed"
echo "ok   a tap on the advertisement is its own; Main menu acts once it has closed"
