#!/usr/bin/env bash
# Only the album document changes the album: outside it, windows, the command line, the render and
# the program's start hold the album through const references. A writable reference or pointer
# there is a change that bypasses the document (no undo step, no unsaved mark, no signal).
# Allowed: the parameter of a change's own edit (a lambda handed to AlbumDocument::change) and
# the type of such an edit.
set -euo pipefail
root="${1:?usage: album_writers_test.sh SOURCE_DIR}"
cd "$root"
found=$(grep -rnE --include='*.h' --include='*.cpp' '(^|[^[:alnum:]_])AlbumModel[[:space:]]*[&*]' ui cli render app \
    | grep -vE 'const[[:space:]]+AlbumModel[[:space:]]*[&*]' \
    | grep -vE '\]\([[:space:]]*AlbumModel[[:space:]]*&[[:space:]]*[[:alnum:]_]*[[:space:]]*[,)]' \
    | grep -vE 'std::function<[^>]*\(AlbumModel&\)>' || true)
if [ -n "$found" ]; then
    echo "The album is changed outside the album document here:"
    echo "$found"
    exit 1
fi
echo "Only the album document writes the album."
