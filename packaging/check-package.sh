#!/usr/bin/env bash
# check-package.sh <folder> <version> <path>...: the package velmora_<version>_*.deb in <folder>
# installs each <path> under /usr. Exits 77 (a skipped test) when no such package was built.
set -euo pipefail
folder=$1 version=$2
shift 2

shopt -s nullglob
debs=("$folder"/velmora_"$version"_*.deb)
if ((${#debs[@]} == 0)); then
  echo "No velmora_${version}_*.deb in $folder: scripts/package.sh builds one."
  exit 77
fi
deb=${debs[0]}

# dpkg-deb -c lists "./usr/bin/velmora" and the like in its last column.
listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
missing=0
for path in "$@"; do
  if ! grep -qxF "./usr/$path" <<<"$listing"; then
    echo "missing from $deb: /usr/$path"
    missing=1
  fi
done
echo "$deb:"
dpkg-deb -f "$deb" Package Version Architecture Installed-Size Depends Recommends
exit $missing
