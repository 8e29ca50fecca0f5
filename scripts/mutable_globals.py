#!/usr/bin/env python3
"""Lists the mutable globals of src/ as the compiler sees them, and checks the configure-time rule.

    scripts/mutable_globals.py BUILD [--all] [--compare] [--ast [--jobs N]]

BUILD is a build folder. By default the objects the compiler made of src/ in it (a built BUILD) are
read: every object symbol (objdump -t) of writable data (.data, .bss and their kin, not
.data.rel.ro) or of thread storage (.tbss, .tdata) defined by the program's own code (the qv and
platform namespaces and the global one; not the library's std::, Qt's, vtables, type information,
guard variables) is a variable of static storage the program may change. Such a variable is found
by its name where it is declared (its object's source file first, then the headers of src/), which
gives its file and line and tells a const object made at start-up (in .bss, as
const std::string X = F();) and a synchronisation object apart. A header's inline variable that no
object uses is not made by the compiler and is not counted.

With --ast every source file of src/ in BUILD (its compile_commands.json) is instead
parsed by clang (clang-query, the build's own compile commands, each precompiled header read as the
header it is made of), and every variable definition of static or thread storage outside the
system's headers is taken whose type is not const, not constexpr and not a reference: a namespace
variable, a class's static, a function's static, whether it is declared on one line or many. As in
cmake/EngineGlobals.cmake, thread_local variables and the synchronisation objects (std::mutex,
std::shared_mutex, std::recursive_mutex, std::once_flag, std::atomic, std::condition_variable) are
counted apart and not among the mutable globals. Template instantiations count once, as their
pattern.

Prints "path line name type" (type: the declaration's words before the name, by objects) for each mutable global of the engine folders (with --all, of every
folder), then the counts. --compare also runs the configure-time rule over the same checkout and
prints the globals that one of the two rules sees and the other does not (by file and name); it
exits 1 when the configure-time rule misses one the compiler made. The configure-time rule may see
more: a header's inline variable no object uses, a static array of pointers nothing writes (the
compiler puts it in read-only data), a static in a branch the compiler drops. A file clang cannot parse is named on stderr (its other declarations
still count).
"""
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))

MATCHER = (
    "match varDecl(anyOf(hasStaticStorageDuration(), hasThreadStorageDuration()),"
    " unless(hasType(isConstQualified())), unless(isConstexpr()), unless(hasType(referenceType())),"
    " isDefinition(), unless(isExpansionInSystemHeader()), unless(isTemplateInstantiation()),"
    " unless(hasAncestor(functionDecl(isTemplateInstantiation()))))"
)
LOCATION = re.compile(r'^(/\S+?):(\d+):(\d+): note: "root" binds here')
DECL = re.compile(
    r"^VarDecl 0x[0-9a-f]+ (?:parent 0x[0-9a-f]+ )?(?:prev 0x[0-9a-f]+ )?<[^>]*> "
    r"(?:col:\d+|line:\d+:\d+|\S+:\d+:\d+)(?: (?:used|referenced|invalid|implicit))* (\w+) '([^']*)'(?::'[^']*')?(.*)$"
)
SYNC = re.compile(r"(^|[\s<(])(std::)?(mutex|shared_mutex|recursive_mutex|once_flag|atomic|condition_variable)\b")


def is_engine(path):
    folder = "/" + os.path.dirname(path[len("src/"):]) + "/"
    return not ("/ui/" in folder or folder.startswith(("/eventsui/", "/program/")))


def compile_database(build, folder):
    """The build's compile commands for src/, each precompiled header included as its header text."""
    entries = json.load(open(os.path.join(build, "compile_commands.json")))
    out = []
    for e in entries:
        if e["file"].endswith(".hxx.cxx") or not os.path.relpath(e["file"], ROOT).startswith("src" + os.sep):
            continue
        command = e["command"]

        def header(m):
            name = re.search(r"CMakeFiles/([^/]+)\.dir/cmake_pch\.hxx", m.group(1)).group(1)
            copy = os.path.join(folder, name + ".hxx")
            if not os.path.exists(copy):
                shutil.copy(m.group(1), copy)
            return "-include " + copy

        command = re.sub(r"-include (\S+/cmake_pch\.hxx)", header, command).replace("-Winvalid-pch", "")
        out.append(dict(e, command=command))
    json.dump(out, open(os.path.join(folder, "compile_commands.json"), "w"))
    return sorted({e["file"] for e in out})


def scan(folder, query, path):
    run = subprocess.run(
        ["clang-query", "-p", folder, "--extra-arg=-Wno-unknown-warning-option", "--extra-arg=-w", "-f", query, path],
        capture_output=True, text=True)
    found, where = [], None
    for line in run.stdout.splitlines():
        m = LOCATION.match(line)
        if m:
            where = (os.path.relpath(m.group(1), ROOT), int(m.group(2)))
            continue
        m = DECL.match(line)
        if m and where:
            found.append((where[0], where[1], m.group(1), m.group(2), m.group(3).split()))
            where = None
    failed = run.returncode != 0 or " error: " in run.stderr
    return path, found, failed


