#!/usr/bin/env python3
"""Checks the source tree against the layer table (cmake/layers.txt) before anything is built.

  scripts/check-boundaries.py [ROOT]   # checks the tree (default: this script's checkout)
  scripts/check-boundaries.py --self-test

What is checked:
  * every #include "<lib>/..." in src/, tests/, bench/, tools/ and fuzz/: a library's sources
    include only the libraries it lists (its headers only those it lists as public), a layer's
    tests only their library, what lies below it and the test support of those layers;
  * a library's sources name no namespace of a library they may not use (a hand-written
    declaration of another layer's function gets past the include check, not this one);
  * every target's link list, read from the CMakeLists.txt files: a library links exactly what the
    table lists, PUBLIC and PRIVATE as the table says; a layer's test executables link only what
    their layer may use; the other programs link only libraries they include;
  * the parts of a library's interface held by some layers only (the "part" lines of the table):
    another library's sources include a part and name its class only when the table lists them
    for it;
  * each library's interface, the headers its CMakeLists.txt lists after PUBLIC_HEADERS: other
    libraries and programs include only those, a listed header includes only listed headers of
    its own library, and only tests, benchmarks and fuzz targets link quorvel_<lib>_internals
    (the private headers);
  * the window's thread waits in one place (src/presentation/WindowWait.cpp): no other source of
    the Qt libraries, the game or the tools runs a nested event loop (QEventLoop,
    processEvents, exec(): a dialog's own bare exec() and a pointer to a dialog's exec, as
    &QDialog::exec, too) or Qt's static dialog getters (QFileDialog::get..., QMessageBox's
    information/warning/critical/question/about, QInputDialog::get..., QColorDialog::getColor,
    QFontDialog::getFont), which run their own; a main() may run the application's own loop.

--self-test copies the tree to a temporary folder, plants wrong-way dependencies one at a time
(the battle including and calling the script layer, the battle's tests linking it, the match
including a private header of the script layer, the game linking its internals, the screen and
the script layer reaching parts of the battle's operations that are not theirs, a window waiting
in a loop of its own, a file picker run by Qt's static getter, a dialog calling its own exec() and
a dialog's or a message box's exec() handed on as a pointer) and fails unless the check refuses
each plant and passes the untouched copy, named by an absolute path, a relative one and ".".

Python 3 standard library only: CI runs this before the build, on a fresh machine.
"""

import os
import re
import shutil
import sys
import tempfile

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
SCANNED_ROOTS = ("src", "tests", "bench", "tools", "fuzz")
# The build's own probes of the boundaries include and call the wrong way on purpose.
EXEMPT_FOLDERS = ("tests/boundaries",)
# The one source that runs the window's thread's nested event loops.
WAITS_IN = "src/presentation/WindowWait.cpp"
NESTED_LOOP = re.compile(
    r"\bQEventLoop\b|\bprocessEvents\b|(?:\.|->)\s*exec\s*\(|\b(?!WindowWait\b)\w+\s*::\s*exec\b|"
    r"\bQFileDialog\s*::\s*get\w+|\bQMessageBox\s*::\s*(?:information|warning|critical|question|about\w*)\s*\(|"
    r"\bQInputDialog\s*::\s*get\w+|\bQColorDialog\s*::\s*getColor|\bQFontDialog\s*::\s*getFont")
# A bare exec() called (a dialog's own, from inside the dialog): a call, not a declaration, whose
# word before is no type.
BARE_EXEC = re.compile(r"(?<![\w.>:~])exec\s*\(")
DECLARED_AFTER = re.compile(r"(?:\b(?!return\b|co_return\b|else\b|do\b)[A-Za-z_]\w*|>)\s*[&*]*\s*\Z")
# A main() runs the application's own loop.
APPLICATION_LOOP = re.compile(r"\bapp\s*\.\s*exec\s*\(\s*\)")
# The C++ namespace of each library that has one of its own.
NAMESPACES = {"battle": "battle", "eventcards": "eventcards", "scripting": "scripting",
              "opponent": "opponent", "vbscript": "vbs"}


