#!/usr/bin/env python3
"""Prints the figures that show how the program's parts talk to each other.

    scripts/architecture_figures.py [checkout] [--build BUILD]   (default: the checkout this script is in)

Each figure is counted over src/ by the rule printed beside it:
  - session listeners: calls of AddListener and AddWindowListener on an analysis session outside the
    session itself (one AddWindowListener serves every model window opened over the session);
  - window-message sends outside platform/: calls of BroadcastToForms, BroadcastToFormsProcessing,
    PerformOnMainForm and Perform;
  - handler sites outside platform/: places that test a message number (a "case WM_...", a comparison
    with a WM_ constant, an entry of a message table "{WM_..., &...}");
  - widgets in ModelWindowLinks: its fields of a Qt widget type, and its raw double pointers;
  - files outside src/app naming the main window (Form1 or TForm1);
  - mutable globals, in every folder and in the engine folders, by cmake/EngineGlobals.cmake, and with
    --build BUILD (a built build folder of the checkout) also by what the compiler made of src/
    (scripts/mutable_globals.py: the objects' writable data);
  - functions over 150 lines: function bodies from the line of their opening brace to the line of
    their closing brace, counted after comments and literals are taken out.
"""
import os
import re
import subprocess
import sys

ARGS = [a for i, a in enumerate(sys.argv[1:]) if a != "--build" and (i == 0 or sys.argv[i] != "--build")]
BUILD = sys.argv[sys.argv.index("--build") + 1] if "--build" in sys.argv else None
ROOT = os.path.abspath(ARGS[0] if ARGS else os.path.join(os.path.dirname(__file__), ".."))
SRC = os.path.join(ROOT, "src")


def sources():
    for folder, _, files in os.walk(SRC):
        for name in sorted(files):
            if name.endswith((".cpp", ".hpp")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, ROOT), open(path, encoding="utf-8", errors="replace").read()


def strip(text):
    """The text with comments, string and character literals blanked out (line breaks kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            k = text.find("(", i + 2)
            delim = ")" + text[i + 2:k] + '"'
            j = text.find(delim, k)
            j = n if j < 0 else j + len(delim)
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


SEND = re.compile(r"\b(BroadcastToForms|BroadcastToFormsProcessing|PerformOnMainForm|Perform)\s*\(")
HANDLER = re.compile(r"\bcase\s+(platform::)?WM_\w+|[=!]=\s*(platform::)?WM_\w+|\{\s*(platform::)?WM_\w+\s*,\s*&")
LISTENER = re.compile(r"\bAdd(Window)?Listener\s*\(")
MAIN_WINDOW = re.compile(r"\bT?Form1\b")
CONTROL = re.compile(r"^\s*(if|for|while|switch|catch|return|else|do|try)\b")


def is_declaration_of_sender(line):
    return re.search(r"\bvoid\s+(BroadcastToForms|BroadcastToFormsProcessing|PerformOnMainForm|Perform)\s*\(", line)


def long_functions(text, limit=150):
    """(first line, line count) of every function body longer than limit lines."""
    found = []
    stack = []  # for each open brace: (kind, line)
    statement_start = 0
    line = 1
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
        elif c == "{":
            head = text[statement_start:i]
            kind = "block"
            inside_function = any(k == "function" for k, _ in stack)
            if not inside_function:
                if re.search(r"\b(namespace|class|struct|union|enum)\b[^()]*$", head) or re.search(r'extern\s*""\s*$', head):
                    kind = "scope"
                elif ")" in head and not re.search(r"=\s*$", head.strip()) and not CONTROL.match(head.strip()):
                    tail = head[head.rfind(")") + 1:]
                    if re.fullmatch(r"[\s\w:&<>,*\->\[\]]*", tail) and not re.search(r"=", tail):
                        kind = "function"
            stack.append((kind, line))
            statement_start = i + 1
        elif c == "}":
            if stack:
                kind, first = stack.pop()
                if kind == "function" and line - first + 1 > limit:
                    found.append((first, line - first + 1))
            statement_start = i + 1
        elif c == ";":
            statement_start = i + 1
        elif c == "#" and (i == 0 or text[i - 1] == "\n" or text[text.rfind("\n", 0, i) + 1:i].strip() == ""):
            # A preprocessor line (and its continuations) is no part of a statement.
            j = i
            while True:
                j = text.find("\n", j)
                if j < 0 or text[j - 1] != "\\":
                    break
                j += 1
            j = n if j < 0 else j
            statement_start = j
            i = j
            continue
        i += 1
    return found


def globals_count(all_folders):
    args = ["cmake", "-DQUORVANE_SOURCE=" + ROOT]
    if all_folders:
        args.append("-DQUORVANE_ALL_FOLDERS=1")
    args += ["-P", os.path.join(ROOT, "cmake", "EngineGlobals.cmake")]
    out = subprocess.run(args, capture_output=True, text=True).stderr.strip().splitlines()
    last = out[-1] if out else ""
    m = re.match(r"(\d+)", last)
    return int(m.group(1)) if m else None


def main():
    listeners = sends = handlers = 0
    main_window_files = []
    functions = []
    links_widgets = links_pointers = 0
    for rel, text in sources():
        plain = strip(text)
        in_platform = rel.startswith("src/platform/")
        if not rel.startswith("src/app/session/"):
            listeners += len(LISTENER.findall(plain))
        if not in_platform:
            for l in plain.splitlines():
                if not is_declaration_of_sender(l):
                    sends += len(SEND.findall(l))
                handlers += len(HANDLER.findall(l))
        if not rel.startswith("src/app/") and MAIN_WINDOW.search(plain):
            main_window_files.append(rel)
        m = re.search(r"struct\s+ModelWindowLinks\s*\{(.*?)\n\};", plain, re.S)
        if m:
            body = m.group(1)
            links_widgets = len(re.findall(r"^\s*Q[A-Z]\w*\s*\*", body, re.M))
            links_pointers = len(re.findall(r"^\s*double\s*\*", body, re.M))
        for first, count in long_functions(plain):
            functions.append((count, rel, first))
    functions.sort(reverse=True)
    print(f"session listeners: {listeners}")
    print(f"window-message sends outside platform/: {sends}")
    print(f"handler sites outside platform/: {handlers}")
    print(f"widgets in ModelWindowLinks: {links_widgets} (and {links_pointers} double*)")
    print(f"files outside src/app naming the main window: {len(main_window_files)}")
    for f in main_window_files:
        print(f"  {f}")
    print(f"mutable globals: {globals_count(True)} in all folders, {globals_count(False)} in the engine folders")
    if BUILD:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import mutable_globals
        mutable_globals.ROOT = ROOT
        found = mutable_globals.object_globals(os.path.abspath(BUILD))
        mutable = [k for k, (_, kind) in found.items() if kind == "mutable"]
        engine = sum(1 for k in mutable if mutable_globals.is_engine(k[0]))
        print(f"mutable globals by the compiler's objects: {len(mutable)} in all folders, {engine} in the engine folders")
    print(f"functions over 150 lines: {len(functions)}" + (f" (the longest {functions[0][0]}: {functions[0][1]}:{functions[0][2]})" if functions else ""))


if __name__ == "__main__":
    main()
