#!/usr/bin/env python3
"""Checks the libraries' layers.

Usage: check_layers.py [--readme=README.md] [--qt-include=DIR] LIBRARY=SOURCE_DIR[,SOURCE_DIR...] ...

1. No library defines another library's members. A class belongs to the
   library whose source folder holds the header that defines it. Every
   function a library defines outright (nm type T) whose qualified name starts
   with a class of another library is reported.
2. No library includes a header of a library, or of a Qt module, that it may
   not use. What each library may use is the "may use" column of the code
   layout table in the README (one row per folder, the target in brackets);
   what those libraries may use, it may use too. A Qt header belongs to the
   module whose folder under --qt-include holds it.

Every fault is printed, and the check fails.
"""
import re
import subprocess
import sys
from pathlib import Path

CLASS = re.compile(r'^\s*(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{?\s*$')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
ROW = re.compile(r'^\|\s*`([^`]+)`\s*\(`(\w+)`\)\s*\|[^|]*\|([^|]*)\|\s*$')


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


def target_name(library):
    """libframe_core.a -> frame_core"""
    name = Path(library).name
    if name.startswith('lib'):
        name = name[3:]
    return name.rsplit('.', 1)[0]


def layer_table(readme):
    """target -> (folder, set of targets and 'Qt Module' entries it may use)"""
    table = {}
    for line in Path(readme).read_text(encoding='utf-8').splitlines():
        m = ROW.match(line)
        if not m:
            continue
        folder, target, may_use = m.groups()
        uses = set()
        qt = False
        for entry in (e.strip().strip('`') for e in may_use.split(',')):
            if not entry:
                continue
            if entry.startswith('Qt '):
                qt = True
                entry = entry[3:].strip()
            if qt and entry[:1].isupper():
                uses.add('Qt ' + entry)
            else:
                qt = False
                uses.add(entry)
        table[target] = (folder, uses)
    return table


def allowed_closure(table, target):
    seen = set()
    todo = [target]
    while todo:
        t = todo.pop()
        for used in table.get(t, ('', set()))[1]:
            if used not in seen:
                seen.add(used)
                todo.append(used)
    return seen


def qt_modules(root):
    """Qt header name -> 'Qt Module'"""
    owner = {}
    if not root:
        return owner
    for folder in Path(root).glob('Qt*'):
        if not folder.is_dir():
            continue
        module = 'Qt ' + folder.name[2:]
        for header in folder.iterdir():
            if header.is_file():
                for name in (header.name, f'{folder.name}/{header.name}'):
                    # A name that two modules hold tells nothing.
                    owner[name] = module if owner.get(name, module) == module else None
    return {name: module for name, module in owner.items() if module}


def defined_members(libraries):
    owner = {}
    ambiguous = set()
    for library, folders in libraries.items():
        for folder in folders:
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
    return faults


def forbidden_includes(libraries, readme, qt_root):
    table = layer_table(readme)
    targets = {library: target_name(library) for library in libraries}
    faults = [f'{t}: no row in the code layout table of {readme}' for t in targets.values() if t not in table]
    header_owner = {}
    for library, folders in libraries.items():
        for folder in folders:
            for header in Path(folder).glob('*.h'):
                header_owner.setdefault(header.name, set()).add(targets[library])
    qt_owner = qt_modules(qt_root)
    for library, folders in libraries.items():
        own = targets[library]
        if own not in table:
            continue
        allowed = allowed_closure(table, own) | {own}
        for folder in folders:
            for source in sorted(Path(folder).glob('*.[ch]*')):
                if source.suffix not in ('.h', '.cpp'):
                    continue
                lines = source.read_text(encoding='utf-8', errors='replace').splitlines()
                for number, line in enumerate(lines, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, name = m.groups()
                    if kind == '"':
                        owners = header_owner.get(Path(name).name, set())
                        if owners and not owners & allowed:
                            faults.append(f'{source}:{number}: {own} includes {name} of {", ".join(sorted(owners))}, '
                                          f'which it may not use')
                    elif name in qt_owner and qt_owner[name] not in allowed:
                        faults.append(f'{source}:{number}: {own} includes {name} of {qt_owner[name]}, '
                                      f'which it may not use')
    return faults


def main(args):
    readme = None
    qt_root = None
    libraries = {}
    for arg in args:
        if arg.startswith('--readme='):
            readme = arg.split('=', 1)[1]
        elif arg.startswith('--qt-include='):
            qt_root = arg.split('=', 1)[1]
        else:
            library, folders = arg.split('=', 1)
            libraries[library] = folders.split(',')
    faults = defined_members(libraries)
    if readme:
        faults += forbidden_includes(libraries, readme, qt_root)
    for fault in sorted(set(faults)):
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