class Layers:
    """cmake/layers.txt: each library's public and private uses, the test support libraries, the
    extra uses of a layer's tests and the parts of an interface held by some layers only."""

    def __init__(self, path):
        self.public = {}
        self.private = {}
        self.qt = set()
        self.support = {}
        self.test_extra = {}
        self.parts = {}  # "lib/Header.h" -> the other libraries that may hold it
        with open(path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                line = raw.split("#", 1)[0].strip()
                if not line:
                    continue
                head, _, rest = line.partition(":")
                words = head.split()
                if len(words) == 2 and words[0] == "support":
                    self.support[words[1]] = rest.strip()
                elif len(words) == 2 and words[0] == "tests":
                    self.test_extra[words[1]] = set(rest.split())
                elif len(words) == 2 and words[0] == "part":
                    self.parts[words[1]] = set(rest.split())
                elif len(words) == 1 and _:
                    pub, _, priv = rest.partition("|")
                    pub, priv = set(pub.split()), set(priv.split())
                    if "Qt" in pub | priv:
                        self.qt.add(words[0])
                    self.public[words[0]] = pub - {"Qt"}
                    self.private[words[0]] = priv - {"Qt"}
                else:
                    raise SystemExit(f"{path}:{number}: cannot read this line: {raw.strip()}")
        for lib in self.public:
            for used in self.uses(lib):
                if used not in self.public:
                    raise SystemExit(f"{path}: {lib} uses {used}, which is not in the table")
            if lib in self.below(lib):
                raise SystemExit(f"{path}: {lib} reaches itself through the libraries it uses")
        for target, layer in self.support.items():
            if layer not in self.public:
                raise SystemExit(f"{path}: support {target} belongs to {layer}, not in the table")

    def uses(self, lib):
        return self.public[lib] | self.private[lib]

    def below(self, lib):
        seen, todo = set(), list(self.uses(lib))
        while todo:
            used = todo.pop()
            if used not in seen:
                seen.add(used)
                todo.extend(self.uses(used))
        return seen

    def reach(self, lib):
        """What a test of `lib` may use: the library and everything below it."""
        return {lib} | self.below(lib) | self.test_extra.get(lib, set())

    def target(self, lib):
        return "quorvel_" + lib


# ---- reading the CMakeLists.txt files ----------------------------------------------------------

def cmake_commands(text):
    """Yields (name, arguments, line) for each command outside function() bodies."""
    text = re.sub(r'#[^\n"]*(?=\n|$)', "", text)  # comments (none of ours holds '#' in a string)
    depth_in_function = 0
    for match in re.finditer(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(", text):
        start = match.end()
        depth, i, quoted = 1, start, False
        while i < len(text) and depth:
            c = text[i]
            if c == '"':
                quoted = not quoted
            elif not quoted and c == "(":
                depth += 1
            elif not quoted and c == ")":
                depth -= 1
            i += 1
        name = match.group(1).lower()
        line = text.count("\n", 0, match.start()) + 1
        if name == "function":
            depth_in_function += 1
            continue
        if name == "endfunction":
            depth_in_function -= 1
            continue
        if depth_in_function:
            continue
        args = re.findall(r'"[^"]*"|[^\s"]+', text[start:i - 1])
        yield name, [a.strip('"') for a in args], line


class Target:
    def __init__(self, name, folder, where):
        self.name, self.folder, self.where = name, folder, where
        self.links = {}  # linked name -> visibility
        self.link_where = {}  # linked name -> where it is linked
        self.sources = set()  # its files and the local headers they include, from the top


def read_targets(root):
    targets = {}
    problems = []
    for folder, _, files in os.walk(root):
        if "CMakeLists.txt" not in files or _skipped(root, folder):
            continue
        path = os.path.join(folder, "CMakeLists.txt")
        rel_folder = os.path.relpath(folder, root)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for name, args, line in cmake_commands(text):
            where = f"{os.path.relpath(path, root)}:{line}"
            if name in ("add_library", "add_executable", "quorvel_test", "quorvel_qt_test") and args:
                target = targets.setdefault(args[0], Target(args[0], rel_folder, where))
                for arg in args[1:]:
                    if arg.endswith(SOURCE_SUFFIXES):
                        arg = arg.replace("${CMAKE_SOURCE_DIR}", root).replace("${CMAKE_CURRENT_SOURCE_DIR}", folder)
                        target.sources |= _with_local_headers(root, os.path.join(folder, arg))
                if name.startswith("quorvel_") and "LIB" in args:
                    target.links["quorvel_" + args[args.index("LIB") + 1]] = "PRIVATE"
                    target.link_where["quorvel_" + args[args.index("LIB") + 1]] = where
            elif name == "target_link_libraries" and args:
                if args[0] not in targets:
                    problems.append(f"{where}: links {args[0]}, which is not defined before")
                    continue
                visibility = "PUBLIC"  # CMake's plain signature: what a dependant sees
                for item in args[1:]:
                    if item in ("PUBLIC", "PRIVATE", "INTERFACE"):
                        visibility = item
                    elif "${" in item:
                        problems.append(f"{where}: cannot check the link item {item}")
                    else:
                        targets[args[0]].links[item] = visibility
                        targets[args[0]].link_where[item] = where
    return targets, problems


def read_public_headers(root, layers):
    """lib -> the headers its CMakeLists.txt lists after PUBLIC_HEADERS in quorvel_include_root."""
    public = {}
    for lib in layers.public:
        path = os.path.join(root, "src", lib, "CMakeLists.txt")
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as f:
            for name, args, _ in cmake_commands(f.read()):
                if name == "quorvel_include_root" and "PUBLIC_HEADERS" in args:
                    public[lib] = set(args[args.index("PUBLIC_HEADERS") + 1:])
    return public


def _with_local_headers(root, path, seen=None):
    """The file (relative to root) and the headers it includes by a path from its own folder."""
    seen = set() if seen is None else seen
    path = os.path.normpath(path)
    rel = os.path.relpath(path, root).replace(os.sep, "/")
    if rel in seen or not os.path.isfile(path):
        return seen
    seen.add(rel)
    with open(path, encoding="utf-8", errors="replace") as f:
        for spelled in INCLUDE.findall(f.read()):
            local = os.path.join(os.path.dirname(path), spelled)
            if os.path.isfile(local):
                _with_local_headers(root, local, seen)
    return seen


# ---- reading the sources ----------------------------------------------------------------------

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def _skipped(root, folder):
    rel = os.path.relpath(folder, root).replace(os.sep, "/")
    return any(rel == e or rel.startswith(e + "/") for e in EXEMPT_FOLDERS) or "/." in "/" + rel


def source_files(root):
    for top in SCANNED_ROOTS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            if _skipped(root, folder):
                dirs[:] = []
                continue
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(folder, name)


def included_libraries(text, layers, tests_folder):
    """(library, line) for each #include naming a library, a test support header or another
    layer's test folder."""
    for match in INCLUDE.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        parts = match.group(1).split("/")
        if parts[0] in layers.public:
            yield parts[0], line, match.group(1)
        elif parts[0] == "support":
            yield layers.support["quorvel_test_support"], line, match.group(1)
        elif tests_folder and parts[0] == "..":
            # Another layer's test folder, reached from this one ("../battle/BattleFixture.h").
            target = os.path.normpath(os.path.join(tests_folder, match.group(1))).replace(os.sep, "/")
            under = target.split("/")
            if len(under) > 2 and under[0] == "tests" and under[1] in layers.public:
                yield under[1], line, match.group(1)


def strip_strings(text):
    return re.sub(r'"(?:[^"\\\n]|\\.)*"', '""', text)


def nested_loops(root, layers):
    """A problem for each nested event loop or static dialog getter outside WindowWait.cpp, in the
    Qt libraries, the game and the tools."""
    problems = []
    for path in source_files(root):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        parts = rel.split("/")
        qt_source = (parts[0] == "src" and (parts[1] in layers.qt or parts[1] == "app")) or parts[0] == "tools"
        if not qt_source or rel == WAITS_IN:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = strip_strings(strip_comments(f.read()))
        if os.path.basename(rel) == "main.cpp":
            text = APPLICATION_LOOP.sub("app", text)
        found = [m for m in NESTED_LOOP.finditer(text)]
        found += [m for m in BARE_EXEC.finditer(text) if not DECLARED_AFTER.search(text, 0, m.start())]
        for match in sorted(found, key=lambda m: m.start()):
            line = text.count("\n", 0, match.start()) + 1
            problems.append(f"{rel}:{line}: {match.group(0).strip()}: the window's thread waits in "
                            f"{WAITS_IN} only (WindowWait), never in a loop of its own")
    return problems


def layer_of_folder(rel, layers):
    """("lib", lib) for src/<lib>, ("tests", lib) for a layer's tests, else (None, None)."""
    parts = rel.replace(os.sep, "/").split("/")
    if len(parts) >= 2 and parts[0] == "src" and parts[1] in layers.public:
        return "lib", parts[1]
    if len(parts) >= 2 and parts[0] == "tests":
        if parts[1] in layers.public:
            return "tests", parts[1]
        if parts[1] == "support":
            return "tests", layers.support["quorvel_test_support"]
    return None, None


def check(root):
    # One verdict however the folder is named ("." or a path of its own): the CMakeLists' source
    # paths are joined to it, and a relative root would join "." under each of their folders.
    root = os.path.abspath(root)
    layers = Layers(os.path.join(root, "cmake", "layers.txt"))
    targets, problems = read_targets(root)
    libraries = {layers.target(lib): lib for lib in layers.public}
    # A library's internals are the library itself plus its private headers.
    internals = {layers.target(lib) + "_internals": lib for lib in layers.public}
    interface = read_public_headers(root, layers)
    for lib in layers.public:
        if lib not in interface:
            problems.append(f"src/{lib}/CMakeLists.txt: {lib} lists no PUBLIC_HEADERS")

    # Every library in the table is built.
    for lib in layers.public:
        if layers.target(lib) not in targets:
            problems.append(f"cmake/layers.txt: {lib} has no target {layers.target(lib)}")

    def link_closure(names):
        """The libraries a link list reaches: each named library and what it shows PUBLIC."""
        seen, todo = set(), list(names)
        while todo:
            name = todo.pop()
            if name in seen:
                continue
            seen.add(name)
            if name in targets:
                todo.extend(n for n, v in targets[name].links.items() if v in ("PUBLIC", "INTERFACE"))
        return seen

    folder_includes = {}  # folder -> {lib: first "file:line"}
    file_includes = {}  # file -> libraries it includes
    for path in source_files(root):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        folder = os.path.dirname(rel)
        kind, layer = layer_of_folder(rel, layers)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        tests_folder = folder if rel.startswith("tests/") else None
        sees_internals = rel.startswith(("tests/", "bench/", "fuzz/"))
        is_interface = kind == "lib" and os.path.basename(rel) in interface.get(layer, ())
        for lib, line, spelled in included_libraries(text, layers, tests_folder):
            file_includes.setdefault(rel, set()).add(lib)
            folder_includes.setdefault(folder, {}).setdefault(lib, f"{rel}:{line}")
            header = spelled.split("/", 1)[-1]
            if lib in interface and spelled.startswith(lib + "/") and header not in interface[lib]:
                if lib != layer and not sees_internals:
                    problems.append(f'{rel}:{line}: "{spelled}" is private to {lib} '
                                    f"(not among its PUBLIC_HEADERS)")
                elif lib == layer and is_interface:
                    problems.append(f'{rel}:{line}: a public header of {lib} includes its private "{spelled}"')
            if kind == "lib" and spelled in layers.parts and lib != layer and layer not in layers.parts[spelled]:
                problems.append(f'{rel}:{line}: {layer} may not include "{spelled}", a part held by '
                                f"{' '.join(sorted(layers.parts[spelled]))}")
            if kind == "lib":
                allowed = {layer} | (layers.public[layer] if path.endswith(".h") else layers.uses(layer))
                if lib not in allowed:
                    what = "a header of " + layer if path.endswith(".h") else layer
                    problems.append(f'{rel}:{line}: {what} may not include "{spelled}" ({lib})')
            elif kind == "tests" and lib not in layers.reach(layer):
                problems.append(f'{rel}:{line}: the tests of {layer} may not include "{spelled}" '
                                f"({lib}): the test goes with the tests of {lib}'s layer")
        if kind == "lib":
            code = strip_comments(text)
            for lib, space in NAMESPACES.items():
                if lib == layer or lib in layers.uses(layer):
                    continue
                found = re.search(r"\b" + space + r"::", code)
                if found:
                    line = code.count("\n", 0, found.start()) + 1
                    problems.append(f"{rel}: {layer} may not use {lib} (names {space}:: near line {line})")
            # A part reached through another header is named all the same.
            for spelled, holders in layers.parts.items():
                owner = spelled.split("/", 1)[0]
                name = os.path.splitext(os.path.basename(spelled))[0]
                if layer == owner or layer in holders:
                    continue
                found = re.search(r"\b" + name + r"\b", code)
                if found:
                    line = code.count("\n", 0, found.start()) + 1
                    problems.append(f"{rel}: {layer} may not use {name}, a part held by "
                                    f"{' '.join(sorted(holders))} (near line {line})")

    for target in sorted(targets.values(), key=lambda t: t.where):
        kind, layer = layer_of_folder(target.folder + "/x", layers)
        quorvel_links = {n: v for n, v in target.links.items() if n.startswith("quorvel")}
        for name in quorvel_links:
            if name in internals and not target.folder.startswith(("tests", "bench", "fuzz")):
                problems.append(f"{target.link_where[name]}: {target.name} links {name}: only tests, "
                                f"benchmarks and fuzz targets see a library's private headers")
        as_library = {n: layers.target(internals[n]) for n in quorvel_links if n in internals}
        quorvel_links = {as_library.get(n, n): v for n, v in quorvel_links.items()}
        target.link_where.update({as_library[n]: w for n, w in target.link_where.items() if n in as_library})
        for name in quorvel_links:
            if name not in libraries and name not in targets:
                problems.append(f"{target.link_where[name]}: {target.name} links {name}, which is no library")
        qt_links = [n for n in target.links if n.startswith("Qt6::")]
        if kind == "lib" and libraries.get(target.name) == layer:
            for vis, want in (("PUBLIC", layers.public[layer]), ("PRIVATE", layers.private[layer])):
                have = {libraries[n] for n, v in quorvel_links.items() if v == vis and n in libraries}
                if have != want:
                    problems.append(f"{target.where}: {target.name} links {vis} "
                                    f"{' '.join(sorted(have)) or 'nothing'}; cmake/layers.txt says "
                                    f"{' '.join(sorted(want)) or 'nothing'}")
            others = [n for n in quorvel_links if n not in libraries]
            if others:
                problems.append(f"{target.where}: {target.name} links {' '.join(others)}")
            if qt_links and layer not in layers.qt:
                problems.append(f"{target.where}: {layer} may not use Qt")
        elif kind == "tests":
            for name in quorvel_links:
                if name in libraries:
                    ok = libraries[name] in layers.reach(layer)
                else:
                    ok = layers.support.get(name) in layers.reach(layer)
                if not ok:
                    problems.append(f"{target.link_where[name]}: {target.name} (a test of {layer}) may not "
                                    f"link {name}: it goes with the tests of a layer that may use it")
        else:
            # A program, benchmark or tool: it links only libraries its folder or its own sources
            # (a test of a tool compiles the tool's files) include, and reaches every library it
            # includes.
            included = set(folder_includes.get(target.folder, {}))
            for source in target.sources:
                included |= file_includes.get(source, set())
            for name in quorvel_links:
                if name in libraries and libraries[name] not in included:
                    problems.append(f"{target.link_where[name]}: {target.name} links {name} but "
                                    f"{target.folder}/ includes nothing of it")
            reached = {libraries[n] for n in link_closure(quorvel_links) if n in libraries}
            support_reached = {layers.support[n] for n in link_closure(quorvel_links) if n in layers.support}
            for source in sorted(target.sources):
                for lib in sorted(file_includes.get(source, set()) - reached - support_reached):
                    problems.append(f"{source}: includes {lib}, which {target.name} does not link")
    problems.extend(nested_loops(root, layers))
    return problems


# ---- the self-test ----------------------------------------------------------------------------

def self_test(root):
    def plant_include(copy):
        _append(copy, "src/battle/Life.cpp",
                '#include "scripting/CommandTable.h"\n'
                "namespace quorvel::battle {\n"
                'bool plantedCommand() { return scripting::findCommand("x") != nullptr; }\n'
                "}  // namespace quorvel::battle\n")

    def plant_call(copy):
        _append(copy, "src/battle/Life.cpp",
                "namespace quorvel::scripting { const void* findCommand(const char*); }\n"
                "namespace quorvel::battle {\n"
                'bool plantedCommand() { return scripting::findCommand("x") != nullptr; }\n'
                "}  // namespace quorvel::battle\n")

    def plant_link(copy):
        _append(copy, "tests/battle/CMakeLists.txt",
                "\ntarget_link_libraries(battle_tests PRIVATE quorvel_scripting)\n")

    def plant_library_link(copy):
        _append(copy, "src/battle/CMakeLists.txt",
                "\ntarget_link_libraries(quorvel_battle PRIVATE quorvel_scripting)\n")

    def plant_test_include(copy):
        _append(copy, "tests/battle/LifeTest.cpp", '#include "scripting/CommandTable.h"\n')

    def plant_private_include(copy):
        _append(copy, "src/match/Match.cpp", '#include "scripting/CardFields.h"\n')

    def plant_part_include(copy):
        _append(copy, "src/presentation/BattleScreen.cpp",
                '#include "battle/ScriptOperations.h"\n'
                "namespace quorvel::presentation {\n"
                "void plantedDamage(battle::Battle& b) { (void)battle::ScriptOperations(b).damage(2, 3, 1); }\n"
                "}  // namespace quorvel::presentation\n")

    def plant_part_name(copy):
        _append(copy, "src/scripting/DrawCommands.cpp",
                "namespace quorvel::scripting {\n"
                "void plantedShow(battle::Battle& b) { battle::EventCardOperations(b).showTotals(); }\n"
                "}  // namespace quorvel::scripting\n")

    def plant_own_loop(copy):
        _append(copy, "src/setup/AboutBox.cpp",
                "#include <QEventLoop>\n"
                "namespace quorvel {\n"
                "void plantedWait() { QEventLoop loop; loop.exec(); }\n"
                "}  // namespace quorvel\n")

    def plant_static_picker(copy):
        _append(copy, "src/setup/StageMusicFrame.cpp",
                "namespace quorvel {\n"
                'QString plantedPick() { return QFileDialog::getOpenFileName(nullptr, "t"); }\n'
                "}  // namespace quorvel\n")

    def plant_bare_exec(copy):
        _append(copy, "src/setup/FilePicker.cpp",
                "namespace quorvel {\n"
                "class PlantedPicker : public QFileDialog {\n"
                "public:\n"
                "    int choose() { return exec(); }\n"
                "};\n"
                "}  // namespace quorvel\n")

    def plant_exec_pointer(copy):
        _append(copy, "src/setup/StageMusicFrame.cpp",
                "namespace quorvel {\n"
                "void plantedLater(QDialog& picker) { QTimer::singleShot(0, &picker, &QDialog::exec); }\n"
                "}  // namespace quorvel\n")

    def plant_box_exec_pointer(copy):
        _append(copy, "src/presentation/QtDialogs.cpp",
                "namespace quorvel {\n"
                "int (QMessageBox::*plantedAnswer)() = &QMessageBox::exec;\n"
                "}  // namespace quorvel\n")

    def plant_internals_link(copy):
        _append(copy, "src/app/CMakeLists.txt", "\ntarget_link_libraries(quorvel PRIVATE quorvel_battle_internals)\n")

    plants = [("the battle includes and calls the script layer", plant_include, "Life.cpp"),
              ("the match includes a private header of the script layer", plant_private_include,
               '"scripting/CardFields.h" is private'),
              ("the game links the battle's internals", plant_internals_link, "quorvel_battle_internals"),
              ("the battle calls the script layer through its own declaration", plant_call, "scripting::"),
              ("the battle's tests link the script layer", plant_link, "battle_tests"),
              ("the battle library links the script layer", plant_library_link, "quorvel_battle links"),
              ("a battle test includes the script layer", plant_test_include, "LifeTest.cpp"),
              ("the screen includes the script commands' part of the operations", plant_part_include,
               'presentation may not include "battle/ScriptOperations.h"'),
              ("the script layer names the event cards' part of the operations", plant_part_name,
               "scripting may not use EventCardOperations"),
              ("a window waits in an event loop of its own", plant_own_loop, "AboutBox.cpp"),
              ("the settings run Qt's static file picker", plant_static_picker, "QFileDialog::getOpenFileName"),
              ("a dialog runs its own exec()", plant_bare_exec,
               re.compile(r"^src/setup/FilePicker\.cpp:\d+: exec\(: the window's thread waits")),
              ("a dialog's exec() is handed on to run later", plant_exec_pointer,
               re.compile(r"^src/setup/StageMusicFrame\.cpp:\d+: QDialog::exec: ")),
              ("a message box's exec() is kept to run later", plant_box_exec_pointer,
               re.compile(r"^src/presentation/QtDialogs\.cpp:\d+: QMessageBox::exec: "))]
    failed = False
    with tempfile.TemporaryDirectory(prefix="quorvel-boundaries-") as scratch:
        clean = os.path.join(scratch, "clean")
        _copy_tree(root, clean)
        problems = check(clean)
        if problems:
            print("self-test: the untouched copy does not pass:\n  " + "\n  ".join(problems))
            failed = True
        # The same verdict whatever the copy is called: by a path from here, and as "." from inside.
        here = os.getcwd()
        try:
            for name, cwd in ((os.path.relpath(clean), here), (".", clean), ("./", clean)):
                os.chdir(cwd)
                named = check(name)
                if named != problems:
                    print(f"self-test: the untouched copy named {name!r} gives another verdict:\n  " +
                          "\n  ".join(named))
                    failed = True
        finally:
            os.chdir(here)
        for number, (what, plant, expected) in enumerate(plants):
            copy = os.path.join(scratch, f"plant{number}")
            _copy_tree(root, copy)
            plant(copy)
            problems = check(copy)
            found = expected.search if hasattr(expected, "search") else lambda p, e=expected: e in p
            if any(found(p) for p in problems):
                print(f"self-test: refused as it must: {what}:\n  " + "\n  ".join(problems))
            else:
                print(f"self-test: NOT refused: {what} (expected a problem naming {expected!r})")
                failed = True
    print("self-test: " + ("FAILED" if failed else "passed"))
    return 1 if failed else 0


def _append(copy, rel, text):
    with open(os.path.join(copy, rel), "a", encoding="utf-8") as f:
        f.write(text)


def _copy_tree(root, copy):
    os.makedirs(copy)
    shutil.copytree(os.path.join(root, "cmake"), os.path.join(copy, "cmake"))
    for top in SCANNED_ROOTS:
        shutil.copytree(os.path.join(root, top), os.path.join(copy, top),
                        ignore=shutil.ignore_patterns(".*", "*.png", "*.gif", "*.wav", "*.vbs", "*.qvevs"))


def main(argv):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if argv[1:2] == ["--self-test"]:
        return self_test(here)
    if len(argv) > 2 or argv[1:2] and argv[1].startswith("-"):
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    root = argv[1] if len(argv) > 1 else here
    if not os.path.isfile(os.path.join(root, "cmake", "layers.txt")):
        print(f"check-boundaries: {root} has no cmake/layers.txt", file=sys.stderr)
        return 2
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-boundaries: {len(problems)} problems against the layer table (cmake/layers.txt)")
        return 1
    print("check-boundaries: every include and link follows cmake/layers.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