def compiler_globals(build, jobs):
    """{(path, line, name): (type, kind)} with kind "mutable", "thread_local" or "sync"; failed files."""
    with tempfile.TemporaryDirectory() as folder:
        files = compile_database(build, folder)
        query = os.path.join(folder, "query.txt")
        open(query, "w").write("set output diag\nenable output dump\n" + MATCHER + "\n")
        found, failed = {}, []
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            for path, rows, bad in pool.map(lambda f: scan(folder, query, f), files):
                if bad:
                    failed.append(os.path.relpath(path, ROOT))
                for rel, line, name, type_, flags in rows:
                    if not rel.startswith("src/"):
                        continue
                    kind = ("thread_local" if any(f.startswith("tls") for f in flags)
                            else "sync" if SYNC.match(type_) else "mutable")
                    found[(rel, line, name)] = (type_, kind)
    return found, sorted(failed)

SYMBOL = re.compile(r"^[0-9a-f]+ (.{7}) (\S+)\t[0-9a-f]+ (?:\.hidden )?(.*)$")
FOREIGN = re.compile(r"^(std::|__gnu_cxx::|__cxxabiv1::|Q[A-Za-z]*::|Q[A-Za-z]*<|qt_|DW\.ref|_GLOBAL_|\.)")
NOT_VARIABLE = ("guard variable for", "vtable for", "typeinfo for", "typeinfo name for", "VTT for",
                "construction vtable for")


def object_source(build, path):
    """src/... of an object build/src/F/CMakeFiles/T.dir/R.o, or None (a generated file, a header's pch)."""
    rel = os.path.relpath(path, build)
    m = re.match(r"^(src/.*?)/?CMakeFiles/[^/]+\.dir/(.*)\.o$", rel)
    if not m or m.group(2).endswith((".hxx.cxx", ".hxx")) or "_autogen" in m.group(2):
        return None
    source = os.path.normpath(os.path.join(m.group(1), m.group(2)))
    return source if os.path.exists(os.path.join(ROOT, source)) else None


def variable_name(symbol):
    """The variable's own name of a demangled symbol (after its scopes and function), or None."""
    symbol = re.sub(r"\[abi:\w+\]", "", symbol)
    if symbol.startswith(NOT_VARIABLE) or FOREIGN.match(symbol) or symbol.startswith("__"):
        return None
    depth, start = 0, 0
    for i, c in enumerate(symbol):  # the last "::" outside brackets
        if c in "(<{[":
            depth += 1
        elif c in ")>}]":
            depth -= 1
        elif c == ":" and depth == 0 and symbol.startswith("::", i):
            start = i + 2
    name = symbol[start:]
    outer = symbol[:start]
    if not re.fullmatch(r"[A-Za-z_]\w*", name) or (outer and not outer.startswith(("qv::", "platform::"))):
        return None
    return name


class Declarations:
    """Where a name is declared as a variable in src/ (the object's own file first, then headers)."""

    DECLARATION = re.compile(r"^\s*(?!return\b|using\b|typedef\b|//|#)([^;=(){}/]*[\w>*&\]][\s*&]+)"
                             r"(?:\w+::)*(\w+)\s*(?:\[[^\]]*\]\s*)*(?:=|\{|\(|;|,)")

    def __init__(self):
        self.files, self.headers = {}, {}
        for folder, _, files in os.walk(os.path.join(ROOT, "src")):
            for f in sorted(files):
                if f.endswith((".hpp", ".h")):
                    for name, where in self.index(os.path.relpath(os.path.join(folder, f), ROOT)).items():
                        if where:
                            self.headers.setdefault(name, where)

    @staticmethod
    def bare(line):
        """The line with template arguments taken out (std::function<void()> X: no parentheses)."""
        while True:
            bare = re.sub(r"<[^<>]*>", "", line)
            if bare == line:
                return line
            line = bare

    def lines(self, rel):
        if rel not in self.files:
            text = open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace").read()
            self.files[rel] = [self.bare(l) for l in text.splitlines()], {}
        return self.files[rel]

    @staticmethod
    def function_head(line, m):
        """Whether the declaration is a function's: its parentheses hold nothing or parameters."""
        if not line[m.end() - 1:m.end()] == "(":
            return False
        return re.match(r"\s*(\)|(const\s+)?[\w:]+(?:\s+[*&]*|[*&]+\s*)\w+\s*[,)=])", line[m.end():]) is not None

    def index(self, rel):
        """{name: (rel, line, words)} of the declarations that begin a line, the first of each name."""
        lines, out = self.lines(rel)
        if not out:
            for number, line in enumerate(lines, 1):
                m = self.DECLARATION.match(line)
                if m and re.search(r"\w", m.group(1)) and not self.function_head(line, m):
                    # A member or a local begins indented and says neither static nor inline.
                    words = " ".join(m.group(1).split())
                    own = not line[:1].isspace() or re.search(r"\b(static|inline|extern|thread_local)\b", words)
                    if own:
                        out.setdefault(m.group(2), (rel, number, words))
            out.setdefault("", None)
        return out

    def statement(self, rel, name):
        """A later declarator or a declaration over several lines: the statement's first words."""
        lines, _ = self.lines(rel)
        for number, line in enumerate(lines, 1):
            if not re.search(r"\b" + re.escape(name) + r"\s*(=|\{|\[|\()", line) or line.lstrip().startswith("//"):
                continue
            first = number
            while first > 1 and not re.search(r"[;{}]\s*$|^\s*(//|#)", lines[first - 2]):
                first -= 1
            text = " ".join(l.strip() for l in lines[first - 1:number])
            if lines[first - 1][:1].isspace() and not re.search(r"\b(static|inline|thread_local)\b", text):
                continue
            m = re.match(r"^([^=(){};]*?[\s*&]+)(?:\w+::)*\w+\s*(?:\[[^\]]*\]\s*)*(?:=|\{|\()", text)
            if m and re.search(r"\w", m.group(1)):
                return rel, first, " ".join(m.group(1).split())
        return None

    def find(self, source, name):
        return (self.index(source).get(name) or self.headers.get(name) or self.statement(source, name)
                or (source, 0, ""))


