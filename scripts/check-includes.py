#!/usr/bin/env python3
"""Fails when a file under src/ includes a folder that comes after its own in the layering
base → constants → storage → catalogue → {bookmarks, sync} → provider → shell → components → page.
Files directly under src/ (the start and main) may include everything."""
import pathlib
import re
import sys

ORDER = ["base", "constants", "storage", "catalogue", "bookmarks|sync", "provider", "shell", "components", "page"]
RANK = {name: rank for rank, names in enumerate(ORDER) for name in names.split("|")}
INCLUDE = re.compile(r'\s*#\s*include\s+"([a-z_]+)/')

src = pathlib.Path(__file__).resolve().parent.parent / "src"
wrong = []
for path in sorted(src.glob("*/*")):
    folder = path.parent.name
    if folder not in RANK or path.suffix not in {".h", ".cpp", ".in"}:
        continue
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        target = match.group(1)
        if target not in RANK:
            wrong.append(f"{path.relative_to(src.parent)}:{number}: unknown folder {target}/")
        elif target != folder and RANK[target] >= RANK[folder]:
            wrong.append(f"{path.relative_to(src.parent)}:{number}: {folder}/ must not include {target}/")

for line in wrong:
    print(line)
print(f"include order: {len(wrong)} wrong" if wrong else "include order: every include runs one way")
sys.exit(1 if wrong else 0)
