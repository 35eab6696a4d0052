#!/usr/bin/env bash
# check_window_seams.sh [source folder]: fails when a seam of the program is kept where no list
# names it, so the program's wiring check could never find it empty. Flagged:
#   - in every class of the program's folders, a held std::function member (or a container of
#     them, or a type alias of one) outside a hook struct with a ForEachHook list
#     (VP_HOOKS_LISTED / VP_SEAMS_LISTED); a reference or pointer to one borrows a hook kept
#     elsewhere and is not flagged;
#   - in every window and widget class (one deriving from a Qt widget, directly or through the
#     program's own classes) and its bases, a virtual it declares itself (not an override of
#     Qt's): a test could override it to stand in for wiring no list names;
# and in a window that keeps its seams in a struct (a class with VP_FOR_EACH_SEAM) and its bases:
#   - a member of a type that holds hooks but has no ForEachHook list;
#   - a std::function variable at namespace scope in the window's own header or source file;
#   - a VisitSeams that walks anything but one listed struct: ForEachHook(self.member, visit).
# A plain scan of the program's sources (comments and string literals left out), not a C++
# parser, reading declarations (each declarator of one, a virtual after an attribute or a macro):
# a declaration it cannot read is not flagged. The few members that are no seams are
# named in `allowed` below with the reason.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
folders=(platform core scenery mainwindow charts chartdesign weather flightplan output simlink
         packages app)
for f in "${folders[@]}"; do
    [ -d "$f" ] || { echo "no folder $f in $(pwd)" >&2; exit 2; }
done

# "Class member: why it is no seam"; "Class *" for every virtual a class declares.
allowed='
CatalogueFileDialog C_Load_Click: abstract, each of the two file dialogs loads its own kind
DesignWindowBase *: the steps each of the four design windows takes in its own way
DesignWindow *: the view of the design engine on its window, answered by the design windows
AirwayRouteHost *: the view of the airway engine on the en-route window, which answers it
AutoRouteHost *: the view of the route search on the en-route window, which answers it
PlanWindowCloser *: the view of the program end on the plan window, which answers it
SimulatorWeather clock_: the clock the reports are dated by, the system clock from the start
Main targets_: the menu items targets, checked item by item by ProgramWiring
AeroInfoWindow clock_: the clock of the fill, the system clock the window sets itself
DataStore SlotChangeListeners: listeners, checked by ProgramWiring.TheDataStoreHasItsListeners
DataStore ChartSavedListeners: listeners, checked by ProgramWiring.TheDataStoreHasItsListeners
DesignGridSelection select_: the handler of the grid window, given to the constructor
DesignGridSelection doubleClick_: the handler of the grid window, given to the constructor
DesignGridSelection released_: the handler of the grid window, given to the constructor
TreeWidgetBinding images_: the pictures of the tree, given to the constructor by its window
TreeWidgetBinding onChoose_: the choice handler of the tree (a click or keys), set by its window as it builds it
TreeWidgetBinding onExpand_: the expand handler of the tree, set by its window as it builds it
TreeWidgetBinding onCollapse_: the collapse handler of the tree, set by its window as it builds it
MainMenuBar onClick_: the menu handler of the main window, given to the constructor
FPrintPreview printChart_: the chart painter, given to the constructor by the print road
FPrintFP inputs_: the plan pages source, given to the constructor by the print road
StorableLettersOnly dropped_: the answer of the note itself, given to the constructor by the note
SelArea loader_: the area load, given to the constructor by the scenery menu
GaugeControl chooser_: optional (without it the pointer nearest the press moves), its page sets it
StoredTextNote changed_: optional listener, set by the dialog that holds the note as it builds it
StoredTextNote texts_: the texts of the boxes the note watches, which it reads itself
FileReaders read_: the scan worker, given to the constructor by the scan
MapPickHook Picker: made with its hook struct and handed to the listed MapMouse SetObjectPicker
RoutePreviewInput Candidates: a call argument, filled by its one caller
DecompressSettings yieldEvents: a call setting, filled by its one caller
MissingFileQuestion beforeLookingAgain: a call argument, filled by its one caller, the scan copy step
SimLinkState Factory: the server factory, set by the link window as it is made
PlaceWhenShown place_: the placing of its one dialog, given to the constructor by PlaceDialog
CloseRequestFilter command_: the Exit or Cancel of its window, given to the constructor by it
CurrentChoiceWatch chosen_: the choice handler of its one view, given to the constructor by OnCurrentChoice
FrameReportWatch changed_: the frame report handler of the screen keeper, given to the constructor by WatchX11FrameReports
'

