# Fetching Debian's source packages, for scripts that build a library from its Debian source.
# Sourced, not run:
#
#   . scripts/debian-source.sh
#   debian_source_fetch NAME DIR    unpacks the source package NAME into DIR (once); DIR/tree is
#                                   its unpacked tree
#
# The caller may define debian_source_unavailable WHAT to say which package could not be had
# (the default says so and exits with code 3), and set debian_source_who to the name its
# messages start with (the default: the script's file name).

debian_source_who=${debian_source_who:-$(basename "$0")}

debian_source_as_root() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

if ! declare -F debian_source_unavailable >/dev/null; then
  debian_source_unavailable() {
    echo "$debian_source_who: cannot install $*" >&2
    exit 3
  }
fi

# Adds deb-src entries mirroring the binary ones, once, unless some are there already.
debian_source_enable() {
  local list=/etc/apt/sources.list.d/sitework-deb-src.sources
  [ -e "$list" ] && return 0
  if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
    /etc/apt/sources.list.d/*.list; then
    return 0
  fi
  local tmp f
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && sed -e 's/^Types:.*$/Types: deb-src/' "$f" >>"$tmp" && echo >>"$tmp"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    # One-line entries become a deb822 stanza each.
    sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) \([^ ]*\) \(.*\)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p' \
      "$f" >>"$tmp"
  done
  if [ ! -s "$tmp" ]; then
    rm -f "$tmp"
    echo "$debian_source_who: no apt sources to mirror as source entries" >&2
    return 1
  fi
  debian_source_as_root install -m 0644 "$tmp" "$list"
  rm -f "$tmp"
  debian_source_as_root apt-get update -qq || debian_source_unavailable "the source package lists"
}

debian_source_fetch() {
  local name=$1 dir=$2
  [ -e "$dir/.unpacked" ] && return 0
  command -v dpkg-source >/dev/null || {
    debian_source_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
      --no-install-recommends dpkg-dev || debian_source_unavailable "the Debian package dpkg-dev"
  }
  debian_source_enable
  rm -rf "$dir" && mkdir -p "$dir"
  # A mirror may lack the newest version's files (a security update); try the older ones apt lists.
  local version fetched=0
  for version in "" $(apt-cache showsrc "$name" | sed -n 's/^Version: //p' | sort -ruV); do
    rm -rf "${dir:?}"/* && (cd "$dir" && apt-get source -qq "$name${version:+=$version}" >/dev/null 2>&1) &&
      {
        fetched=1
        break
      }
  done
  [ "$fetched" = 1 ] || debian_source_unavailable "Debian's source package $name"
  local tree
  tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$tree" ] || {
    echo "$debian_source_who: apt-get source $name unpacked nothing" >&2
    exit 1
  }
  ln -sfn "$(basename "$tree")" "$dir/tree"
  touch "$dir/.unpacked"
}
