#!/usr/bin/env python3
# busy_pointer_sweep.py DESIGN_DIR [REPO]: every sentence of the design text (the *.md files of
# DESIGN_DIR) that asks for the hourglass or the busy pointer, with the procedure it belongs to
# and whether the program's code for that procedure turns the busy pointer on.
#
# The procedure of a sentence is the one whose heading is its own line or the nearest above it
# within its section (HEADING and CAPTION below); a sentence before any heading has none. It is found in the code (everything but tests/, tools/, bench/, fuzz/ and build*/):
#   - a function of that name (for "Form.Name" the name after the dot), whose body is read;
#   - else, for a handler "Control_Click" or a menu item, the string "Control": the lambda given
#     with it, or the lambda or method that connect() hands the control's variable to.
# A body turns the pointer on when it holds BusyWork, BusyScope, BusyPointer, ShowBusyPointer(true),
# SetBusyPointer(true), WaitCursor or setOverrideCursor, itself or in a function it calls (two
# levels down, found by name).
#
# Verdicts: yes (the body), via NAME (a function it calls), by caller NAME (the function that
# calls it turns the pointer on; "not NAME" lists callers that do not), NO (found, no busy
# pointer anywhere of these), mixed
# (several places of that name that differ, each shown), "not found" (no such name in the code:
# look by hand). Names are matched as text, so a verdict is a
# pointer for a reader, not a proof; the sentence is printed beside it. Exit status 0; with
# --missing only the NO, mixed, "not found" rows and callers without the pointer are printed.
import os
import re
import sys

POINTER = re.compile(r"hourglass|busy pointer", re.I)
BUSY = re.compile(
    r"\bBusyWork\b|\bBusyScope\b|\bBusyPointer\s+\w+\s*[({]|ShowBusyPointer\(\s*true|"
    r"SetBusy(?:Pointer)?\(\s*true|WaitCursor|setOverrideCursor")
# A procedure's heading: a caption with the name in brackets ("Finish (`Form.Name`):",
# "*Loading* (`Name`):", "- Add Directory (`Form.Name`)"), else a name in backticks or stars at
# the line's start ("- `Name`", "| `Name` |", "*Name.*", "*`Name`.*", "`Name`(...)").
HEADING = re.compile(r"^(?:[-|]\s*)?(?:\*`|`|\*)([A-Za-z_][\w.]*?)\.?(?:`|\*)")
CAPTION = re.compile(r"^(?:-\s*)?\*?[^`(*]{0,60}\*? ?\((?:`\w+`\.)?`([A-Za-z_][\w.]*)`")
DEFINITION = re.compile(
    r"^[ \t]*(?:[\w:<>,*&~ ]*?[\s*&])?(?:\w+::)*(\w+)\s*\([^;{}]*\)[^;{}()=]*\{", re.M)
SECTION = re.compile(r"^#+ ")
SKIP_DIRS = {"tests", "tools", "bench", "fuzz", ".git"}
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "static_cast",
            "const_cast", "reinterpret_cast", "dynamic_cast", "decltype", "alignof"}


def sources(repo):
    files = {}
    for root, dirs, names in os.walk(repo):
        rel = os.path.relpath(root, repo)
        top = rel.split(os.sep)[0]
        if top in SKIP_DIRS or top.startswith("build"):
            dirs[:] = []
            continue
        for n in names:
            if n.endswith((".cpp", ".h")):
                path = os.path.join(root, n)
                with open(path, encoding="utf-8", errors="replace") as f:
                    files[os.path.relpath(path, repo)] = f.read()
    return files


def body_from(text, brace):
    """The text from the brace at index brace to its match (strings and comments skipped)."""
    depth, i, n = 0, brace, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j
        elif text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                break
        elif c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return text[brace:i + 1]
        i += 1
    return text[brace:]


