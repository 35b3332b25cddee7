"""The drift check on a small tree of its own: the real scenekit writer, a generator or two, and
committed content that matches them or does not."""
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(TOP, "tools", "checks", "generated-content.py")

# Writes scenes/A.json and prefabs/B.json as the game's generators do.
GOOD = """
    import os, sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from scenekit import write_content
    if __name__ == "__main__":
        write_content("scenes/A.json", {"objects": [{"name": "A"}]}, "Written by tools/content/good.py.")
        write_content("prefabs/B.json", {"objects": [{"name": "B"}]}, "Written by tools/content/good.py.")
"""
A = '// Written by tools/content/good.py.\n{"objects":[{"name":"A"}]}\n'
B = '// Written by tools/content/good.py.\n{"objects":[{"name":"B"}]}\n'


class Tree:
    def __init__(self, scripts, committed):
        self.root = tempfile.mkdtemp(prefix="vortrel-drift-test-")
        tools = os.path.join(self.root, "tools", "content")
        os.makedirs(tools)
        shutil.copy(os.path.join(TOP, "tools", "content", "scenekit.py"), tools)
        for name, body in scripts.items():
            with open(os.path.join(tools, name), "w", encoding="utf-8") as f:
                f.write(textwrap.dedent(body))
        os.makedirs(os.path.join(self.root, "content"))
        for name, body in committed.items():
            self.commit(name, body)

    def commit(self, name, body):
        path = os.path.join(self.root, "content", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(body)

    def read(self, name):
        with open(os.path.join(self.root, "content", name), encoding="utf-8") as f:
            return f.read()

    def check(self):
        env = dict(os.environ)
        env.pop("VORTREL_CONTENT_OUT", None)
        done = subprocess.run([sys.executable, CHECK, self.root], capture_output=True, text=True,
                              env=env, timeout=120)
        named = sorted({line.split(":")[0] for line in done.stdout.splitlines()
                        if line and not line.startswith(" ") and not line.startswith("generated-content")})
        return done.returncode, named, done.stdout


class GeneratedContentCheck(unittest.TestCase):
    def tearDown(self):
        shutil.rmtree(self.tree.root, ignore_errors=True)

    def test_names_each_file_that_does_not_match_and_no_other(self):
        cases = [
            ("everything committed as generated", {}, {"scenes/A.json": A, "prefabs/B.json": B}, 0, []),
            ("an edited output", {}, {"scenes/A.json": A.replace('"A"', '"A2"'), "prefabs/B.json": B},
             1, ["content/scenes/A.json"]),
            ("an output never committed", {}, {"scenes/A.json": A}, 1, ["content/prefabs/B.json"]),
            ("a file its header says is generated, that nothing writes", {},
             {"scenes/A.json": A, "prefabs/B.json": B, "scenes/Old.json": "// Written by tools/content/old.py.\n{}\n"},
             1, ["content/scenes/Old.json"]),
            ("a hand-written file stays out of it", {},
             {"scenes/A.json": A, "prefabs/B.json": B, "materials.json": "// The material library.\n{}\n"}, 0, []),
            ("output that follows the hash seed",
             {"seeded.py": """
                import os, sys
                sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
                from scenekit import write_text
                if __name__ == "__main__":
                    write_text("scenes/C.json", str(hash("vortrel")))
              """}, {"scenes/A.json": A, "prefabs/B.json": B}, 1, ["content/scenes/C.json"]),
            ("two generators writing one file",
             {"again.py": GOOD.replace("prefabs/B.json", "prefabs/Other.json")},
             {"scenes/A.json": A, "prefabs/B.json": B, "prefabs/Other.json": B}, 1, ["content/scenes/A.json"]),
            ("a generator that fails, named once for its files",
             {"broken.py": 'if __name__ == "__main__":\n    raise SystemExit("no road")\n'},
             {"scenes/A.json": A, "prefabs/B.json": B, "scenes/Road.json": "// Written by tools/content/broken.py.\n{}\n"},
             1, ["tools/content/broken.py"]),
            ("a generator writing into the source tree",
             {"stray.py": """
                import os, sys
                sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
                from scenekit import CONTENT
                if __name__ == "__main__":
                    open(os.path.join(CONTENT, "scenes", "A.json"), "w").write("stray")
              """}, {"scenes/A.json": A, "prefabs/B.json": B}, 1, ["content/scenes/A.json"]),
        ]
        for what, extra, committed, code, named in cases:
            with self.subTest(what):
                self.tree = Tree(dict({"good.py": GOOD}, **extra), committed)
                got_code, got_named, out = self.tree.check()
                self.assertEqual((got_code, got_named), (code, named), out)
                shutil.rmtree(self.tree.root, ignore_errors=True)

    def test_passes_once_the_named_generator_is_run_and_leaves_the_tree_alone_until_then(self):
        self.tree = Tree({"good.py": GOOD}, {"scenes/A.json": A.replace('"A"', '"planted"'), "prefabs/B.json": B})
        code, named, out = self.tree.check()
        self.assertEqual((code, named), (1, ["content/scenes/A.json"]), out)
        self.assertIn("run python3 tools/content/good.py", out)
        self.assertIn('"planted"', self.tree.read("scenes/A.json"))  # the check only reads the tree
        subprocess.run([sys.executable, os.path.join(self.tree.root, "tools", "content", "good.py")],
                       check=True, env={k: v for k, v in os.environ.items() if k != "VORTREL_CONTENT_OUT"})
        self.assertEqual(self.tree.read("scenes/A.json"), A)
        self.assertEqual(self.tree.check()[:2], (0, []))


if __name__ == "__main__":
    unittest.main()
