#!/usr/bin/env python3
"""The README's tavlora-cli examples work as written.

Every ```console block of the README that runs tavlora-cli is replayed: each
"$ " line is a command, run by bash in a scratch folder shared by the block,
with the built tavlora-cli first on PATH, and the lines after it up to the
next command are what it must print, standard error included, as a terminal
shows it (a CR before a line's LF shows as nothing).

  readme_examples_test.py README.md DIR_OF_TAVLORA_CLI
"""

import os
import re
import subprocess
import sys
import tempfile


def blocks(readme):
    for match in re.finditer(r"```console\n(.*?)```", readme, re.S):
        if "tavlora-cli" in match.group(1):
            yield match.group(1)


def steps(block):
    command, output = None, []
    for line in block.splitlines(keepends=True):
        if line.startswith("$ "):
            if command is not None:
                yield command, "".join(output)
            command, output = line[2:].rstrip("\n"), []
        else:
            output.append(line)
    if command is not None:
        yield command, "".join(output)


def main():
    readme_path, cli_dir = sys.argv[1], sys.argv[2]
    with open(readme_path, encoding="utf-8") as file:
        readme = file.read()
    environment = dict(os.environ, PATH=cli_dir + os.pathsep + os.environ.get("PATH", ""), LC_ALL="C.UTF-8")
    failures = examples = 0
    for block in blocks(readme):
        with tempfile.TemporaryDirectory(prefix="tavlora-readme-") as scratch:
            for command, expected in steps(block):
                examples += 1
                actual = subprocess.run(["bash", "-c", command], cwd=scratch, env=environment, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        check=False).stdout.decode("utf-8", "replace")
                actual = actual.replace("\r\n", "\n")
                if actual != expected:
                    failures += 1
                    print(f"FAIL: $ {command}\n  expected: {expected!r}\n  actual:   {actual!r}")
    print(f"{examples} README examples, {failures} failed")
    if examples == 0:
        print("FAIL: no tavlora-cli example found in the README")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
