#!/usr/bin/env python3
"""Mutation check of the portable core and the checking tool: does some native test notice a
small wrong change?

Applies the changes listed in scripts/mutations.json to the sources one at a time,
rebuilds the native tests incrementally in one build folder (build/mutate), runs them with
ctest and reports, for each change, whether a test failed (killed) or not (survived), then the
score per folder. A change whose text is no longer found exactly once in its file is reported
as stale and not counted. The source is always restored, also on Ctrl-C.

    scripts/mutate.py                            # every change
    scripts/mutate.py --only Cp932 --list        # which changes name a file matching Cp932
    scripts/mutate.py --only 'tools/tieout|Pacer' # the checking tool's and the pacer's changes

Each change is {"file", "find", "replace", "why"}: file relative to the tree (src/core/...,
tools/tieout/...), find a snippet that occurs exactly once in it. "accepted" gives the reason a
change may survive (no behaviour a user could notice tells it apart).
"""
import argparse
import json
import re
import signal
import subprocess
import sys
import time
from pathlib import Path

TREE = Path(__file__).resolve().parent.parent
MUTATIONS = TREE / "scripts" / "mutations.json"


def run(command, timeout, log):
    with open(log, "w") as out:
        try:
            return subprocess.run(command, cwd=TREE, stdout=out, stderr=subprocess.STDOUT, timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            return None


def print_folders(results):
    """One row per folder: what was killed, what survived (with and without an accepted reason)."""
    folders = {}
    for status, _, m in results:
        row = folders.setdefault(str(Path(m["file"]).parent), dict.fromkeys(
            ("killed", "survived", "accepted", "stale", "no-build"), 0))
        if status == "survived" and m.get("accepted"):
            status = "accepted"
        row[status] += 1
    if not folders:
        return
    width = max(len(folder) for folder in folders)
    print(f"{'folder':{width}}  killed  survived  accepted  stale  no-build  score")
    for folder in sorted(folders):
        row = folders[folder]
        counted = row["killed"] + row["survived"] + row["accepted"]
        score = f"{100.0 * row['killed'] / counted:.1f} %" if counted else "-"
        print(f"{folder:{width}}  {row['killed']:6}  {row['survived']:8}  {row['accepted']:8}  {row['stale']:5}  "
              f"{row['no-build']:8}  {score}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=str(TREE / "build" / "mutate"), help="build folder, reused between runs")
    parser.add_argument("--only", default="", help="only changes whose file path matches this regex")
    parser.add_argument("--list", action="store_true", help="check the snippets, apply nothing")
    parser.add_argument("--test-timeout", type=int, default=60, help="seconds per test")
    parser.add_argument("--build-timeout", type=int, default=900, help="seconds per rebuild")
    # Chromium's rendering of the preview and the sample's check only cost time: the page tieout
    # writes is compared by test_preview_tieout already, and the sample's check runs none of the
    # listed sources.
    parser.add_argument("--exclude", default="test_preview_chromium|test_sample",
                        help="ctest -E regex of tests to leave out (default: %(default)s)")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()

    # Numbered by their place in the whole list, so that #N names the same change in every run.
    mutations = list(enumerate(json.loads(MUTATIONS.read_text(encoding="utf-8"))))
    if args.only:
        mutations = [(i, m) for i, m in mutations if re.search(args.only, m["file"])]

    plans = []
    # Changes of one file follow each other, so that a restored file is recompiled once.
    for i, m in sorted(mutations, key=lambda entry: entry[1]["file"]):
        path = TREE / m["file"]
        count = path.read_text(encoding="utf-8").count(m["find"]) if path.is_file() else 0
        plans.append((i, m, path, count == 1))

    build = Path(args.build)
    logs = build / "mutation-logs"
    if not args.list:
        logs.mkdir(parents=True, exist_ok=True)
        if not (build / "CMakeCache.txt").exists():
            subprocess.run(["cmake", "-S", str(TREE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                            "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE"], check=True, cwd=TREE)
        print("baseline: building and running the unmutated tests", flush=True)
        if run(["cmake", "--build", str(build), f"-j{args.jobs}"], args.build_timeout, logs / "baseline-build.txt") != 0:
            sys.exit(f"the unmutated tree does not build: {logs / 'baseline-build.txt'}")
        ctest = ["ctest", "--test-dir", str(build), f"-j{args.jobs}", "--timeout", str(args.test_timeout)]
        if args.exclude:
            ctest += ["-E", args.exclude]
        if run(ctest, None, logs / "baseline-test.txt") != 0:
            sys.exit(f"the unmutated tests fail: {logs / 'baseline-test.txt'}")
        ctest.append("--stop-on-failure")

    interrupted = []
    signal.signal(signal.SIGINT, lambda *_: interrupted.append(True))
    signal.signal(signal.SIGTERM, lambda *_: interrupted.append(True))

    results = []
    for number, m, path, unique in plans:
        name = f"#{number + 1} {m['file']}: {m['why']}"
        if not unique:
            results.append(("stale", number, m))
            print(f"stale     {name}", flush=True)
            continue
        if args.list:
            results.append(("listed", number, m))
            continue
        if interrupted:
            break
        original = path.read_bytes()
        started = time.monotonic()
        try:
            path.write_bytes(original.replace(m["find"].encode("utf-8"), m["replace"].encode("utf-8"), 1))
            built = run(["cmake", "--build", str(build), f"-j{args.jobs}"], args.build_timeout,
                        logs / f"{number + 1}-build.txt")
            if built is None:
                status = "killed"  # a rebuild that never ends counts as noticed
            elif built != 0:
                status = "no-build"
            else:
                tested = run(ctest, args.test_timeout * 10, logs / f"{number + 1}-test.txt")
                status = "survived" if tested == 0 else "killed"
        finally:
            path.write_bytes(original)
        results.append((status, number, m))
        print(f"{status:9} {name} ({time.monotonic() - started:.0f} s)", flush=True)

    if args.list:
        print(f"{len(results)} changes, {sum(1 for r in results if r[0] == 'stale')} stale")
        return
    killed = sum(1 for r in results if r[0] == "killed")
    survived = [r for r in results if r[0] == "survived"]
    counted = killed + len(survived)
    print()
    print(f"killed {killed} of {counted} ({100.0 * killed / counted if counted else 0:.1f} %); "
          f"stale {sum(1 for r in results if r[0] == 'stale')}, "
          f"not building {sum(1 for r in results if r[0] == 'no-build')}")
    for _, number, m in survived:
        reason = m.get("accepted")
        print(f"survived  #{number + 1} {m['file']}: {m['why']}" + (f" -- accepted: {reason}" if reason else ""))
    print()
    print_folders(results)
    if interrupted:
        sys.exit("interrupted; the source is restored")


if __name__ == "__main__":
    main()
