#!/usr/bin/env bash
# Runs qmllint over every QML file of qml/ and tests/qml/ against the modules the build made
# (<build-dir>/qml: Velmora and VelmoraTest, with their qmldir and qmltypes) and fails on any
# warning. Usage: scripts/check-qml.sh [build-dir [qmllint [Qt's QML directory]]].
#
# Qt 6.4's qmllint has gaps that later versions close; the README says how each is handled:
# its builtins lack the 64-bit integers that Q_PROPERTY(qint64) names, so a copy of them with
# qlonglong added comes first on the import path.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=$(realpath "${1:-build}")
qmllint=${2:-/usr/lib/qt6/bin/qmllint}
qt_qml_dir=${3:-/usr/lib/x86_64-linux-gnu/qt6/qml}

if [[ ! -f "$build_dir/qml/Velmora/qmldir" ]]; then
  echo "qmllint: no module in $build_dir/qml; build first" >&2
  exit 1
fi

builtins="$build_dir/qmllint-builtins"
mkdir -p "$builtins"
cp "$qt_qml_dir/jsroot.qmltypes" "$builtins/"
# The builtins with a closing component for qlonglong, as Qt 6.5 has it.
sed '$d' "$qt_qml_dir/builtins.qmltypes" > "$builtins/builtins.qmltypes"
cat >> "$builtins/builtins.qmltypes" <<'QMLTYPES'
    Component {
        name: "qlonglong"
        extension: "Number"
        accessSemantics: "value"
    }
}
QMLTYPES

# Tracked and new files alike, as they are on disk.
mapfile -t files < <(git ls-files -co --exclude-standard -- 'qml/*.qml' 'tests/qml/*.qml' | sort -u |
  while read -r f; do [[ -f "$f" ]] && echo "$f"; done)

if "$qmllint" --bare -I "$builtins" -I "$build_dir/qml" -I "$qt_qml_dir" "${files[@]}"; then
  echo "qmllint: ${#files[@]} files without a warning"
else
  echo "qmllint: the warnings above fail the check" >&2
  exit 1
fi