class Code:
    def __init__(self, files):
        self.files = files
        self.index = None
        self.defs_cache = {}

    def definitions(self, name):
        """[(file, line, body)] of the functions named name."""
        if self.index is None:
            self.index = {}
            for path, text in self.files.items():
                for m in DEFINITION.finditer(text):
                    self.index.setdefault(m.group(1), []).append((path, m.start(), m.end() - 1))
        if name not in self.defs_cache:
            self.defs_cache[name] = [
                (path, self.files[path].count("\n", 0, at) + 1, body_from(self.files[path], brace))
                for path, at, brace in self.index.get(name, [])]
        return self.defs_cache[name]

    def callers(self, name):
        """[(file, line, function, body)] of the functions whose body calls name."""
        if self.index is None:
            self.definitions(name)
        call = re.compile(r"\b" + re.escape(name) + r"\s*\(")
        found = []
        for function, places in self.index.items():
            if function == name:
                continue
            for path, at, brace in places:
                text = self.files[path]
                if name not in text:
                    continue
                body = body_from(text, brace)
                if call.search(body):
                    found.append((path, text.count("\n", 0, at) + 1, function, body))
        return found

    def handler_bodies(self, control):
        """[(file, line, body)] of what runs for a control or menu item named by a string."""
        found = []
        literal = '"' + control + '"'
        for path, text in self.files.items():
            start = 0
            while True:
                at = text.find(literal, start)
                if at < 0:
                    break
                start = at + 1
                line = text.count("\n", 0, at) + 1
                body = self.lambda_after(text, at)
                if body:
                    found.append((path, line, body))
                    continue
                for var in self.variables_named(text, at):
                    for b in self.connected(text, var):
                        found.append((path, line, b))
        # A control kept in a member of its own name.
        for path, text in self.files.items():
            if control in text:
                for b in self.connected(text, control, members=True):
                    found.append((path, 0, b))
        return found

    @staticmethod
    def lambda_after(text, at):
        """The lambda or method given in the same statement as the string at at."""
        end = text.find(";", at)
        statement = text[at:end if end > 0 else at + 400]
        m = re.search(r"\]\s*(?:\([^)]*\))?\s*(?:mutable\s*)?\{", statement)
        if m and "\n\n" not in statement[:m.start()]:
            return body_from(text, at + m.end() - 1)
        # connect(box, &Box::signal, this, &Window::Method): the last method named.
        methods = re.findall(r"&\w+::(\w+)", statement)
        return "calls " + methods[-1] + "();" if methods else ""

    @staticmethod
    def variables_named(text, at):
        """The variables the control named at at is kept in (an array's element by index)."""
        line_start = text.rfind("\n", 0, at) + 1
        line = text[line_start:text.find("\n", at)]
        m = re.match(r"\s*([\w.>\-]+(?:\[\w+\])?)\s*=\s*", line)
        if m:
            return [m.group(1)]
        # One of a list of names: its index picks the element "X[i] = ...(names[i])".
        opened = text.rfind("{", 0, at)
        head = text[text.rfind("\n", 0, opened) + 1:opened]
        m = re.search(r"(\w+)\s*\[\s*\]\s*=\s*$", head.rstrip() + " ")
        m = m or re.search(r"(\w+)\s*\[\s*\]\s*=", head)
        if not m:
            return []
        listed = text[opened:text.find("}", opened)]
        index = listed[:at - opened].count(",")
        used = re.search(r"([\w.>\-]+)\[(\w+)\]\s*=\s*[^;]*\b" + m.group(1) + r"\[\2\]", text)
        return [f"{used.group(1)}[{index}]"] if used else []

    @staticmethod
    def connected(text, var, members=False):
        bodies = []
        owner = r"(?:\w+(?:->|\.))?" if members else ""
        for m in re.finditer(r"connect\(\s*" + owner + re.escape(var) + r"\s*,", text):
            body = Code.lambda_after(text, m.end())
            if body:
                bodies.append(body)
        return bodies


def busy_in(code, body, depth=2):
    """yes, "via A" or "via A > B" (functions it calls, found by name, depth levels down), or
    None."""
    if BUSY.search(body):
        return "yes"
    if depth == 0:
        return None
    for callee in dict.fromkeys(re.findall(r"\b([A-Za-z_]\w*)\s*\(", body)):
        if callee in KEYWORDS or len(callee) < 4:
            continue
        for _, _, b in code.definitions(callee):
            if b is body:
                continue
            below = busy_in(code, b, depth - 1)
            if below:
                return "via " + callee + ("" if below == "yes" else " > " + below[4:])
    return None


def statements(design_dir):
    for name in sorted(os.listdir(design_dir)):
        if not name.endswith(".md"):
            continue
        procedure = None
        with open(os.path.join(design_dir, name), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if SECTION.match(line):
                    procedure = None
                heading = CAPTION.match(line.lstrip()) or HEADING.match(line.lstrip())
                if heading:
                    procedure = heading.group(1).rstrip(".")
                if POINTER.search(line):
                    yield name, number, procedure, line.strip()


def verdict(code, procedure):
    if not procedure:
        return "-", "not found"
    short = procedure.split(".")[-1]
    places = code.definitions(short)
    if not places and short.endswith(("_Click", "_Change", "_DblClick")):
        places = code.handler_bodies(short.rsplit("_", 1)[0])
    if not places:
        places = code.handler_bodies(short)
    if not places:
        return "-", "not found"
    # Every place of that name (windows share handler names): each with its own verdict.
    answers = {}
    for p, l, b in places:
        where = f"{p}:{l}" if l else p
        answers.setdefault(where, busy_in(code, b) or "NO")
    if set(answers.values()) == {"NO"}:
        # The work itself may leave the pointer to the functions that call it.
        callers = code.callers(short)
        busy = sorted({f for _, _, f, b in callers if BUSY.search(b)})
        idle = sorted({f for _, _, f, b in callers if not BUSY.search(b)})
        if busy:
            answer = "by caller " + ", ".join(busy[:3])
            return " ".join(list(answers)[:3]), answer + ("; not " + ", ".join(idle[:3])
                                                          if idle else "")
    if len(set(answers.values())) == 1:
        return " ".join(list(answers)[:3]), next(iter(answers.values()))
    return " ".join(f"{w}={a}" for w, a in list(answers.items())[:4]), "mixed"


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if not args:
        print(__doc__ or "usage: busy_pointer_sweep.py DESIGN_DIR [REPO] [--missing]",
              file=sys.stderr)
        return 2
    repo = args[1] if len(args) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(
        __file__)))
    code = Code(sources(repo))
    only_missing = "--missing" in argv
    rows = 0
    for name, number, procedure, text in statements(args[0]):
        where, answer = verdict(code, procedure)
        if only_missing and not (answer in ("NO", "not found", "mixed") or "; not " in answer):
            continue
        rows += 1
        excerpt = text if len(text) <= 110 else text[:107] + "..."
        print(f"{name}:{number}\t{procedure or '-'}\t{answer}\t{where}\t{excerpt}")
    print(f"{rows} rows", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
