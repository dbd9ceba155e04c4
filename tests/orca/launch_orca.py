#!/usr/bin/python3
# Starts Debian's Orca as /usr/bin/orca does, with its debug log (where it writes every
# utterance) written a line at a time, so that a test reads what Orca says as it says it;
# Orca's own launcher buffers the file. Orca's installed files are left as they are.
# Usage: launch_orca.py <debug log> [orca's options]
import builtins
import runpy
import sys

log = sys.argv[1]
sys.argv = [sys.argv[0], "--debug-file", log] + sys.argv[2:]
cli = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")["main"].__globals__


def open_log(path, mode="r"):
    # Orca's launcher asks for every detail; its utterances are information enough, and
    # the details slow it down several times over.
    cli["debug"].debugLevel = cli["debug"].LEVEL_INFO
    return builtins.open(path, mode, buffering=1, encoding="utf-8")


cli["open"] = open_log
# Orca refuses to start beside another Orca of the same user anywhere on the machine;
# this one has buses of its own and speaks to no one else.
cli["otherOrcas"] = lambda: []
sys.exit(cli["main"]())
