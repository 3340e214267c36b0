#!/usr/bin/python3
"""The skip rule of the scripts: a CTest run in which a test exits 77, a
GoogleTest test calls GTEST_SKIP or a part of the build was left out fails
through scripts/skips.sh's ctest_without_skips, unless TAVLORA_ALLOW_SKIPS=1;
a run without skips passes; a reason the caller declares not applicable is
listed and passes. Each case is a small CMake project of its own, configured,
built and tested for real.

    skips_test.py SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

SOURCE = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])

# The tests of one small project, as CMake lines.
PASSING = 'add_test(NAME passes COMMAND sh -c "echo fine")'
EXIT_77 = ('add_test(NAME needs_wine COMMAND sh -c "echo \'SKIP: wine is not installed\'; exit 77")\n'
           'set_tests_properties(needs_wine PROPERTIES SKIP_RETURN_CODE 77)')
# What a GoogleTest program prints for GTEST_SKIP() << "..."; CTest's
# gtest_discover_tests marks such a test skipped by this expression.
GTEST_SKIP = ('add_test(NAME ParseNet.MatchesX87 COMMAND printf "%s\\\\n" "[ RUN      ] ParseNet.MatchesX87"'
              ' "parse_net_test.cpp:185: Skipped" "expected values need x87 long double"'
              ' "[  SKIPPED ] ParseNet.MatchesX87 (0 ms)")\n'
              'set_tests_properties(ParseNet.MatchesX87 PROPERTIES SKIP_REGULAR_EXPRESSION "\\\\[  SKIPPED \\\\]")')
FAILING = 'add_test(NAME fails COMMAND sh -c "exit 1")'
DISABLED = 'add_test(NAME off COMMAND true)\nset_tests_properties(off PROPERTIES DISABLED ON)'
PART_LEFT_OUT = 'file(WRITE ${CMAKE_BINARY_DIR}/skipped-parts.txt "Win32 cross-build: mingw not found\\n")'


def run_project(tests, allow_skips=False, not_applicable=None):
    """Configures a project with `tests`, runs ctest_without_skips on it;
    returns (exit code, everything printed)."""
    with tempfile.TemporaryDirectory(prefix="tavlora-skips-") as work:
        project = Path(work, "project")
        project.mkdir()
        (project / "CMakeLists.txt").write_text(textwrap.dedent("""\
            cmake_minimum_required(VERSION 3.25)
            project(skips NONE)
            enable_testing()
            """) + "\n".join(tests) + "\n")
        build = Path(work, "build")
        subprocess.run(["cmake", "-S", project, "-B", build], check=True, capture_output=True)
        environment = {key: value for key, value in os.environ.items() if key != "TAVLORA_ALLOW_SKIPS"}
        if allow_skips:
            environment["TAVLORA_ALLOW_SKIPS"] = "1"
        option = f"--not-applicable '{not_applicable}'" if not_applicable else ""
        script = (f". '{SOURCE}/scripts/skips.sh'; "
                  f"ctest_without_skips '{build}' {option} -- --test-dir '{build}'")
        done = subprocess.run(["bash", "-c", script], env=environment,
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout + done.stderr


class SkipRule(unittest.TestCase):
    def test_the_outcome_of_each_kind_of_run(self):
        # (what, tests, allow_skips, not_applicable, passes, printed)
        cases = [
            ("every test ran", [PASSING], False, None, True, None),
            ("a test exited 77", [PASSING, EXIT_77], False, None, False,
             "needs_wine: SKIP: wine is not installed"),
            ("a GoogleTest skip", [GTEST_SKIP], False, None, False,
             "ParseNet.MatchesX87: expected values need x87 long double"),
            ("a disabled test", [PASSING, DISABLED], False, None, False, "off: disabled"),
            ("a part left out at configure time", [PASSING, PART_LEFT_OUT], False, None, False,
             "Win32 cross-build: mingw not found"),
            ("skips allowed on purpose", [PASSING, EXIT_77, PART_LEFT_OUT], True, None, True,
             "allowed by TAVLORA_ALLOW_SKIPS=1"),
            ("a skip declared not applicable", [GTEST_SKIP], False, "x87", True,
             "not applicable on this build"),
            ("a skip for another reason than the declared one", [GTEST_SKIP, EXIT_77], False, "x87", False,
             "needs_wine: SKIP: wine is not installed"),
            ("a failing test fails, skips allowed or not", [FAILING], True, None, False, None),
            ("no test at all", [], False, None, False, None),
        ]
        for what, tests, allow_skips, not_applicable, passes, printed in cases:
            with self.subTest(what):
                status, output = run_project(tests, allow_skips, not_applicable)
                self.assertEqual(status == 0, passes, output)
                if printed:
                    self.assertIn(printed, output)


if __name__ == "__main__":
    unittest.main()
