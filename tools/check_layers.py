#!/usr/bin/env python3
"""Checks that no library defines another library's members.

Usage: check_layers.py LIBRARY=SOURCE_DIR[,SOURCE_DIR...] ...

A class belongs to the library whose source folder holds the header that
defines it. Every function a library defines outright (nm type T) whose
qualified name starts with a class of another library is reported, and the
check fails.
"""
import re
import subprocess
import sys
from pathlib import Path

CLASS = re.compile(r'^\s*(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{?\s*$')


def classes_in(folder):
    found = set()
    for header in Path(folder).glob('*.h'):
        for line in header.read_text(encoding='utf-8', errors='replace').splitlines():
            m = CLASS.match(line)
            if m:
                found.add(m.group(1))
    return found


def first_scope(symbol):
    """The first component of a demangled, qualified function name."""
    name = symbol.split('(', 1)[0]
    depth = 0
    for i, ch in enumerate(name):
        if ch == '<':
            depth += 1
        elif ch == '>':
            depth -= 1
        elif depth == 0 and name.startswith('::', i):
            return name[:i]
    return None


def main(args):
    libraries = {}
    owner = {}
    ambiguous = set()
    for arg in args:
        library, folders = arg.split('=', 1)
        libraries[library] = folders.split(',')
        for folder in libraries[library]:
            for cls in classes_in(folder):
                if cls in owner and owner[cls] != library:
                    ambiguous.add(cls)
                owner[cls] = library
    for cls in ambiguous:
        owner.pop(cls, None)

    faults = []
    for library in libraries:
        out = subprocess.run(['nm', '-C', '--defined-only', library], capture_output=True, text=True,
                             check=True).stdout
        for line in out.splitlines():
            parts = line.split(' ', 2)
            if len(parts) != 3 or parts[1] != 'T':
                continue
            scope = first_scope(parts[2])
            if scope in owner and owner[scope] != library:
                faults.append(f'{Path(library).name} defines {parts[2]} of {Path(owner[scope]).name}')
    for fault in sorted(set(faults)):
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
