#!/usr/bin/env bash
# The installed program: installed into a temporary prefix, its tree made read-only, it lists its
# templates and makes a small album from there, and leaves the installed tree exactly as it was;
# the album file types are described for the desktop and recognised by its MIME database.
# Usage: installed_program_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/xiangce bin/xiangce-cli share/applications/xiangce.desktop share/icons/hicolor/256x256/apps/xiangce.png share/icons/hicolor/scalable/apps/xiangce.svg \
         share/xiangce/smxcwjj/wj_0_or_1/wj_1.rar share/xiangce/smxcwjj/pictures/start.jpg share/xiangce/smxcwjj/web/index.html; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# The album file types: their MIME description, their icons and the desktop entry that opens them.
for f in share/mime/packages/xiangce.xml share/icons/hicolor/scalable/mimetypes/application-x-xiangce-album.svg \
         share/icons/hicolor/48x48/mimetypes/application-x-xiangce-album.png \
         share/icons/hicolor/48x48/mimetypes/application-x-xiangce-album-package.png; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -q '^MimeType=.*application/x-xiangce-album;.*application/x-xiangce-album-package;' "$prefix/share/applications/xiangce.desktop" ||
  { echo "the desktop entry does not open album files and packages"; exit 1; }
if command -v update-mime-database >/dev/null; then
  mime="$work/mime-data"
  mkdir -p "$mime/mime/packages"
  cp "$prefix/share/mime/packages/xiangce.xml" "$mime/mime/packages/"
  update-mime-database "$mime/mime"
  for glob in 'application/x-xiangce-album:\*.xcalbum' 'application/x-xiangce-album-package:\*.xcpack'; do
    grep -q ":$glob\$" "$mime/mime/globs2" || { echo "the MIME database has no $glob"; exit 1; }
  done
  grep -qx 'application/x-xiangce-album-package application/zip' "$mime/mime/subclasses" ||
    { echo "an album package is not known as a ZIP file"; exit 1; }
  if command -v gio >/dev/null; then
    # Not empty: an empty file is taken for plain text whatever its name.
    echo '{"format": "xiangce-album"}' >"$work/旅行.xcalbum"
    printf 'PK\003\004' >"$work/旅行.xcpack"
    for kind in xcalbum:application/x-xiangce-album xcpack:application/x-xiangce-album-package; do
      type="$(XDG_DATA_HOME="$mime" XDG_DATA_DIRS="$mime:/usr/share" gio info -a standard::content-type "$work/旅行.${kind%%:*}" |
              sed -n 's/^ *standard::content-type: //p')"
      [ "$type" = "${kind#*:}" ] || { echo "a .${kind%%:*} file is taken for $type"; exit 1; }
    done
  fi
fi

chmod -R a-w "$prefix"
before="$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)"

export XDG_RUNTIME_DIR="$work/runtime"; mkdir -m 700 "$XDG_RUNTIME_DIR"
catalogue="$("$prefix/bin/xiangce-cli" templates)"
grep -Eq "^Catalogue \([1-9][0-9]*\)" <<<"$catalogue" || { echo "no templates listed"; exit 1; }
"$prefix/bin/xiangce-cli" make --photos "$prefix/share/xiangce/smxcwjj/samples/landscape_mountain_lake.jpg" \
  --music "$prefix/share/xiangce/yinyuegeci/甜蜜蜜.mp3" --kind AVI --size 320x176 --seed 1 -o "$work/out/album" 2>/dev/null
[ -s "$work/out/album.avi" ] || { echo "no album made"; exit 1; }
frames="$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$work/out/album.avi")"
[ "$frames" -gt 100 ] || { echo "album has $frames frames"; exit 1; }

after="$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)"
[ "$before" = "$after" ] || { echo "the installed tree changed:"; diff <(echo "$before") <(echo "$after") | head; exit 1; }
# Each run's working folder went with it.
[ -z "$(ls -A "$XDG_RUNTIME_DIR/xiangce" 2>/dev/null)" ] || { echo "working folders left: $(ls "$XDG_RUNTIME_DIR/xiangce")"; exit 1; }
echo "installed program: templates listed, album of $frames frames, installed tree unchanged"
