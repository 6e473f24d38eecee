#!/usr/bin/env python3
"""The start-up code layout: scripts/gen-start-order over a small callgrind output, and the program as linked.

  start_order_check.py TOVI SOURCE_DIR

1. The generator lists the functions of the named program only, once each, without callgrind's recursion
   marks, with a constructor's and destructor's other variant, a thunk in its own section (one defined in its
   class) and under its function, a cold part under the cold code's name, and skips names that are no symbols.
2. The program has the start-up section, before the rest of its code, in its executable segment, and the
   functions run at every start (main, the event filter of the application) lie in it.
"""
import os
import re
import subprocess
import sys
import tempfile

CALLGRIND = """# callgrind format
version: 1
creator: callgrind-3.19.0
events: Ir
ob=(1) /opt/x/tovi
fl=(1) a.cpp
fn=(1) _ZN3app4MainEv
1 5
cob=(2) /usr/lib/libQt5Core.so.5
cfi=(2) ???
cfn=(2) _ZN7QObject5eventEP6QEvent
calls=1 0
1 9
fn=(3) _ZN3app6WidgetC1EP7QWidget
1 3
fn=(4) _ZN3app6WidgetD2Ev'2
1 1
fn=(5) _ZThn16_N3app6Widget5eventEP6QEvent
1 1
fn=(6) _ZN3app4Main3runEv.cold
1 1
fn=(7) 0x0000000000212b50
1 1
fn=(8) _ZN5QListI7QStringEC2IPKS0_Lb1EEET_S5_
1 1
ob=(2)
fn=(2)
1 4
ob=(3) /opt/x/tovi-copy
fn=(9) _ZN3app5OtherEv
1 1
ob=(1)
fn=(1)
1 2
fn=(4)
1 1
"""


def fail(message):
    print("FAIL:", message)
    return 1


def check_generator(source):
    with tempfile.TemporaryDirectory() as root:
        path = os.path.join(root, "cg.out")
        with open(path, "w") as f:
            f.write(CALLGRIND)
        script = os.path.join(source, "scripts", "gen-start-order")
        text = subprocess.run([sys.executable, script, "--object", "tovi", path], capture_output=True, text=True,
                              check=True).stdout
        both = subprocess.run([sys.executable, script, "--object", "tovi", "--object", "tovi-copy", path],
                              capture_output=True, text=True, check=True).stdout
    patterns = re.findall(r"^\s+\*\((\S+)\)$", text, re.M)
    wanted = [
        ".text._ZN3app4MainEv",
        ".text._ZN3app6WidgetC1EP7QWidget", ".text._ZN3app6WidgetC2EP7QWidget",
        ".text._ZN3app6WidgetD2Ev", ".text._ZN3app6WidgetD1Ev",
        ".text._ZThn16_N3app6Widget5eventEP6QEvent", ".text._ZN3app6Widget5eventEP6QEvent",
        ".text.unlikely._ZN3app4Main3runEv",
        ".text._ZN5QListI7QStringEC2IPKS0_Lb1EEET_S5_", ".text._ZN5QListI7QStringEC1IPKS0_Lb1EEET_S5_",
    ]
    if patterns != wanted:
        return fail("generator listed %s, wanted %s" % (patterns, wanted))
    if "QObject" in text or "0x0000" in text or "Other" in text:
        return fail("generator listed another object's function or an address:\n" + text)
    if ".text._ZN3app5OtherEv" not in both:
        return fail("a second program name does not count its runs")
    if "INSERT BEFORE .text;" not in text or ".text.startup" not in text:
        return fail("no insertion before the code or no static initialisers:\n" + text)
    return 0


def check_program(tovi):
    sections = subprocess.run(["readelf", "-SW", tovi], capture_output=True, text=True, check=True).stdout
    found = {}
    for m in re.finditer(r"\]\s+(\.text(?:\.start)?)\s+PROGBITS\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", sections):
        found[m.group(1)] = (int(m.group(2), 16), int(m.group(3), 16))
    if ".text.start" not in found or ".text" not in found:
        return fail("no start-up section in %s:\n%s" % (tovi, sections))
    start, size = found[".text.start"]
    if start + size > found[".text"][0]:
        return fail("the start-up section does not come before the rest of the code")
    segments = subprocess.run(["readelf", "-lW", tovi], capture_output=True, text=True, check=True).stdout
    if not re.search(r"^\s+\d+\s+.*\.text\.start .*\.text\b", segments, re.M):
        return fail("the start-up section is not in the code's segment:\n" + segments)
    symbols = subprocess.run(["nm", tovi], capture_output=True, text=True, check=True).stdout
    addresses = {}
    for line in symbols.splitlines():
        parts = line.split()
        if len(parts) == 3:
            addresses[parts[2]] = int(parts[0], 16)
    for name in ("main", "_ZN12Brevanteclor3Vyk11Application6notifyEP7QObjectP6QEvent"):
        if name not in addresses:
            return fail("no symbol %s" % name)
        if not start <= addresses[name] < start + size:
            return fail("%s lies outside the start-up section" % name)
    return 0


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    failed = check_generator(sys.argv[2]) or check_program(sys.argv[1])
    if not failed:
        print("start-up layout: ok")
    return failed


if __name__ == "__main__":
    sys.exit(main())
