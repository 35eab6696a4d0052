#!/usr/bin/env bash
# test_only_symbols.sh [--all]: lists the program's functions, flags, hooks and virtuals that
# only the tests reach. The program is every folder but tests/, bench/, fuzz/ and tools/ (the
# fixture builders and the developer commands); tools/ is counted on its own, so a name only a
# builder or a command uses is shown with its users.
#
# Found by name, over universal-ctags' tags and the identifiers of every source file (comments
# left out, the words of string literals kept, so a name a table or a Qt string reaches counts as
# used). A name used once anywhere in the program counts as used, so two functions of one name
# hide each other: the lists are a floor, and every row wants a look before it is removed.
#
#   function  defined in the program, named nowhere else in it (its own declarations and
#             definitions aside), named by the tests
#   flag      a bool or std::function member the program reads or calls but never sets (no
#             "=", "|=", "&=", ".Name =" or "&...Name" in the program outside its declaration),
#             set by the tests
#   virtual   a virtual the program calls that no class of the program overrides (the tests
#             column shows who does)
# --all adds the functions no file names at all.
#
# Needs: bash, git, python3 and universal-ctags with JSON output (Debian/Ubuntu:
# apt-get install universal-ctags python3). Run from anywhere inside the repository.
set -euo pipefail

need() { command -v "$1" >/dev/null || { echo "needs $1: $2" >&2; exit 2; }; }
need git "apt-get install git"
need python3 "apt-get install python3"
need ctags "apt-get install universal-ctags"
ctags --list-features 2>/dev/null | grep -q json ||
    { echo "needs universal-ctags built with JSON output (apt-get install universal-ctags)" >&2; exit 2; }

root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
cd "$root"
tags=$(mktemp)
trap 'rm -f "$tags"' EXIT
git ls-files -- '*.cpp' '*.h' | grep -Ev '^(tests|bench|fuzz|tools)/' |
    ctags -L - --languages=C++ --language-force=C++ --c++-kinds=+p --fields=+KnStZ \
        --fields-C++=+{properties} --output-format=json -f "$tags"

python3 - "$tags" "$@" <<'PY'
import json, re, subprocess, sys
from collections import defaultdict

tags_file, args = sys.argv[1], sys.argv[2:]
show_unused = "--all" in args

def group(path):
    top = path.split("/", 1)[0]
    if top in ("tests", "bench", "fuzz"):
        return "test"
    return "tools" if top == "tools" else "program"

# Source text without comments; string and character literals keep their words.
def strip_comments(text):
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            seg = text[i:n if j < 0 else j + 2]
            out.append("\n" * seg.count("\n"))
            i = n if j < 0 else j + 2
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)

files = subprocess.run(["git", "ls-files", "--", "*.cpp", "*.h"], capture_output=True,
                       text=True, check=True).stdout.split()
lines_of = {}
ident = re.compile(r"[A-Za-z_]\w*")
# name -> group -> list of (path, line number)
uses = defaultdict(lambda: defaultdict(list))
for f in files:
    try:
        text = open(f, encoding="latin-1").read()
    except OSError:
        continue
    stripped = strip_comments(text).split("\n")
    lines_of[f] = stripped
    g = group(f)
    for no, line in enumerate(stripped, 1):
        for m in ident.finditer(line):
            uses[m.group()][g].append((f, no))

tags = [json.loads(l) for l in open(tags_file) if l.startswith("{")]
tags = [t for t in tags if t.get("_type") == "tag"]
decl_sites = defaultdict(set)  # name -> (path, line) of its tags in the program
for t in tags:
    if t["kind"] in ("function", "prototype", "member", "variable"):
        decl_sites[t["name"]].add((t["path"], t["line"]))

def line_text(path, no):
    ls = lines_of.get(path, [])
    return ls[no - 1] if 0 < no <= len(ls) else ""

# A declaration that says override or final before its statement ends (within a few lines).
def is_override(path, no):
    for k in range(no, no + 4):
        text = re.sub(r"=\s*\{\}", "", line_text(path, k))  # default arguments "= {}"
        head = re.split(r"[;{]", text)[0]
        if re.search(r"\b(override|final)\b", head):
            return True
        if head != text:
            return False
    return False

def users(name, g, skip=()):
    return sorted({p for p, no in uses[name][g] if (p, no) not in skip})

def first(paths):
    return "" if not paths else paths[0] + (f" (+{len(paths) - 1})" if len(paths) > 1 else "")

# Qt and the standard library call these by their names; never a candidate.
called_by_frameworks = re.compile(
    r"^(main|operator.*|~.*|.*Event|event|eventFilter|sizeHint|minimumSizeHint|"
    r"begin|end|size|data|swap|hash|qHash|PrintTo|ForEachHook|ForEachSeam)$")

rows, seen = [], set()
def row(kind, t, tests, tools):
    key = (kind, t.get("scope", ""), t["name"])
    if key in seen:
        return
    seen.add(key)
    rows.append((kind, t.get("scope", "").replace("vp::", ""), t["name"],
                 f'{t["path"]}:{t["line"]}', first(tests), first(tools)))

write = lambda n: re.compile(r"(\b%s\s*(=(?!=)|\|=|&=)|&\s*[\w.:>\-]*\b%s\b|\.%s\s*=(?!=))"
                             % (n, n, n))
for t in tags:
    name, kind = t["name"], t["kind"]
    if called_by_frameworks.match(name) or name.startswith("__anon"):
        continue
    if kind in ("function", "prototype"):
        if is_override(t["path"], t["line"]):
            continue
        sites = decl_sites[name]
        program = users(name, "program", sites)
        tests, tools = users(name, "test"), users(name, "tools")
        if not program and (tests or tools or show_unused):
            row("function", t, tests, tools)
        if "virtual" in t.get("properties", ""):
            over = lambda g: [(p, no) for p, no in uses[name][g] if is_override(p, no)]
            if program and not over("program"):
                row("virtual", t, sorted({p for p, _ in over("test")}), [])
    elif kind == "member":
        typ = t.get("typeref", "")
        if not (typ == "typename:bool" or "std::function" in line_text(t["path"], t["line"])):
            continue
        w = write(re.escape(name))
        sets = lambda g: sorted({p for p, no in uses[name][g]
                                 if (p, no) not in decl_sites[name] and w.search(line_text(p, no))})
        read = users(name, "program", decl_sites[name])
        if read and not sets("program") and (sets("test") or sets("tools")):
            row("flag", t, sets("test"), sets("tools"))

rows.sort(key=lambda r: (r[0], r[3]))
print("| kind | scope | name | declared at | tests naming it | tools naming it |")
print("|---|---|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
print(f"\n{len(rows)} rows", file=sys.stderr)
PY
