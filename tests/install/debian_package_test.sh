#!/usr/bin/env bash
# The Debian package: built from the build tree, it holds the programs, the data, the desktop
# entry with its icons, the album file types with theirs, the manual pages, the copyright and the
# changelog, and lintian finds neither an error nor a warning in it.
# Usage: debian_package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log") ||
  { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/xiangce_*.deb)"
contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/xiangce ./usr/bin/xiangce-cli ./usr/share/applications/xiangce.desktop \
         ./usr/share/icons/hicolor/scalable/apps/xiangce.svg ./usr/share/icons/hicolor/16x16/apps/xiangce.png \
         ./usr/share/icons/hicolor/48x48/apps/xiangce.png ./usr/share/icons/hicolor/512x512/apps/xiangce.png \
         ./usr/share/man/man1/xiangce.1.gz ./usr/share/man/man1/xiangce-cli.1.gz \
         ./usr/share/doc/xiangce/copyright ./usr/share/doc/xiangce/changelog.gz \
         ./usr/share/xiangce/smxcwjj/wj_0_or_1/wj_1.rar ./usr/share/mime/packages/xiangce.xml \
         ./usr/share/icons/hicolor/48x48/mimetypes/application-x-xiangce-album-package.png; do
  grep -qxF "$f" <<<"$contents" || { echo "not in the package: $f"; exit 1; }
done
dpkg-deb -f "$deb" Maintainer | grep -vq localhost || { echo "maintainer address on localhost"; exit 1; }
report="$(lintian --tag-display-limit 0 "$deb" 2>/dev/null || true)"
if grep -E '^[EW]: ' <<<"$report"; then
  echo "lintian reports the errors and warnings above"
  exit 1
fi
echo "package $(basename "$deb"): lintian finds no error or warning"
