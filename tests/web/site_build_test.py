"""The site builder (web/tools/build-site.mjs) on the real sources and on
changed copies of them: every asset is named after its content and every
reference in the site leads to a file of the site; the same sources give the
same bytes; a change to one file renames it and the files that refer to it,
and nothing else; a new module that the page imports, and two modules that
import each other, are named, referred to and kept by the service worker
without any list to update; the worker keeps what the page loads, each with
its SHA-256, and not the icons only an install reads nor the download page.
And the engine's slot layout: the scripts get the one web/src/io_slots.h
holds, and name every slot they use from it.
Run: python3 site_build_test.py SITE_DIR
"""
import hashlib
import json
import re
import sys
import tempfile
import unittest
from pathlib import Path

import site_build

SITE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("build-web/site")
SLOTS_HEADER = Path(__file__).resolve().parents[2] / "web" / "src" / "io_slots.h"
HASHED = re.compile(r"^(?P<stem>.+)\.(?P<hash>[0-9a-f]{10})(?P<extension>\.[a-z]+)$")
# A reference to a file of the site: a quoted or url() name, as the builder
# rewrites them (another origin's URL has none).
REFERENCE = re.compile(r"""(?:["'(])(?:\./|\.\./)?([\w.-]+\.(?:js|css|wasm|svg|png|webmanifest))(?=["')])""")


def worker_files(site):
    import browser  # noqa: PLC0415  (selenium is not needed for this)
    return browser.worker_files(site)


def names(site):
    return sorted(p.relative_to(site).as_posix() for p in Path(site).rglob("*") if p.is_file())


class SiteBuilder(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix="tavlora-site-build-")
        self.addCleanup(self.work.cleanup)

    def build(self, name, change=None):
        sources = site_build.sources_copy(Path(self.work.name, f"{name}-sources"))
        if change:
            change(sources)
        return site_build.build(SITE, Path(self.work.name, name), sources)

    def assert_whole(self, site):
        """Every asset named after its content (or its circle's), every
        reference to a file of the site resolved, no unhashed name left."""
        for name in names(site):
            if name in ("index.html", "sw.js") or name.startswith("indir/"):
                continue
            self.assertRegex(name, HASHED, f"{name} carries no hash")
        for name in names(site):
            if not name.endswith((".html", ".js", ".css", ".webmanifest")):
                continue
            text = (site / name).read_text()
            for referred in REFERENCE.findall(text):
                if name.startswith("tavlora.") and not referred.startswith("tavlora."):
                    continue  # the engine's loader mentions names of its own
                with self.subTest(file=name, refers_to=referred):
                    if referred != "sw.js":  # the worker keeps its name, so browsers can check it
                        self.assertRegex(referred, HASHED)
                    self.assertTrue((site / referred).is_file())

    def test_the_built_site_is_whole_and_each_name_is_its_content(self):
        self.assert_whole(SITE)
        for name in names(SITE):
            found = HASHED.match(name)
            if found:
                digest = hashlib.sha256((SITE / name).read_bytes()).hexdigest()
                self.assertEqual(found["hash"], digest[:10], name)

    def test_the_same_sources_give_the_same_bytes(self):
        first, second = self.build("first"), self.build("second")
        self.assertEqual(names(first), names(SITE))
        for name in names(first):
            self.assertEqual((first / name).read_bytes(), (second / name).read_bytes(), name)

    def test_a_change_renames_the_file_and_what_refers_to_it_only(self):
        before = self.build("before")

        def restyle(sources):
            with open(sources / "style.css", "a", encoding="utf-8") as style:
                style.write("h1 { letter-spacing: .01em; }\n")
        after = self.build("after", restyle)
        gone, new = set(names(before)) - set(names(after)), set(names(after)) - set(names(before))
        self.assertEqual(sorted(HASHED.match(n)["stem"] for n in gone), ["style"])
        self.assertEqual(sorted(HASHED.match(n)["stem"] for n in new), ["style"])
        # The pages that link it and the worker that keeps it change; the rest not.
        changed = [n for n in sorted(set(names(before)) & set(names(after)))
                   if (before / n).read_bytes() != (after / n).read_bytes()]
        self.assertEqual(changed, ["index.html", "indir/index.html", "sw.js"])

    def test_new_modules_and_a_circle_of_imports_need_no_list(self):
        def add_modules(sources):
            # app.js imports goal.js, which imports chart.js, which imports goal.js again.
            (sources / "goal.js").write_text("import { draw } from './chart.js';\nexport const goal = () => draw();\n")
            (sources / "chart.js").write_text("import { goal } from './goal.js';\n"
                                              "export const draw = () => typeof goal;\n")
            app = sources / "app.js"
            app.write_text("import { goal } from './goal.js';\n" + app.read_text())
        site = self.build("modules", add_modules)
        self.assert_whole(site)
        goal = next(n for n in names(site) if n.startswith("goal."))
        chart = next(n for n in names(site) if n.startswith("chart."))
        self.assertIn(f"from './{chart}'", (site / goal).read_text())
        self.assertIn(f"from './{goal}'", (site / chart).read_text())
        self.assertIn(goal, worker_files(site))
        self.assertIn(chart, worker_files(site))

        # A change to one of the circle renames both.
        def change_chart(sources):
            add_modules(sources)
            chart_file = sources / "chart.js"
            chart_file.write_text(chart_file.read_text() + "export const size = 2;\n")
        changed = self.build("changed", change_chart)
        self.assertNotIn(goal, names(changed))
        self.assertNotIn(chart, names(changed))

    def test_the_worker_keeps_what_the_page_loads(self):
        kept = worker_files(SITE)
        self.assertIn("./", kept)
        for name, digest in kept.items():
            body = (SITE / ("index.html" if name == "./" else name)).read_bytes()
            self.assertEqual(digest, hashlib.sha256(body).hexdigest(), name)
        stems = sorted(HASHED.match(name)["stem"] + HASHED.match(name)["extension"] for name in kept if name != "./")
        # icon-192 is the page's own touch icon; the large icons only an install reads.
        self.assertEqual(stems, ["app.js", "chart.js", "icon-192.png", "icon.svg", "manifest.webmanifest", "style.css",
                                 "target.js", "tavlora.js", "tavlora.wasm"])
        self.assertFalse(any(name.startswith("indir") for name in kept))


