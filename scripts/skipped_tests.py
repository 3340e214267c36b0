#!/usr/bin/python3
"""Lists what a CTest run did not run, from its JUnit report (ctest
--output-junit), and the parts of the build that its configure step left out
(BUILD/skipped-parts.txt, written by cmake/SkippedParts.cmake); fails when
there is any.

A skip is a test that exited with its SKIP_RETURN_CODE (77), a GoogleTest
GTEST_SKIP, a disabled test, or a part whose tool was not found: each means
that something this machine was set up to check went unchecked, so it fails
the run unless the developer allows skips on purpose (TAVLORA_ALLOW_SKIPS=1,
for a machine without Wine, say); the skips are then listed and pass.

  skipped_tests.py JUNIT_XML [--parts FILE] [--not-applicable REGEX]

--not-applicable: a skip whose reason matches REGEX is one the caller expects
on this build (the x87 tests on another processor), listed but never failing.
"""
import argparse
import os
import re
import sys
import xml.etree.ElementTree as ElementTree


def skip_reason(output):
    """The line that says why: GoogleTest's message after "...: Skipped", a
    script's "SKIP: ..." or "skipped: ..." line, else the last line printed."""
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for at, line in enumerate(lines):
        if line.endswith(": Skipped") and at + 1 < len(lines) and not lines[at + 1].startswith("["):
            return lines[at + 1]
    for line in lines:
        if re.match(r"(?i)skip(ped)?:", line):
            return line
    return lines[-1] if lines else "(no output)"


def skipped_tests(junit_path):
    """(name, reason) of every test that did not run."""
    skipped = []
    for case in ElementTree.parse(junit_path).getroot().iter("testcase"):
        if case.get("status") in ("notrun", "disabled"):
            output = case.findtext("system-out") or ""
            reason = "disabled" if case.get("status") == "disabled" else skip_reason(output)
            skipped.append((case.get("name"), reason))
    return skipped


def skipped_parts(parts_path):
    if not parts_path or not os.path.exists(parts_path):
        return []
    with open(parts_path, encoding="utf-8") as parts:
        return [("part of the build", line.strip()) for line in parts if line.strip()]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("junit")
    parser.add_argument("--parts")
    parser.add_argument("--not-applicable")
    options = parser.parse_args()

    not_applicable = re.compile(options.not_applicable) if options.not_applicable else None
    expected, unexpected = [], []
    for name, reason in skipped_parts(options.parts) + skipped_tests(options.junit):
        (expected if not_applicable and not_applicable.search(reason) else unexpected).append((name, reason))

    if expected:
        print(f"not applicable on this build ({len(expected)}):")
        for name, reason in expected:
            print(f"  {name}: {reason}")
    if not unexpected:
        return 0
    allowed = os.environ.get("TAVLORA_ALLOW_SKIPS") == "1"
    print(f"SKIPPED ({len(unexpected)}){', allowed by TAVLORA_ALLOW_SKIPS=1' if allowed else ''}:",
          file=sys.stderr)
    for name, reason in unexpected:
        print(f"  {name}: {reason}", file=sys.stderr)
    if allowed:
        return 0
    print("A skipped test fails the run: install what it needs (scripts/debian-packages.txt; "
          "scripts/setup.sh test installs every group), or set TAVLORA_ALLOW_SKIPS=1 "
          "to let skips pass on purpose.", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
