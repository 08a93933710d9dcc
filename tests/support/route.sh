# Reads a level's touch route (tests/routes/README.md) for the window's route runner: sourced,
# not run. The page's runner reads the same files (web/tests/route.mjs) by the same rules.
#
# read_route FILE UI_POINT checks the whole file first, so a mistake is reported with its line
# before the game starts, and fills four arrays, one entry a command:
#   route_verb  tap hold drag slide stick tapat wait until step shot
#   route_args  the numbers the command plays, the controls' points resolved (window pixels of
#               the 1280 x 720 reference screen):
#                 tap/tapat X Y; hold X Y SECONDS; drag/slide X Y X2 Y2 SECONDS;
#                 stick X Y DX DY SECONDS; wait SECONDS; until SECONDS
#   route_text  the step's label, the awaited log line, the screenshot's name
#   route_line  the command's line in FILE
# ui_point_of PATH[@F] prints the point of one more control the same way.

route_seconds='^[0-9]+(\.[0-9]+)?$'
route_pixels='^-?[0-9]+$'
route_control='^/[^@[:space:]]+(@[0-9]*\.?[0-9]+)?$'

ui_point_of() { "$route_ui_point" "$@"; }

# Says what is wrong on LINE of the route file and fails.
route_error() {
  echo "$route_file:$1: $2" >&2
  return 1
}

read_route() {
  route_file=$1
  route_ui_point=$2
  route_verb=() route_args=() route_text=() route_line=()
  [ -r "$route_file" ] || { echo "route: cannot read $route_file" >&2; return 1; }
  local -a controls=() words=()
  local line number=0 verb args text n
  # Control tokens are collected and resolved by one call of UI_POINT; an entry's args hold
  # "@K" for the K-th control until then.
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    line=${line%$'\r'}
    [[ $line =~ ^[[:space:]]*(#.*)?$ ]] && continue
    read -r -a words <<<"$line"
    verb=${words[0]}
    n=${#words[@]}
    text="" args=""
    case $verb in
      step)
        [[ $line =~ ^[[:space:]]*step[[:space:]]+(.*[^[:space:]])[[:space:]]*$ ]] ||
          { route_error "$number" "step needs its label"; return 1; }
        text=${BASH_REMATCH[1]} ;;
      tap)
        [ "$n" -eq 2 ] && [[ ${words[1]} =~ $route_control ]] ||
          { route_error "$number" "expected: tap PATH[@F]"; return 1; }
        controls+=("${words[1]}")
        args="@$((${#controls[@]} - 1))" ;;
      hold)
        [ "$n" -eq 3 ] && [[ ${words[1]} =~ $route_control ]] && [[ ${words[2]} =~ $route_seconds ]] ||
          { route_error "$number" "expected: hold PATH[@F] SECONDS"; return 1; }
        controls+=("${words[1]}")
        args="@$((${#controls[@]} - 1)) ${words[2]}" ;;
      drag)
        [ "$n" -eq 4 ] && [[ ${words[1]} =~ $route_control ]] &&
          [[ ${words[2]} =~ ^[0-9]*\.?[0-9]+$ ]] && [[ ${words[3]} =~ $route_seconds ]] ||
          { route_error "$number" "expected: drag PATH[@F] F2 SECONDS"; return 1; }
        controls+=("${words[1]}" "${words[1]%@*}@${words[2]}")
        args="@$((${#controls[@]} - 2)) @$((${#controls[@]} - 1)) ${words[3]}" ;;
      slide)
        [ "$n" -eq 4 ] && [[ ${words[1]} =~ $route_control ]] && [[ ${words[2]} =~ $route_control ]] &&
          [[ ${words[3]} =~ $route_seconds ]] ||
          { route_error "$number" "expected: slide PATH[@F] PATH2[@F] SECONDS"; return 1; }
        controls+=("${words[1]}" "${words[2]}")
        args="@$((${#controls[@]} - 2)) @$((${#controls[@]} - 1)) ${words[3]}" ;;
      stick)
        [ "$n" -eq 5 ] && [[ ${words[1]} =~ ^/[^@[:space:]]+$ ]] && [[ ${words[2]} =~ $route_pixels ]] &&
          [[ ${words[3]} =~ $route_pixels ]] && [[ ${words[4]} =~ $route_seconds ]] ||
          { route_error "$number" "expected: stick PATH DX DY SECONDS (DX DY whole pixels)"; return 1; }
        controls+=("${words[1]}")
        args="@$((${#controls[@]} - 1)) ${words[2]} ${words[3]} ${words[4]}" ;;
      tapat)
        [ "$n" -eq 3 ] && [[ ${words[1]} =~ ^[0-9]+$ ]] && [[ ${words[2]} =~ ^[0-9]+$ ]] &&
          [ "$((10#${words[1]}))" -lt 1280 ] && [ "$((10#${words[2]}))" -lt 720 ] ||
          { route_error "$number" "expected: tapat X Y (whole pixels of the 1280 x 720 screen)"; return 1; }
        args="$((10#${words[1]})) $((10#${words[2]}))" ;;
      wait)
        [ "$n" -eq 2 ] && [[ ${words[1]} =~ $route_seconds ]] ||
          { route_error "$number" "expected: wait SECONDS"; return 1; }
        args=${words[1]} ;;
      until)
        [[ $line =~ ^[[:space:]]*until[[:space:]]+\"([^\"]+)\"[[:space:]]+([0-9]+(\.[0-9]+)?)[[:space:]]*$ ]] ||
          { route_error "$number" "expected: until \"LINE\" SECONDS"; return 1; }
        text=${BASH_REMATCH[1]}
        args=${BASH_REMATCH[2]} ;;
      shot)
        [ "$n" -eq 2 ] && [[ ${words[1]} =~ ^[A-Za-z0-9_-]+$ ]] ||
          { route_error "$number" "expected: shot NAME (letters, digits, - and _)"; return 1; }
        text=${words[1]} ;;
      *)
        route_error "$number" "unknown command \"$verb\""
        return 1 ;;
    esac
    route_verb+=("$verb")
    route_args+=("$args")
    route_text+=("$text")
    route_line+=("$number")
  done <"$route_file"
  n=${#route_verb[@]}
  if [ "$n" -eq 0 ] || [ "${route_verb[$((n - 1))]}" != until ] ||
    [ "${route_text[$((n - 1))]}" != "Level Complete Fun" ]; then
    route_error "$number" "a route ends with: until \"Level Complete Fun\" SECONDS"
    return 1
  fi
  # The controls' points, one line each, in the order named.
  local -a points=()
  if [ ${#controls[@]} -gt 0 ]; then
    mapfile -t points < <(ui_point_of "${controls[@]}") || true
    [ ${#points[@]} -eq ${#controls[@]} ] || {
      echo "$route_file: a control it names is not in the gameplay scene" >&2
      return 1
    }
  fi
  local i word resolved
  for ((i = 0; i < n; ++i)); do
    resolved=""
    for word in ${route_args[$i]}; do
      [[ $word == @* ]] && word=${points[${word#@}]}
      resolved+="${resolved:+ }$word"
    done
    route_args[$i]=$resolved
  done
}
