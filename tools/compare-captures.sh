#!/usr/bin/env bash
# Compares two folders of captures (tools/capture-windows.sh) picture by picture:
#
#   tools/compare-captures.sh BEFORE_DIR AFTER_DIR [DIFF_DIR]
#
# For each PNG of BEFORE_DIR it prints the sizes before and after and the number of pixels that
# differ (ImageMagick's `compare -metric AE`, exact: no fuzz), and writes a difference picture
# DIFF_DIR/<name>-diff.png (default: AFTER_DIR/diff) for each that differs: the after picture
# faded, its differing pixels red.
#
# Two pictures of the same width but different heights are compared as one with rows inserted:
# the rows that match from the top and from the bottom are counted, and when together they cover
# the shorter picture, the taller one is the shorter with a band of rows inserted; the line
# names the band and the differing pixels of the part above it and of the part below it (both 0
# when the band is the only change). Otherwise the part above the first differing row and the
# rest, aligned at the bottom, are compared and both difference pictures written.
#
# When both folders have places.txt, a window that stood elsewhere on the screen says so.
#
# A picture named in BEFORE_DIR/not-comparable.txt (name, a tab, the reason; the About box with
# its random rain) is compared and listed too, but its difference is not counted.
#
# Exit status: 0 when every picture matches or differs only by an inserted band, 1 otherwise,
# 2 when a picture is missing after.
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 BEFORE_DIR AFTER_DIR [DIFF_DIR]" >&2
  exit 2
fi
before=$1
after=$2
diffs=${3:-$after/diff}
mkdir -p "$diffs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

size_of() { identify -format '%wx%h' "$1"; }

# The number of differing pixels of two pictures of one size; a difference picture into $3
# when there are any.
differing() {
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  if [ "$count" != 0 ] && [ -n "${3:-}" ]; then
    compare -metric AE -highlight-color red -lowlight-color 'rgba(255,255,255,0.75)' \
      "$1" "$2" "$3" 2>/dev/null || true
  fi
  echo "$count"
}

# The rows of two pictures of one width that match from the top and from the bottom: prints
# "TOP BOTTOM".
matching_rows() {
  python3 - "$1" "$2" <<'PY'
import subprocess, sys

def rows(path):
    w, h = map(int, subprocess.run(["identify", "-format", "%w %h", path], check=True,
                                   capture_output=True, text=True).stdout.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                         capture_output=True).stdout
    return [raw[y * w * 4:(y + 1) * w * 4] for y in range(h)]

a, b = rows(sys.argv[1]), rows(sys.argv[2])
n = min(len(a), len(b))
top = 0
while top < n and a[top] == b[top]:
    top += 1
bottom = 0
while bottom < n and a[-1 - bottom] == b[-1 - bottom]:
    bottom += 1
print(top, bottom)
PY
}

# Pictures that cannot match (capture-windows.sh lists them with the reason).
declare -A skip
if [ -f "$before/not-comparable.txt" ]; then
  while IFS=$'\t' read -r file reason; do skip[$file]=$reason; done <"$before/not-comparable.txt"
fi

# Where each window was on the screen (places.txt of capture-windows.sh: name, a tab, WxH+X+Y).
declare -A place_before place_after
read_places() {
  local -n places=$1
  [ -f "$2/places.txt" ] || return 0
  # shellcheck disable=SC2034  # places names the caller's array
  while IFS=$'\t' read -r file geometry; do places[$file]=$geometry; done <"$2/places.txt"
}
read_places place_before "$before"
read_places place_after "$after"
# " (moved from +X+Y to +X+Y)" when the window stood elsewhere after.
moved() {
  local b=${place_before[$1]:-} a=${place_after[$1]:-}
  if [ -n "$b" ] && [ -n "$a" ] && [ "+${b#*+}" != "+${a#*+}" ]; then
    printf ' (moved from +%s to +%s)' "${b#*+}" "${a#*+}"
  fi
  return 0
}

status=0
printf '%-33s %-10s %-10s %10s  %s\n' picture before after differing note
for b in "$before"/*.png; do
  name=$(basename "$b" .png)
  a="$after/$name.png"
  if [ ! -f "$a" ]; then
    printf '%-33s %-10s %-10s %10s  %s\n' "$name.png" "$(size_of "$b")" - - "missing after"
    status=2
    continue
  fi
  sb=$(size_of "$b")
  sa=$(size_of "$a")
  if [ "$sb" = "$sa" ]; then
    count=$(differing "$b" "$a" "$diffs/$name-diff.png")
    note=""
    if [ "$count" != 0 ]; then
      if [ -n "${skip[$name.png]:-}" ]; then
        note="not comparable: ${skip[$name.png]}"
      else
        note="difference: $diffs/$name-diff.png"
        [ "$status" -eq 0 ] && status=1
      fi
    fi
    printf '%-33s %-10s %-10s %10s  %s\n' "$name.png" "$sb" "$sa" "$count" \
      "$note$(moved "$name.png")"
    continue
  fi
  wb=${sb%x*} hb=${sb#*x} wa=${sa%x*} ha=${sa#*x}
  if [ "$wb" != "$wa" ]; then
    printf '%-33s %-10s %-10s %10s  %s\n' "$name.png" "$sb" "$sa" - "sizes differ"
    [ "$status" -eq 0 ] && status=1
    continue
  fi
  # Same width: the shorter picture and the taller one with rows inserted.
  if [ "$ha" -gt "$hb" ]; then
    short=$b tall=$a hs=$hb ht=$ha who=after
  else
    short=$a tall=$b hs=$ha ht=$hb who=before
  fi
  read -r top bottom <<<"$(matching_rows "$short" "$tall")"
  band=$((ht - hs))
  split=$top
  convert "$short" -crop "${wb}x${split}+0+0" +repage "$scratch/short-top.png"
  convert "$tall" -crop "${wb}x${split}+0+0" +repage "$scratch/tall-top.png"
  convert "$short" -crop "${wb}x$((hs - split))+0+${split}" +repage "$scratch/short-rest.png"
  convert "$tall" -crop "${wb}x$((hs - split))+0+$((split + band))" +repage "$scratch/tall-rest.png"
  if [ "$split" -gt 0 ]; then
    above=$(differing "$scratch/short-top.png" "$scratch/tall-top.png" \
      "$diffs/$name-above-diff.png")
  else
    above=0
  fi
  if [ "$split" -lt "$hs" ]; then
    below=$(differing "$scratch/short-rest.png" "$scratch/tall-rest.png" \
      "$diffs/$name-below-diff.png")
  else
    below=0
  fi
  if [ $((top + bottom)) -ge "$hs" ]; then
    # Rows that repeat at the band's edges let it start anywhere from the first row that the
    # bottom part no longer matches to the last row that the top part still matches.
    where="y=$split"
    [ $((hs - bottom)) -lt "$split" ] && where="y=$((hs - bottom))..$split (rows repeat there)"
    printf '%-33s %-10s %-10s %10s  %s\n' "$name.png" "$sb" "$sa" "$above+$below" \
      "$band rows inserted $who at $where; the $split rows above: $above differing, the \
$((hs - split)) below: $below$(moved "$name.png")"
  else
    printf '%-33s %-10s %-10s %10s  %s\n' "$name.png" "$sb" "$sa" "$above+$below" \
      "not only rows inserted: the $top rows above match, the rest shifted by $band differ \
(differences: $diffs/$name-below-diff.png)"
    [ "$status" -eq 0 ] && status=1
  fi
done
exit "$status"
