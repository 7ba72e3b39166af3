#!/usr/bin/env python3
"""Fails when code outside the host folders includes SDL or GL.

Only the GL backend (src/platform/render/gl), the window host (src/platform/app) and the SDL input
source (src/platform/input/Sdl*) may touch SDL or GL; everything else must build and run headless.
The build runs this before compiling the game, so such an include fails the build.

Usage: scripts/check-host-includes.py SOURCE_DIR [STAMP_FILE]
"""
import os
import re
import sys

HOST_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](SDL[^>"]*|epoxy/[^>"]*|GL/[^>"]*|GLES[^>"]*|EGL/[^>"]*)[>"]')
CHECKED = ("src", "apps", "samples")
HOST = re.compile(r"^src/platform/(render/gl/|app/|input/Sdl[^/]*$)")


def offenders(source_dir):
    found = []
    for top in CHECKED:
        for dirpath, _, names in os.walk(os.path.join(source_dir, top)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                relative = os.path.relpath(path, source_dir).replace(os.sep, "/")
                if HOST.match(relative):
                    continue
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = HOST_INCLUDE.match(line)
                        if m:
                            found.append(f"{relative}:{number}: includes {m.group(1)}")
    return found


def main(argv):
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    found = offenders(argv[0])
    for line in found:
        print(line + " (only render/gl, app and the SDL input source may touch SDL or GL)",
              file=sys.stderr)
    if found:
        return 1
    if len(argv) > 1:
        with open(argv[1], "w", encoding="utf-8") as stamp:
            stamp.write("no SDL or GL outside the host folders\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
