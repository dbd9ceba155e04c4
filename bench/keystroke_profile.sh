#!/usr/bin/env bash
# One keystroke in the entry of the shown window (bench/keystroke.cpp, offscreen), counted
# two ways:
# - instructions a keystroke, and calls of the program's own functions, under callgrind
#   over 200 keystrokes after a warm-up (each keystroke with the painting it causes);
# - per field, inside one keystroke, with a debugger: reads of its text from Qt, the
#   control layer's change handling, repaint requests and paints.
# Calls and crossings need a build with debug information (Debug): a function's source file
# says whether it is the control layer's (src/ui), the Qt backend's (src/ui/qt) or the
# window's (src/window); in an optimised build they are inlined away, and only the
# instruction count means something.
#   bench/keystroke_profile.sh <build dir> [directory for the callgrind file]
set -euo pipefail
build=$(realpath "${1:?build dir}")
out=$(realpath "${2:-$(mktemp -d)}")
mkdir -p "$out"
locale=${VELBOR_BENCH_LOCALE:-ru_RU.UTF-8}
export LC_ALL=C
run=(env LC_ALL="$locale" LANG="$locale" QT_QPA_PLATFORM=offscreen)
pairs=100

echo "locale $locale; files in $out"
rm -f "$out/keystroke.out"*
"${run[@]}" valgrind --tool=callgrind --instr-atstart=no \
    --callgrind-out-file="$out/keystroke.out" "$build/bench/keystroke" "$pairs" 2>/dev/null
python3 - "$out/keystroke.out" $((2 * pairs)) <<'PY'
import collections, re, sys

path, keystrokes = sys.argv[1], int(sys.argv[2])
names = {"fl": {}, "fn": {}}
def name(kind, text):
    # Compressed names: "(id) name" the first time, "(id)" after.
    m = re.match(r"\((\d+)\)(?: (.*))?", text)
    if not m:
        return text
    if m.group(2) is not None:
        names[kind][m.group(1)] = m.group(2)
    return names[kind][m.group(1)]

file_of = {}
calls = collections.Counter()  # (caller, callee) -> calls
total = 0
fl = fn = cfn = None
pending_calls = None
for line in open(path):
    line = line.rstrip("\n")
    key, _, value = line.partition("=")
    if key in ("fl", "fi", "fe") and "=" in line:
        f = name("fl", value)
        if key == "fl":
            fl = f
    elif key == "fn" and "=" in line:
        fn = name("fn", value)
        file_of.setdefault(fn, fl)
    elif key in ("cfl", "cfi") and "=" in line:
        name("fl", value)
    elif key == "cfn" and "=" in line:
        cfn = name("fn", value)
    elif key == "calls" and "=" in line:
        pending_calls = int(value.split()[0])
    elif line.startswith("totals:"):
        total = int(line.split()[1])
    elif pending_calls is not None and line[:1].isdigit() or (pending_calls is not None and line[:1] in "+-*"):
        calls[(fn, cfn)] += pending_calls
        pending_calls = None

def layer(function):
    f = file_of.get(function) or ""
    for folder, label in (("/src/ui/qt/", "qt"), ("/src/ui/", "ui"), ("/src/window/", "window")):
        if folder in f:
            return label
    return None

own = sum(n for (caller, callee), n in calls.items() if layer(callee))
crossings = sum(n for (caller, callee), n in calls.items()
                if {layer(caller), layer(callee)} == {"qt", "ui"})
def called(pattern):
    return sum(n for (caller, callee), n in calls.items() if callee and re.search(pattern, callee))

per = lambda n: f"{n / keystrokes:.1f}"
print(f"instructions a keystroke: {total / keystrokes:,.0f}")
if not file_of or not any(layer(f) for f in file_of):
    print("(no debug information: calls and crossings need a Debug build)")
    sys.exit()
print(f"calls of the control layer's, the Qt backend's and the window's functions: {per(own)}")
print(f"crossings between the Qt backend and the control layer: {per(crossings)}")
for label, pattern in (("TEdit::Change", r"^TEdit::Change\([^)]*\)('\d+)?$"),
                       ("TEdit::SetText", r"^TEdit::SetText\([^)]*\)('\d+)?$"),
                       ("EditPeer::RaiseChange", r"^EditPeer::RaiseChange\([^)]*\)('\d+)?$"),
                       ("TEdit::Native", r"^TEdit::Native\([^)]*\) const('\d+)?$")):
    print(f"  {label}: {per(called(pattern))}")
PY

# The debugger's count, per field, inside one keystroke: the control layer's functions are
# there to stop at only in a build with debug information.
if ! file -L "$build/bench/keystroke" | grep -q 'with debug_info'; then
    exit 0
fi
cat >"$out/keystroke_count.py" <<'PY'
import collections, gdb

counts = collections.defaultdict(collections.Counter)
fields = {}

class Count(gdb.Breakpoint):
    # `this` is the first argument, the second where the result is returned in memory.
    def __init__(self, spec, label, this="$rdi", unless_called_from=None):
        super().__init__(spec, internal=True)
        self.label, self.this, self.unless = label, this, unless_called_from
        self.enabled = False
    def stop(self):
        # A call through the program's own linkage table stops twice: once there.
        if (gdb.newest_frame().name() or "").endswith("@plt"):
            return False
        if self.unless:
            caller = gdb.newest_frame().older()
            if caller is not None and caller.name() == self.unless:
                return False
        this = int(gdb.parse_and_eval(self.this))
        counts[self.label][fields.get(this, "other")] += 1
        return False

watched = [Count("QLineEdit::text", "text read from Qt", this="$rsi"),
           Count("QWidget::update()", "update()"),
           # update() asks update(QRect) for the whole widget: counted once, above.
           Count("QWidget::update(QRect const&)", "update(QRect)",
                 unless_called_from="QWidget::update()"),
           Count("QWidget::update(QRegion const&)", "update(QRegion)"),
           Count("QWidget::repaint()", "repaint()"),
           Count("EntryField::paintEvent", "painted"),
           Count("TEdit::Change", "TEdit::Change"),
           Count("EditPeer::RaiseChange", "EditPeer::RaiseChange")]
# The one place that raises OnChange, where there is one (it was inside TEdit::Change).
watched.append(Count("TEdit::RaiseOnChange", "TEdit::RaiseOnChange"))

class Switch(gdb.Breakpoint):
    def __init__(self, spec, on):
        super().__init__(spec, internal=True)
        self.on = on
    def stop(self):
        if self.on:
            for i, name in enumerate(("Edit1", "Edit2", "Edit3")):
                for j in (0, 1):
                    fields[int(gdb.parse_and_eval(f"((long*)&gMeasuredFields)[{2 * i + j}]"))] = name
        for b in watched:
            b.enabled = self.on
        return False

Switch("KeystrokeBegins", True)
Switch("KeystrokeEnds", False)
gdb.execute("run")
for label in [b.label for b in watched]:
    row = counts[label]
    print(f"  {label:24}" + "".join(f" {name} {row[name]}" for name in ("Edit1", "Edit2", "Edit3", "other")))
PY
echo "one keystroke, per field (gdb):"
"${run[@]}" gdb -q -batch -ex "set breakpoint pending on" -x "$out/keystroke_count.py" \
    --args "$build/bench/keystroke" 1 2>&1 | grep -E '^  |WRONG' || true
