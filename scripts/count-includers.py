#!/usr/bin/env python3
"""Counts the .cpp files under src/ that include a header, directly or through other headers.

    scripts/count-includers.py storage/sql.h           # prints the count
    scripts/count-includers.py storage/sql.h --list    # and the files, each with one include path

The header is named as the sources include it (relative to src/). Quoted includes are resolved
as the compiler does: beside the including file first, then from src/; angle-bracket includes
and generated headers (build_settings.h) are outside the graph. Conditional compilation is not
evaluated, so an include under #if counts as taken (src/ has none that matter here)."""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)

root = pathlib.Path(__file__).resolve().parent.parent
src = root / "src"


def includes(path, cache={}):
    """The project files that `path` includes by a quoted include."""
    if path not in cache:
        found = []
        for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            for base in (path.parent, src):
                candidate = (base / name).resolve()
                if candidate.is_file():
                    found.append(candidate)
                    break
        cache[path] = found
    return cache[path]


def chain_to(start, target):
    """One include chain from `start` to `target` (a list of paths), or None."""
    seen = {start}
    stack = [(start, [start])]
    while stack:
        path, chain = stack.pop()
        for included in includes(path):
            if included == target:
                return chain + [included]
            if included not in seen:
                seen.add(included)
                stack.append((included, chain + [included]))
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("header", help="as included, relative to src/ (e.g. storage/sql.h)")
    parser.add_argument("--list", action="store_true", help="name each file and one include chain")
    args = parser.parse_args()

    target = (src / args.header).resolve()
    if not target.is_file():
        sys.exit(f"no such header: src/{args.header}")
    sources = sorted(src.rglob("*.cpp"))
    reached = []
    for source in sources:
        chain = chain_to(source, target)
        if chain:
            reached.append(chain)
    if args.list:
        for chain in reached:
            print(" -> ".join(str(p.relative_to(src)) for p in chain))
    print(f"{len(reached)} of {len(sources)} .cpp files under src/ include {args.header}")


if __name__ == "__main__":
    main()
