#!/usr/bin/env python3
"""Prints the folder-level include graph of src/platform and fails when it has a cycle.

A folder is a direct child of src/platform, except render/gl: the GL backend is host code that
draws what the engine holds, so it is a folder of its own above render; and physics/world: the
physics space, which knows no scene, so it is a folder of its own below physics. An edge A -> B means a file
under A includes "platform/B/...". Exit status 1 names every cycle found (one per strongly
connected component), so the graph stays a stack of layers. Each line of the output gives a
folder's layer (0: includes no other folder) and the folders it includes.

Usage: scripts/include-graph.py [--files] [--ignore GLOB]... [SOURCE_DIR]
  --files              also lists, for each edge, the including files (to find what closes a cycle)
  --ignore GLOB        leaves out files whose name matches GLOB (fnmatch)
"""
import fnmatch
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"platform/([^"]+)"')
OWN_FOLDERS = ("render/gl", "physics/world")


def folder_of_relative(relative):
    for own in OWN_FOLDERS:
        if relative.startswith(own + "/"):
            return own
    return relative.split("/")[0]


def folder_of(root, path):
    return folder_of_relative(os.path.relpath(path, root).replace(os.sep, "/"))


def collect(root, ignored=()):
    edges = defaultdict(lambda: defaultdict(list))
    folders = set()
    for dirpath, _, names in os.walk(root):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")) or any(fnmatch.fnmatch(name, g) for g in ignored):
                continue
            path = os.path.join(dirpath, name)
            source = folder_of(root, path)
            folders.add(source)
            with open(path, encoding="utf-8") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    target = folder_of_relative(m.group(1)) if m else None
                    if target is not None and target != source:
                        edges[source][target].append(os.path.relpath(path, root))
    return folders, edges


def strongly_connected(folders, edges):
    """Tarjan's algorithm; returns components with more than one folder."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(folders):
        if v not in index:
            visit(v)
    return found


def layers(folders, edges):
    """Each folder's height: 0 for a folder that includes no other, else 1 + its highest include."""
    height = {}

    def h(v, seen=()):
        if v in height:
            return height[v]
        if v in seen:
            return 0
        below = [h(w, seen + (v,)) for w in edges.get(v, {})]
        height[v] = 1 + max(below) if below else 0
        return height[v]

    for v in folders:
        h(v)
    return height


def main(argv):
    show_files = False
    ignored = []
    args = []
    items = iter(argv)
    for a in items:
        if a == "--files":
            show_files = True
        elif a == "--ignore":
            ignored.append(next(items))
        else:
            args.append(a)
    source_dir = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    root = os.path.join(source_dir, "src", "platform")
    folders, edges = collect(root, ignored)
    cycles = strongly_connected(folders, edges)
    if not cycles:
        height = layers(folders, edges)
        for v in sorted(folders, key=lambda f: (height[f], f)):
            print(f"{height[v]:2d} {v:10s} -> {' '.join(sorted(edges.get(v, {}))) or '(nothing)'}")
    else:
        for v in sorted(folders):
            print(f"   {v:10s} -> {' '.join(sorted(edges.get(v, {}))) or '(nothing)'}")
    if show_files:
        for v in sorted(edges):
            for w in sorted(edges[v]):
                print(f"{v} -> {w}: {', '.join(sorted(set(edges[v][w])))}")
    for component in cycles:
        print("include cycle between: " + " ".join(component), file=sys.stderr)
        for v in component:
            for w in component:
                if w in edges.get(v, {}):
                    print(f"  {v} -> {w}: {', '.join(sorted(set(edges[v][w])))}", file=sys.stderr)
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
