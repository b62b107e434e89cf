#!/usr/bin/env bash
# The tree's own rules, before any test: every include points down the links (as the build's
# layer graph says), every folder belongs to a library, every moc'd header's source compiles its
# moc output, every QML text item reads outside text as plain text, every C++ file is formatted
# as .clang-format says, and, given a build folder, every QML module lints clean.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 tools/layers/check_layers.py . "${1:-build}/layers.json"
python3 tools/build/moc_includes.py .
python3 tools/qml/plain_text_check.py .
format=${CLANG_FORMAT:-clang-format-16}
mapfile -t sources < <(git ls-files -co --exclude-standard '*.cpp' '*.h' | grep -v -E '^build' |
  while read -r f; do [ -f "$f" ] && echo "$f"; done)
if ! "$format" --dry-run --Werror "${sources[@]}" 2>/tmp/tarnwick-format.log; then
  head -40 /tmp/tarnwick-format.log
  echo "format: the files above differ from .clang-format (run: $format -i FILE)"
  exit 1
fi
echo "format: ${#sources[@]} files as .clang-format says"

# qmllint over every QML module with the build's generated types. It reads a copy of the
# build's module folders whose qmldir also names the modules each one's C++ types
# build on (QtQuick and the modules below), so their bases resolve. The build keeps the plain
# qmldir: 6.4's qmlcachegen crashes on some files once it resolves those. What 6.4's qmllint
# cannot check is set in the .qmllint.ini files beside the QML.
if [ -n "${1:-}" ]; then
  build=$(cd "$1" && pwd)
  imports=$build/qmllint-imports
  rm -rf "$imports" && mkdir -p "$imports" && cp -r "$build/app/qml/Tarnwick" "$imports/"
  sed -i 's/^prefer /depends QtQuick\nprefer /' "$imports/Tarnwick/Ui/qmldir"
  sed -i 's/^prefer /depends QtQuick\ndepends Tarnwick.Ui\nprefer /' "$imports/Tarnwick/ViewKit/qmldir"
  sed -i 's/^prefer /depends QtQuick\ndepends Tarnwick.Ui\ndepends Tarnwick.ViewKit\nprefer /' \
    "$imports/Tarnwick/Shell/qmldir"
  # The view modules, one a feature folder, build on the shell and on the shared views.
  for dir in "$imports"/Tarnwick/Views/*/; do
    deps='depends QtQuick\ndepends Tarnwick.Ui\ndepends Tarnwick.ViewKit\ndepends Tarnwick.Shell\n'
    [ "$(basename "$dir")" = Shared ] || deps+='depends Tarnwick.Views.Shared\n'
    sed -i "s/^prefer /${deps}prefer /" "$dir/qmldir"
  done
  # The names 6.4's type registrar leaves unresolved, completed from the same build's metatypes.
  python3 tools/qml/complete_qmltypes.py "$imports" "$build"/app/meta_types/qt6tw_*_metatypes.json
  qml=$(/usr/lib/qt6/bin/qtpaths6 --query QT_INSTALL_QML)
  # Modules held clean: a warning in one of them fails. The others are linted and counted until
  # their last warnings are mended, then join this list.
  # Every view module (Views.Home, ...) is held too.
  held="Ui ViewKit Shell"
  failed=0
  lint() {  # module name (Ui, Views.Home), its library, then its files relative to app/
    local module=$1 target=$2 resources=() log
    shift 2
    log=/tmp/tarnwick-qmllint-$module.log
    for q in "$build/app/.rcc/qmake_Tarnwick_${module//./_}.qrc" "$build"/app/.rcc/"$target"_raw_qml_*.qrc; do
      [ -f "$q" ] && resources+=(--resource "$q")
    done
    if (cd app && /usr/lib/qt6/bin/qmllint --bare -I "$imports" -I "$qml" "${resources[@]}" "$@") \
        >"$log" 2>&1; then
      echo "qmllint: Tarnwick.$module lints clean"
    elif [[ " $held " == *" $module "* || $module == Views.* ]]; then
      grep -A2 "^Warning" "$log" | head -60
      echo "qmllint: Tarnwick.$module has the warnings above"
      failed=1
    else
      echo "qmllint: Tarnwick.$module has $(grep -c '^Warning' "$log") warnings still (see $log)"
    fi
  }
  lint Ui tw_ui $(cd app && ls ui/qml/*.qml)
  lint ViewKit tw_viewkit $(cd app && ls viewkit/qml/*.qml)
  lint Shell tw_shell $(cd app && ls shell/qml/*.qml)
  for dir in app/views/*/qml; do
    feature=$(basename "$(dirname "$dir")")
    name=$(echo "$feature" | sed -E 's/(^|_)([a-z])/\U\2/g')
    lint "Views.$name" "tw_views_$feature" $(cd app && ls "views/$feature"/qml/*.qml)
  done
  [ "$failed" = 0 ] || exit 1
fi
