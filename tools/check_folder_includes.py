#!/usr/bin/env python3
"""Checks the folder rules of core/ and ui/ (run by the tests):

- no folder includes from a folder that includes it back, directly or
  through others;
- core/ includes nothing of ui/;
- nothing outside ui/shell includes ui/shell (the shell includes the
  windows, never the reverse).

Usage: check_folder_includes.py [repository root]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TREES = ("core", "ui")
SHELL = "ui/shell"


def folder_graph(root):
    edges = {}
    for tree in TREES:
        for base, _, files in os.walk(os.path.join(root, tree)):
            folder = os.path.relpath(base, root)
            for name in files:
                if not name.endswith((".cpp", ".h", ".inl")):
                    continue
                with open(os.path.join(base, name), encoding="utf-8") as source:
                    for included in INCLUDE.findall(source.read()):
                        if not os.path.isfile(os.path.join(root, included)):
                            continue  # generated (ui_*.h) or beside the file
                        target = os.path.dirname(included)
                        if target != folder:
                            edges.setdefault(folder, {}).setdefault(target, f"{folder}/{name}")
    return edges


def cycles(edges):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in edges.get(node, {}):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    edges = folder_graph(root)
    faults = []
    for component in cycles(edges):
        members = set(component)
        links = [f"  {a} -> {b} (first in {edges[a][b]})"
                 for a in component for b in sorted(edges.get(a, {})) if b in members]
        faults.append("folders include each other: " + ", ".join(component) + "\n" + "\n".join(links))
    for folder, targets in sorted(edges.items()):
        for target, where in sorted(targets.items()):
            if folder.startswith("core") and target.startswith("ui"):
                faults.append(f"core/ includes ui/: {where} -> {target}")
            if target == SHELL and not folder.startswith(SHELL):
                faults.append(f"the shell is included by {where}")
    for fault in faults:
        print(fault)
    print(f"{len(edges)} folders checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