class EngineSlots(unittest.TestCase):
    """The exchange between the scripts and the WebAssembly exports is laid
    out once, in io_slots.h: the build puts it into the page's script, and
    the scripts use its names, never a slot's number."""

    @staticmethod
    def script_name(constant):
        """kOutFieldsInError -> OUT_FIELDS_IN_ERROR, as the scripts name it."""
        return re.sub(r"(?<!^)(?=[A-Z])", "_", constant[1:]).upper()

    def setUp(self):
        self.scripts = {HASHED.match(n)["stem"]: (SITE / n).read_text() for n in names(SITE)
                        if n.endswith(".js") and HASHED.match(n) and not n.startswith("tavlora.")}
        found = re.search(r"^const SLOT = (\{.*?\});$", self.scripts["app"], re.M)
        self.assertIsNotNone(found, "app.js holds no slot layout")
        self.layout = json.loads(found.group(1))

    def test_the_scripts_get_the_engines_own_layout(self):
        header = SLOTS_HEADER.read_text()
        constants = dict(re.findall(r"^inline constexpr (?:int|std::size_t) (k\w+) = (\d+);", header, re.M))
        self.assertGreater(len(constants), 20, f"no slot constants read from {SLOTS_HEADER}")
        # Every constant but the slots' count, with its value, and nothing else.
        expected = {self.script_name(name): int(value) for name, value in constants.items() if name != "kCount"}
        self.assertEqual(self.layout, expected)

    def test_every_slot_a_script_uses_is_named_from_the_layout(self):
        for stem, text in self.scripts.items():
            with self.subTest(script=stem):
                used = set(re.findall(r"\b(?:IN|OUT|NUMBERS?)_[A-Z0-9_]+\b", text)) - set(self.layout)
                self.assertEqual(used, set(), "names the engine's layout does not have")
                numbered = re.findall(r"\b(?:put|get)\(engine, \d|_tavlora_(?:input|output)\(\d", text)
                self.assertEqual(numbered, [], "a slot given by its number")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
