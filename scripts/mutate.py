#!/usr/bin/env python3
"""Mutation check of the portable core: does some native test notice a small wrong change?

Applies the changes listed in scripts/mutations.json to the core's sources one at a time,
rebuilds the native tests incrementally in one build folder (build/mutate), runs them with
ctest and reports, for each change, whether a test failed (killed) or not (survived). A change
whose text is no longer found exactly once in its file is reported as stale and not counted.
The source is always restored, also on Ctrl-C.

    scripts/mutate.py                     # every change
    scripts/mutate.py --only Cp932 --list # which changes name a file matching Cp932

Each change is {"file", "find", "replace", "why"}: file relative to the core's root (src/core
when it exists, else src; a file not found at that path is looked for by its name under the
root), find a snippet that occurs exactly once in it. "accepted" gives the reason a change may
survive (no behaviour a user could notice tells it apart).
"""
import argparse
import json
import os
import signal
import subprocess
import sys
import time
from pathlib import Path

TREE = Path(__file__).resolve().parent.parent
MUTATIONS = TREE / "scripts" / "mutations.json"


def core_root():
    core = TREE / "src" / "core"
    return core if core.is_dir() else TREE / "src"


def resolve(root, relative):
    path = root / relative
    if path.is_file():
        return path
    matches = [p for p in root.rglob(Path(relative).name) if p.is_file()]
    return matches[0] if len(matches) == 1 else None


def run(command, timeout, log):
    with open(log, "w") as out:
        try:
            return subprocess.run(command, cwd=TREE, stdout=out, stderr=subprocess.STDOUT, timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=str(TREE / "build" / "mutate"), help="build folder, reused between runs")
    parser.add_argument("--only", default="", help="only changes whose file path contains this text")
    parser.add_argument("--list", action="store_true", help="check the snippets, apply nothing")
    parser.add_argument("--test-timeout", type=int, default=60, help="seconds per test")
    parser.add_argument("--build-timeout", type=int, default=900, help="seconds per rebuild")
    # The preview's rendering and the sample journal's check run no core code; they only cost time.
    parser.add_argument("--exclude", default="test_preview_chromium|test_sample",
                        help="ctest -E regex of tests to leave out (default: %(default)s)")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()

    root = core_root()
    mutations = json.loads(MUTATIONS.read_text(encoding="utf-8"))
    if args.only:
        mutations = [m for m in mutations if args.only in m["file"]]
    # Changes of one file follow each other, so that a restored file is recompiled once.
    order = sorted(range(len(mutations)), key=lambda i: mutations[i]["file"])

    plans = []
    for i in order:
        m = mutations[i]
        path = resolve(root, m["file"])
        text = path.read_text(encoding="utf-8") if path else ""
        count = text.count(m["find"]) if path else 0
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
    if interrupted:
        sys.exit("interrupted; the source is restored")


if __name__ == "__main__":
    main()
