#!/usr/bin/env python3
"""Regenerates every generated file of content/ into a temporary folder and fails, naming each
file, where the result is not what is in the source tree.

  python3 tools/checks/generated-content.py [SOURCE_ROOT]

A generator is a script of tools/content/ with a main guard (`if __name__ == "__main__":`); it
writes through scenekit.write_text or write_content, which honour VORTREL_CONTENT_OUT. Each one
runs twice, with different hash seeds, into folders of its own. Reported, one line per file:
  - a file that differs from the committed one, or that is written but not committed;
  - a committed file whose header says a generator writes it, that no generator wrote;
  - a file two generators write, or that one generator writes differently on two runs;
  - a file under content/ that changed while the generators ran (one wrote past scenekit);
  - a generator that failed.
Exit status 0 when everything matches, 1 when anything does not, 2 when nothing could be run.
"""
import concurrent.futures
import hashlib
import os
import re
import subprocess
import sys
import tempfile

MAIN_GUARD = re.compile(r'^if __name__ == ["\']__main__["\']\s*:', re.M)
HEADER = re.compile(r"^// Written by (tools/content/[\w./-]+?\.py)\b")
SEEDS = ("1", "2")


def generators(root):
    folder = os.path.join(root, "tools", "content")
    found = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name.endswith(".py") and os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                if MAIN_GUARD.search(f.read()):
                    found.append(path)
    return found


def files_under(folder):
    out = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            with open(path, "rb") as f:
                out[os.path.relpath(path, folder).replace(os.sep, "/")] = f.read()
    return out


def run(script, out_dir, seed):
    env = dict(os.environ, VORTREL_CONTENT_OUT=out_dir, PYTHONHASHSEED=seed)
    os.makedirs(out_dir)
    # The scratch folder as the working directory keeps stray relative writes out of the tree.
    done = subprocess.run([sys.executable, script], cwd=out_dir, env=env, capture_output=True,
                          text=True, timeout=600)
    return done.returncode, done.stderr


def where_they_part(committed, generated, context=3):
    """The first line at which the two differ, with a few lines of each from there (a full diff
    of a 15,000-line scene takes difflib half a minute)."""
    a = committed.decode("utf-8", "replace").splitlines()
    b = generated.decode("utf-8", "replace").splitlines()
    at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    shown = [f"    from line {at + 1} ({len(a)} lines committed, {len(b)} generated):"]
    x, y = (a[at] if at < len(a) else ""), (b[at] if at < len(b) else "")
    col = next((i for i, (p, q) in enumerate(zip(x, y)) if p != q), min(len(x), len(y)))
    start = max(0, col - 60)  # compact files are one long line: show where it parts

    def clip(line):
        return ("..." if start else "") + line[start:start + 120] + ("..." if len(line) > start + 120 else "")
    shown += ["    - " + clip(line) for line in a[at:at + context]]
    shown += ["    + " + clip(line) for line in b[at:at + context]]
    return shown


def check(root):
    root = os.path.abspath(root)
    content = os.path.join(root, "content")
    scripts = generators(root)
    if not scripts:
        print(f"generated-content: no generator under {root}/tools/content")
        return 2
    rel = {s: os.path.relpath(s, root).replace(os.sep, "/") for s in scripts}
    before = {k: hashlib.sha256(v).digest() for k, v in files_under(content).items()}
    problems = []
    written = {}  # file under content/ -> (generator, bytes)
    failed = set()
    with tempfile.TemporaryDirectory(prefix="vortrel-content-") as tmp:
        jobs = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
            for i, s in enumerate(scripts):
                for seed in SEEDS:
                    out = os.path.join(tmp, f"{i}-{seed}")
                    jobs[(s, seed)] = (out, pool.submit(run, s, out, seed))
        for s in scripts:
            runs = []
            for seed in SEEDS:
                out, job = jobs[(s, seed)]
                try:
                    code, err = job.result()
                except subprocess.TimeoutExpired:
                    code, err = "timeout", ""
                if code != 0:
                    tail = err.strip().splitlines()[-1:] or ["no output"]
                    problems.append(f"{rel[s]}: failed (exit {code}): {tail[0]}")
                    failed.add(rel[s])
                    runs = None
                    break
                runs.append(files_under(out))
            if runs is None:
                continue
            first, second = runs
            for name in sorted(set(first) | set(second)):
                if first.get(name) != second.get(name):
                    problems.append(f"content/{name}: {rel[s]} writes it differently on two runs "
                                    "(hash order, time or an unseeded random?)")
            for name, data in first.items():
                if name in written:
                    problems.append(f"content/{name}: written by both {written[name][0]} and {rel[s]}")
                written[name] = (rel[s], data)
    after = files_under(content)
    for name in sorted(set(before) | set(after)):
        if before.get(name) != (hashlib.sha256(after[name]).digest() if name in after else None):
            problems.append(f"content/{name}: changed in the source tree while the generators ran; "
                            "generators must write through scenekit.write_text")
    for name in sorted(written):
        script, data = written[name]
        committed = after.get(name)
        if committed is None:
            problems.append(f"content/{name}: written by {script} but not committed")
        elif committed != data:
            problems.append(f"content/{name}: differs from what {script} writes; "
                            f"run python3 {script} and commit the result")
            problems.extend(where_they_part(committed, data))
    for name in sorted(after):
        if name in written:
            continue
        head = HEADER.match(after[name][:200].decode("utf-8", "replace"))
        if head and head.group(1) not in failed:  # a failed generator is named once, above
            problems.append(f"content/{name}: says it is written by {head.group(1)}, "
                            "but no generator writes it")
    for line in problems:
        print(line)
    if problems:
        return 1
    print(f"generated-content: {len(written)} files from {len(scripts)} generators match the source tree")
    return 0


if __name__ == "__main__":
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    sys.exit(check(sys.argv[1] if len(sys.argv) > 1 else top))
