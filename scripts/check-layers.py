#!/usr/bin/env python3
"""Checks that the libraries keep to their layers.

Every library publishes the project root as its include folder, so the
compiler lets any source include any header. This check says what the build
does not: a source that includes a header of another library must belong to
a library that reaches it through its links (linked itself, or passed on by
a library it links as PUBLIC or INTERFACE), and may reach only libraries of a
lower layer. Each library is the folder of its CMakeLists.txt;
a source belongs to the CMakeLists.txt that lists it (a header, to its
source's, or else to its folder's).

Prints each finding and exits 1 when there is one it does not know (KNOWN);
exits 0 when the layers hold. Usage: scripts/check-layers.py [source-root]
"""

import pathlib
import re
import sys

# The layers, lowest first: a library may include the headers of libraries
# of a lower layer only. The one place the layering is written down.
LAYERS = [
    ["bytes"],
    ["result", "platform", "product", "eq", "theme", "window", "window/ui"],
    ["files", "report", "device", "editing"],
    ["presets", "settings", "update", "sim"],
    ["history", "filepedal", "flows"],
    ["session"],
    ["editing/ui", "presets/ui", "settings/ui", "update/ui", "history/ui", "cli/commands"],
    ["app", "cli"],
]
LAYER_OF = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}

# Findings known and not yet mended, each with why: printed, but they do not
# fail the check. A known finding that is mended must leave this list.
KNOWN = {}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
TARGET = re.compile(r"add_(?:library|executable)\(\s*([A-Za-z0-9_-]+)")
SOURCES = (".h", ".cpp", ".in")


def library_folders(root):
    """Each library folder (relative path) with its CMakeLists.txt text."""
    folders = {}
    for folder in LAYER_OF:
        cmake = root / folder / "CMakeLists.txt"
        if not cmake.is_file():
            sys.exit(f"check-layers: {folder}/ has no CMakeLists.txt: update the layers")
        folders[folder] = cmake.read_text()
    return folders


def listed_by(root, folders):
    """Source path (relative) -> the library folder whose CMakeLists.txt lists it."""
    owners = {}
    for folder, text in folders.items():
        for word in re.findall(r"[A-Za-z0-9_./-]+\.cpp", text):
            owners[(pathlib.PurePosixPath(folder) / word).as_posix()] = folder
    return owners


def owner_of(path, folders, owners):
    """The library folder a source or header belongs to, or None (outside every library)."""
    if path in owners:
        return owners[path]
    stem = path.rsplit(".", 1)[0]
    if stem + ".cpp" in owners:
        return owners[stem + ".cpp"]
    folder = pathlib.PurePosixPath(path).parent
    while folder.as_posix() != ".":
        if folder.as_posix() in folders:
            return folder.as_posix()
        folder = folder.parent
    return None


LINKS = re.compile(r"target_link_libraries\(\s*([A-Za-z0-9_-]+)([^)]*)\)")


def link_graph(folders):
    """Target -> (every target it links, the targets it passes on to what links it)."""
    links = {}
    for text in folders.values():
        for target, arguments in LINKS.findall(text):
            every, passed = links.setdefault(target, (set(), set()))
            visibility = "PUBLIC"
            for word in arguments.split():
                if word in ("PUBLIC", "PRIVATE", "INTERFACE"):
                    visibility = word
                    continue
                every.add(word)
                if visibility != "PRIVATE":
                    passed.add(word)
    return links


def reached_targets(target, links):
    """Every target whose headers `target` reaches through its links."""
    reached = set()
    waiting = list(links.get(target, (set(), set()))[0])
    while waiting:
        linked = waiting.pop()
        if linked in reached:
            continue
        reached.add(linked)
        waiting.extend(links.get(linked, (set(), set()))[1])
    return reached


def findings(root):
    folders = library_folders(root)
    owners = listed_by(root, folders)
    targets = {folder: TARGET.findall(text) for folder, text in folders.items()}
    links = link_graph(folders)
    reaches = {
        folder: set().union(*(reached_targets(target, links) for target in targets[folder])) for folder in folders
    }
    found = []
    for folder in folders:
        for source in sorted((root / folder).glob("*")):
            if source.suffix not in SOURCES:
                continue
            path = source.relative_to(root).as_posix()
            owner = owner_of(path, folders, owners)
            if owner is None:
                continue
            for included in INCLUDE.findall(source.read_text(errors="replace")):
                reached = owner_of(included, folders, owners)
                if reached is None or reached == owner:
                    continue
                if LAYER_OF[reached] >= LAYER_OF[owner]:
                    found.append(f"{path}: includes {included}, of {reached}/, which is not below {owner}/")
                if not reaches[owner] & set(targets[reached]):
                    found.append(
                        f"{path}: includes {included}, but the targets of {owner}/ reach none of "
                        f"{', '.join(targets[reached])} through their links"
                    )
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = findings(root)
    for line in found:
        print(f"{line} (known: {KNOWN[line]})" if line in KNOWN else line)
    mended = [line for line in KNOWN if line not in found]
    for line in mended:
        print(f"mended, take it off the known findings: {line}")
    return 1 if mended or any(line not in KNOWN for line in found) else 0


if __name__ == "__main__":
    sys.exit(main())