mapfile -d '' files < <(find "${folders[@]}" \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
# One awk over every file: a window's bases and the lists of its types may be anywhere.
awk -v allowed="$allowed" '
function fail(where, what) { print where ": " what; failures++ }
function trim(s) { gsub(/^[ \t\n]+|[ \t\n]+$/, "", s); return s }
# The text without its template arguments.
function bare(s,   t) { t = s; while (gsub(/<[^<>]*>/, "", t)) {} return t }
function words(s, out,   n, i, parts) {
    gsub(/[^A-Za-z0-9_:]+/, " ", s); n = split(s, parts, " ")
    for (i = 1; i <= n; i++) out[parts[i]] = 1
    return n
}
function classOf(head,   h, name) {
    h = head; while (gsub(/template[ \t\n]*<[^<>]*>/, "", h)) {}
    while (gsub(/<[^<>]*>/, "", h)) {}
    h = trim(h)
    if (h !~ /^(class|struct)[ \t\n]+[A-Za-z_][A-Za-z0-9_]*/) return ""
    sub(/^(class|struct)[ \t\n]+/, "", h); name = h; sub(/[^A-Za-z0-9_].*/, "", name)
    if (name == "final") return ""
    h = substr(h, length(name) + 1)
    if (h ~ /^[ \t\n]*(final[ \t\n]*)?:[^:]/) {
        sub(/^[^:]*:/, "", h); gsub(/(public|protected|private|virtual)/, "", h)
        bases[name] = h
    }
    return name
}
# A statement at class or namespace scope: a data member or variable, a type alias, a list.
function statement(s, line,   t, d, name, type, n, k, part, shared) {
    s = trim(s)
    if (s == "") return
    if (match(s, /VP_(HOOKS|SEAMS)_LISTED[ \t\n]*\([ \t\n]*[A-Za-z_][A-Za-z0-9_:]*/)) {
        t = substr(s, RSTART, RLENGTH); sub(/.*[(:][ \t\n]*/, "", t); listed[t] = 1
    }
    if (s ~ /VP_FOR_EACH_SEAM/ && kind[depth] == "class") seamy[name_[depth]] = file
    gsub(/VP_FOR_EACH_SEAM|Q_OBJECT|Q_GADGET/, "", s)
    # Attributes ([[nodiscard]], [[deprecated("...")]]) say nothing of what is declared.
    while (match(s, /\[\[[^]]*\]\]/)) s = substr(s, 1, RSTART - 1) " " substr(s, RSTART + RLENGTH)
    gsub(/(public|protected|private|signals|public slots|private slots)[ \t\n]*:/, "", s)
    s = trim(s)
    if (match(s, /^(using[ \t\n]+[A-Za-z_][A-Za-z0-9_]*[ \t\n]*=)/)) {
        t = substr(s, 1, RLENGTH); sub(/^using[ \t\n]+/, "", t); sub(/[ \t\n]*=$/, "", t)
        aliasOf[t] = substr(s, RLENGTH + 1)
        return
    }
    if (s ~ /^(typedef|friend|static_assert|template|enum|namespace|return|#)/) return
    # A virtual the class declares itself (an override of a base one names override or final):
    # the word may stand after an attribute or a macro ([[nodiscard]] virtual, Q_INVOKABLE
    # virtual); the name is the first one called after it, template arguments left out.
    if (kind[depth] == "class" && match(s, /(^|[^A-Za-z0-9_])virtual[ \t\n]/)) {
        if (s ~ /[ \t\n)](override|final)([^A-Za-z0-9_]|$)/) return
        t = bare(substr(s, RSTART + RLENGTH))
        if (!match(t, /[A-Za-z_~][A-Za-z0-9_]*[ \t\n]*\(/)) return
        t = substr(t, RSTART, RLENGTH); sub(/[ \t\n]*\($/, "", t)
        if (t !~ /^~/) {
            k = ++virtualCount[name_[depth]]
            virtualName[name_[depth], k] = t; virtualWhere[name_[depth], k] = file ":" line
        }
        return
    }
    # Each declarator of the statement: "T *a = nullptr, b;" declares a borrowed a and a held b.
    n = declarators(s, part)
    d = part[1]; sub(/=.*/, "", d); d = trim(d)
    if (bare(d) ~ /[()]/ || d !~ /[A-Za-z_][A-Za-z0-9_]*$/) return
    name = d; sub(/.*[^A-Za-z0-9_]/, "", name)
    type = substr(d, 1, length(d) - length(name))
    if (trim(type) == "") return
    declared(name, type, line)
    # The later declarators share the type of the first one, without its pointer or reference.
    shared = type; sub(/[ \t\n*&]+$/, "", shared)
    for (k = 2; k <= n; k++) {
        d = part[k]; sub(/=.*/, "", d); d = trim(d)
        if (d !~ /^[*& \t\n]*[A-Za-z_][A-Za-z0-9_]*$/) continue
        name = d; sub(/.*[^A-Za-z0-9_]/, "", name)
        declared(name, shared " " substr(d, 1, length(d) - length(name)), line)
    }
}
# A variable or member of the scope being read.
function declared(name, type, line,   k) {
    if (kind[depth] == "class") {
        k = ++memberCount[name_[depth]]
        memberName[name_[depth], k] = name; memberType[name_[depth], k] = type
        memberWhere[name_[depth], k] = file ":" line
    } else if (kind[depth] == "namespace") {
        k = ++globals; globalName[k] = name; globalType[k] = type
        globalWhere[k] = file ":" line; globalFile[k] = file
    }
}
# The declarators of a statement, split at the commas outside brackets and template arguments,
# into out[1..n].
function declarators(s, out,   n, i, c, open, angle) {
    delete out; n = 1; out[1] = ""; open = 0; angle = 0
    for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (index("([{", c)) open++
        else if (index(")]}", c) && open > 0) open--
        else if (c == "<") angle++
        else if (c == ">" && angle > 0 && substr(s, i - 1, 1) != "-") angle--
        else if (c == "," && open == 0 && angle == 0) { out[++n] = ""; continue }
        out[n] = out[n] c
    }
    return n
}
function parse(text,   n, i, c, c2, s, line, head, cls) {
    n = length(text); s = ""; line = 1; depth = 0; kind[0] = "namespace"; name_[0] = ""
    capture = -1
    for (i = 1; i <= n; i++) {
        c = substr(text, i, 1)
        if (c == "\n") line++
        if (c == "/" && (c2 = substr(text, i + 1, 1)) == "/") {
            while (i <= n && substr(text, i, 1) != "\n") i++
            line++; s = s "\n"; continue
        }
        if (c == "/" && c2 == "*") {
            for (i += 2; i <= n && substr(text, i, 2) != "*/"; i++)
                if (substr(text, i, 1) == "\n") line++
            i++; continue
        }
        if (c == "\"" || c == "\047") {
            for (i++; i <= n && substr(text, i, 1) != c; i++)
                if (substr(text, i, 1) == "\\") i++
            s = s c c; continue
        }
        if (c == "#" && s !~ /[^ \t\n]/) {  # a preprocessor line, with its continuations
            while (i <= n && (substr(text, i, 1) != "\n" || substr(text, i - 1, 1) == "\\")) {
                if (substr(text, i, 1) == "\n") line++
                i++
            }
            line++; continue
        }
        if (capture >= 0 && depth >= capture) captured = captured c
        if (c == "{") {
            head = s; cls = ""
            if (head ~ /(^|[^A-Za-z0-9_])namespace([^A-Za-z0-9_]|$)/ || head ~ /extern/) {
                kind[depth + 1] = "namespace"
            } else if ((cls = classOf(head)) != "") {
                kind[depth + 1] = "class"; name_[depth + 1] = cls; classFile[cls] = file
            } else {
                if (kind[depth] != "other") statement(head, line)
                if (kind[depth] == "class" && head ~ /VisitSeams[ \t\n]*\(/ && capture < 0) {
                    capture = depth + 1; captured = ""; captureClass = name_[depth]
                }
                kind[depth + 1] = "other"; name_[depth + 1] = name_[depth]
            }
            depth++; s = ""; continue
        }
        if (c == "}") {
            if (depth == capture) {
                visitBody[captureClass] = substr(captured, 1, length(captured) - 1); capture = -1
            }
            if (depth > 0) depth--
            s = ""; continue
        }
        if (c == ";") {
            if (kind[depth] != "other") statement(s, line)
            s = ""; continue
        }
        s = s c
    }
}
function isFunctionType(type,   t, w, n) {
    if (type ~ /(^|[^A-Za-z0-9_])(std::)?function[ \t\n]*</) return 1
    t = bare(type); delete w; words(t, w)
    for (n in w) if (n in aliasOf && aliasOf[n] ~ /function[ \t\n]*</) return 1
    return 0
}
# A held struct of hooks (not one borrowed through a pointer or a reference).
function holdsHooks(type,   w, n) {
    if (type ~ /[*&]|ptr[ \t\n]*<|QPointer/) return ""
    delete w; words(bare(type), w)
    for (n in w) if (n in hookHolder) return n
    return ""
}
function checkClass(c, window,   k, type, held, key, b, bw, n) {
    if (c in checked) return
    checked[c] = 1
    for (k = 1; k <= memberCount[c]; k++) {
        type = memberType[c, k]; key = c " " memberName[c, k]
        if (key in allow) continue
        where = memberWhere[c, k] ": " window (c == window ? "" : " (base " c ")")
        if (!isFunctionType(type) && (held = holdsHooks(type)) != "" && !(held in listed))
            fail(where, "member " memberName[c, k] " holds hooks of " held \
                        ", which has no ForEachHook list")
    }
    delete bw; words(bare(bases[c]), bw)
    for (b in bw) { n = b; sub(/.*::/, "", n); if (n in classFile) checkClass(n, window) }
}
# A function member held by the class itself: not one borrowed through a pointer or reference.
function holdsFunction(type,   t) {
    if (!isFunctionType(type)) return 0
    t = type; while (gsub(/<[^<>]*>/, "", t)) {}
    return t !~ /[*&]/
}
# A class deriving from a Qt widget, directly or through classes of the program.
function isWidget(c,   bw, b, n, found) {
    if (c in widgetSeen) return widgetSeen[c]
    widgetSeen[c] = 0; found = 0
    delete bw; words(bare(bases[c]), bw)
    for (b in bw) {
        n = b; sub(/.*::/, "", n)
        if (n ~ /^Q[A-Z]/ && n !~ nonWidget) found = 1
        else if (n in classFile && isWidget(n)) found = 1
    }
    return widgetSeen[c] = found
}
# A widget class and its program bases: each virtual the class declares itself.
function checkVirtuals(c, widget,   k, key, bw, b, n) {
    if (c in virtualsChecked) return
    virtualsChecked[c] = 1
    for (k = 1; k <= virtualCount[c]; k++) {
        key = c " " virtualName[c, k]
        if (!(key in allow) && !((c " *") in allow))
            fail(virtualWhere[c, k] ": " widget (c == widget ? "" : " (base " c ")"),
                 "virtual " virtualName[c, k] " of a window class is in no seam list")
    }
    delete bw; words(bare(bases[c]), bw)
    for (b in bw) { n = b; sub(/.*::/, "", n); if (n in classFile) checkVirtuals(n, widget) }
}
FNR == 1 && NR > 1 { parse(text); text = "" }
FNR == 1 { file = FILENAME }
{ text = text $0 "\n" }
END {
    parse(text)
    n = split(allowed, lines, "\n")
    for (i = 1; i <= n; i++) if (lines[i] ~ /:/) { k = lines[i]; sub(/:.*/, "", k); allow[k] = 1 }
    # The types that hold hooks, directly or through a member.
    for (c in memberCount) for (k = 1; k <= memberCount[c]; k++)
        if (isFunctionType(memberType[c, k])) hookHolder[c] = 1
    do {
        grown = 0
        for (c in memberCount) if (!(c in hookHolder))
            for (k = 1; k <= memberCount[c]; k++)
                if (holdsHooks(memberType[c, k]) != "") { hookHolder[c] = 1; grown = 1; break }
    } while (grown)
    # Every class: a hook it holds is in a listed hook struct.
    for (c in memberCount) if (!(c in listed)) for (k = 1; k <= memberCount[c]; k++)
        if (holdsFunction(memberType[c, k]) && !((c " " memberName[c, k]) in allow))
            fail(memberWhere[c, k] ": " c, "hook member " memberName[c, k] \
                 " outside a listed hook struct")
    nonWidget = "^(QObject|QValidator|QAbstract(Table|List|Item)Model|QStyledItemDelegate)$"
    for (c in classFile) if (isWidget(c)) { widgets++; checkVirtuals(c, c) }
    windows = 0
    for (w in seamy) {
        windows++
        delete checked; checkClass(w, w)
        body = visitBody[w]; gsub(/[ \t\n]+/, "", body)
        if (body !~ /^ForEachHook\(self\.[A-Za-z_][A-Za-z0-9_]*,visit\);$/) {
            fail(classFile[w] ": " w, "VisitSeams walks more than one seam struct: " body)
        } else {
            m = body; sub(/^ForEachHook\(self\./, "", m); sub(/,.*/, "", m)
            for (k = 1; k <= memberCount[w]; k++) if (memberName[w, k] == m) {
                delete t; words(bare(memberType[w, k]), t)
                ok = 0; for (x in t) if (x in listed) ok = 1
                if (!ok) fail(memberWhere[w, k] ": " w, "its seam struct has no VP_SEAMS_LISTED")
            }
        }
        stem = classFile[w]; sub(/\.h$/, "", stem)
        for (k = 1; k <= globals; k++) {
            g = globalFile[k]; sub(/\.(h|cpp)$/, "", g)
            if (g == stem && isFunctionType(globalType[k]))
                fail(globalWhere[k] ": " w, "hook variable " globalName[k] " outside the seam struct")
        }
    }
    if (windows == 0) { print "no window with VP_FOR_EACH_SEAM found"; exit 2 }
    if (failures) {
        print failures " seam(s) outside a listed struct: keep every seam in a struct its list names"
        exit 1
    }
    print "every class keeps its hooks in a listed struct, " widgets " window classes declare " \
          "no virtual but those allowed, " windows " windows keep every seam in their seam struct"
}' "${files[@]}"
