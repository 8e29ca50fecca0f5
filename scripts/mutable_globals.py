#!/usr/bin/env python3
"""Lists the mutable globals of src/ as the compiler sees them, and checks the configure-time rule.

    scripts/mutable_globals.py BUILD [--all] [--jobs N] [--compare]

BUILD is a configured build folder (its compile_commands.json). Every source file of src/ in it is
parsed by clang (clang-query, the build's own compile commands, each precompiled header read as the
header it is made of), and every variable definition of static or thread storage outside the
system's headers is taken whose type is not const, not constexpr and not a reference: a namespace
variable, a class's static, a function's static, whether it is declared on one line or many. As in
cmake/EngineGlobals.cmake, thread_local variables and the synchronisation objects (std::mutex,
std::shared_mutex, std::recursive_mutex, std::once_flag, std::atomic, std::condition_variable) are
counted apart and not among the mutable globals. Template instantiations count once, as their
pattern.

Prints "path line name type" for each mutable global of the engine folders (with --all, of every
folder), then the counts. --compare also runs the configure-time rule over the same checkout and
prints the globals that one of the two rules sees and the other does not (by file and name); it
exits 1 when there are any. A file clang cannot parse is named on stderr (its other declarations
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
SYNC = re.compile(r"^(std::)?(mutex|shared_mutex|recursive_mutex|once_flag|atomic|condition_variable)\b")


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
    found, failed = compiler_globals(build, jobs)
    for f in failed:
        print("clang could not parse all of", f, file=sys.stderr)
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
        sys.exit(1 if missed or extra else 0)


if __name__ == "__main__":
    main()
