#!/usr/bin/env python3
"""The page's service worker as the build writes it (cmake/WebOffline.cmake): it lists every file
of the page, its cache name follows the files' contents (the same build the same name, a change to
any one file a new one), and a page missing a file stops the build instead of caching less.
Also the app icons: real PNGs of the sizes asked for.
  web_offline_test.py SOURCE_DIR"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

SOURCE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
FILES = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest", "icon-192.png", "icon-512.png"]


def write_worker(site):
    return subprocess.run(["cmake", f"-DSITE={site}", f"-DTEMPLATE={SOURCE}/frontend/web/sw.js.in", "-P",
                           f"{SOURCE}/cmake/WebOffline.cmake"], capture_output=True, text=True)


def cache_name(site):
    with open(os.path.join(site, "sw.js")) as f:
        return re.search(r"const CACHE = '([^']+)'", f.read()).group(1)


class Worker(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.site = self.dir.name
        for name in FILES:
            with open(os.path.join(self.site, name), "w") as f:
                f.write("contents of " + name)

    def tearDown(self):
        self.dir.cleanup()

    def test_lists_every_file_and_names_its_cache_after_their_contents(self):
        self.assertEqual(write_worker(self.site).returncode, 0)
        with open(os.path.join(self.site, "sw.js")) as f:
            text = f.read()
        self.assertNotIn("@", text, "a placeholder left unfilled")
        for name in FILES + ["./"]:
            self.assertIn(f"'{name}'", text)
        first = cache_name(self.site)
        write_worker(self.site)
        self.assertEqual(cache_name(self.site), first, "the same build keeps its cache")
        seen = {first}
        for name in FILES:
            with self.subTest(changed=name):
                with open(os.path.join(self.site, name), "a") as f:
                    f.write("!")
                write_worker(self.site)
                self.assertNotIn(cache_name(self.site), seen)
                seen.add(cache_name(self.site))

    def test_a_page_missing_a_file_stops_the_build(self):
        os.remove(os.path.join(self.site, "index.data"))
        run = write_worker(self.site)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("index.data", run.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.site, "sw.js")))


class Icons(unittest.TestCase):
    def test_are_pngs_of_the_sizes_asked_for(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, f"{SOURCE}/tools/web/make_icons.py", out, "48", "96"], check=True)
            for size in (48, 96):
                with open(os.path.join(out, f"icon-{size}.png"), "rb") as f:
                    data = f.read()
                self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
                width, height = struct.unpack(">II", data[16:24])
                self.assertEqual((width, height), (size, size))
                pixels = zlib.decompress(data[data.index(b"IDAT") + 4:data.index(b"IEND") - 8])
                self.assertEqual(len(pixels), size * (1 + 3 * size))
                self.assertGreater(len(set(pixels)), 2, "the V shows on the tile")


if __name__ == "__main__":
    unittest.main()