def is_const(words):
    if re.search(r"\bconstexpr\b|\bconstinit\s+const\b", words):
        return True
    if not re.search(r"\bconst\b", words):
        return False
    star = words.rfind("*")  # const char* X points at constants, X itself may change
    return star < 0 or re.search(r"\bconst\b", words[star:]) is not None


def object_globals(build):
    """{(path, line, name): (words, kind)} with kind "mutable", "thread_local", "sync" or "const"."""
    objects = []
    for folder, _, files in os.walk(os.path.join(build, "src")):
        objects += [os.path.join(folder, f) for f in files if f.endswith(".o")]
    declarations = Declarations()
    found = {}
    for path in sorted(objects):
        source = object_source(build, path)
        if not source:
            continue
        table = subprocess.run(["objdump", "-t", "-C", path], capture_output=True, text=True).stdout
        for line in table.splitlines():
            m = SYMBOL.match(line)
            if not m:
                continue
            section = m.group(2)
            tls = section.startswith((".tbss", ".tdata"))
            if "O" not in m.group(1) and not tls:
                continue
            if not (tls or section.startswith((".bss", ".data"))) or section.startswith(".data.rel.ro"):
                continue
            name = variable_name(m.group(3))
            if not name:
                continue
            rel, number, words = declarations.find(source, name)
            kind = ("thread_local" if tls or "thread_local" in words else "sync" if SYNC.search(words)
                    else "const" if is_const(words) else "mutable")
            found.setdefault((rel, number, name), (words, kind))
    return found


def text_rule_globals(all_folders):
    args = ["cmake", "-DQUORVANE_SOURCE=" + ROOT]
    if all_folders:
        args.append("-DQUORVANE_ALL_FOLDERS=1")
    out = subprocess.run(args + ["-P", os.path.join(ROOT, "cmake", "EngineGlobals.cmake")],
                         capture_output=True, text=True).stderr.splitlines()
    return [tuple(l.split()) for l in out if len(l.split()) == 2]


def main():
    args = sys.argv[1:]
    if not args or args[0].startswith("-"):
        sys.exit(__doc__)
    build = os.path.abspath(args[0])
    all_folders = "--all" in args
    jobs = int(args[args.index("--jobs") + 1]) if "--jobs" in args else 6
    if "--ast" in args:
        found, failed = compiler_globals(build, jobs)
        for f in failed:
            print("clang could not parse all of", f, file=sys.stderr)
    else:
        found = object_globals(build)
    mutable = sorted(k for k, (_, kind) in found.items() if kind == "mutable")
    for key in mutable:
        if all_folders or is_engine(key[0]):
            print(key[0], key[1], key[2], found[key][0])
    count = lambda kind, engine: sum(1 for k, (_, c) in found.items() if c == kind and (not engine or is_engine(k[0])))
    print(f"mutable globals: {count('mutable', False)} in all folders, {count('mutable', True)} in the engine folders")
    print(f"thread_local: {count('thread_local', False)} ({count('thread_local', True)} in the engine folders); "
          f"synchronisation objects: {count('sync', False)} ({count('sync', True)} in the engine folders)")
    if "--compare" in args:
        compiler = {(k[0], k[2]) for k in mutable if all_folders or is_engine(k[0])}
        text = {(p, n.split("::")[-1]) for p, n in text_rule_globals(all_folders)}
        missed, extra = sorted(compiler - text), sorted(text - compiler)
        for p, n in missed:
            print("not seen by the configure-time rule:", p, n)
        for p, n in extra:
            print("seen by the configure-time rule only:", p, n)
        print(f"configure-time rule: {len(missed)} missed, {len(extra)} not the compiler's")
        sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
