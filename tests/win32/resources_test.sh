#!/bin/bash
# The resources of the built Tavlora.exe, read back from the file itself:
# MAINICON's five images (sizes, 32 bits with alpha, uncompressed bitmaps
# rather than PNG), the version information field by field, the manifest
# (common controls 6, asInvoker, aware of the screen's resolution), and that
# the program needs no DLL besides Windows' own.
set -u
EXE="$1/Tavlora.exe"
HERE=$(dirname "$0")
for tool in wrestool python3 x86_64-w64-mingw32-objdump; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -f "$EXE" ] || { echo "FAIL: $EXE was not built"; exit 1; }
WORK=$(mktemp -d /tmp/tavlora-res.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

FAILURES=0
PASSES=0
check() {
    if [ "$2" = "$3" ]; then PASSES=$((PASSES + 1)); else
        FAILURES=$((FAILURES + 1)); printf 'FAIL: %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"; fi
}

# --- The icon: the group names five images; each is a BITMAPINFOHEADER
# (40 bytes, height doubled for the mask), 32 bits, BI_RGB, with real alpha.
wrestool -x --type=14 --name=MAINICON "$EXE" -o "$WORK/mainicon.ico" 2>/dev/null
check "MAINICON is in the file" yes "$([ -s "$WORK/mainicon.ico" ] && echo yes || echo no)"
icon_facts=$(python3 - "$WORK/mainicon.ico" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
_, kind, count = struct.unpack_from("<HHH", data, 0)
for i in range(count):
    w, h, _, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    image = data[offset:offset + size]
    w = w or 256
    if image[:8] == b"\x89PNG\r\n\x1a\n":
        print(f"{w}x{h or 256} PNG")
        continue
    header, bw, bh, _, bpp, compression = struct.unpack_from("<IiiHHI", image, 0)
    pixels = image[header:header + bw * bw * 4]
    alphas = set(pixels[3::4])
    alpha = "alpha" if len(alphas) > 1 else "no-alpha"
    print(f"{bw}x{bh // 2} header{header} {bpp}bpp compression{compression} {alpha}")
PY
)
check "MAINICON images" "16x16 header40 32bpp compression0 alpha|32x32 header40 32bpp compression0 alpha|48x48 header40 32bpp compression0 alpha|64x64 header40 32bpp compression0 alpha|128x128 header40 32bpp compression0 alpha" \
    "$(tr '\n' '|' <<<"$icon_facts" | sed 's/|$//')"

# --- Every resource is in Turkish (0x041F), like the texts it holds.
languages=$(wrestool -l "$EXE" 2>/dev/null | sed -n 's/.*--language=\([0-9]*\).*/\1/p' | sort -u | tr '\n' ' ')
check "resource languages" "1055 " "$languages"

# --- The version information.
wrestool -x --raw --type=16 "$EXE" -o "$WORK/version.bin" 2>/dev/null
version=$(python3 "$HERE/version_info.py" "$WORK/version.bin" 2>&1)
expected_version=$(cat <<'VERSION'
key=VS_VERSION_INFO
signature=0xFEEF04BD
FILEVERSION=2.1.0.0
PRODUCTVERSION=2.1.0.0
FILEFLAGSMASK=0x3F
FILEFLAGS=0x0
FILEOS=0x4
FILETYPE=0x1
StringTable=041F04E6
041F04E6/CompanyName=Tavlora geliştiricileri
041F04E6/FileDescription=Tavlora Programı
041F04E6/FileVersion=2.1.0.0
041F04E6/InternalName=
041F04E6/LegalCopyright=
041F04E6/LegalTrademarks=
041F04E6/OriginalFilename=
041F04E6/ProductName=Tavlora
041F04E6/ProductVersion=1.0.0.0
041F04E6/Comments=
Translation=0x041F,0x04E6
VERSION
)
while IFS= read -r line; do
    check "version field ${line%%=*}" "$line" "$(grep -Fx -- "$line" <<<"$version" || grep -F -- "${line%%=*}=" <<<"$version" | head -n1)"
done <<<"$expected_version"
check "no version field beyond those" "$(wc -l <<<"$expected_version")" "$(wc -l <<<"$version")"

# --- The manifest.
wrestool -x --raw --type=24 "$EXE" -o "$WORK/manifest.xml" 2>/dev/null
manifest=$(python3 - "$WORK/manifest.xml" <<'PY'
import sys
import xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
v1 = "{urn:schemas-microsoft-com:asm.v1}"
v3 = "{urn:schemas-microsoft-com:asm.v3}"
own = root.find(v1 + "assemblyIdentity")
print(f"program name={own.get('name')} version={own.get('version')}")
for dependency in root.iter(v1 + "dependentAssembly"):
    identity = dependency.find(v1 + "assemblyIdentity")
    print("dependency " + " ".join(f"{k}={identity.get(k)}" for k in
          ("type", "name", "version", "processorArchitecture", "language")))
for level in root.iter(v3 + "requestedExecutionLevel"):
    print(f"execution level={level.get('level')} uiAccess={level.get('uiAccess')}")
# DPI awareness: read by Windows only in these namespaces, under
# application/windowsSettings of the asm.v3 namespace.
settings = root.findall(f"{v3}application/{v3}windowsSettings")
for element, namespace in (("dpiAware", "http://schemas.microsoft.com/SMI/2005/WindowsSettings"),
                           ("dpiAwareness", "http://schemas.microsoft.com/SMI/2016/WindowsSettings")):
    values = [e.text.strip() for s in settings for e in s.findall(f"{{{namespace}}}{element}")]
    print(f"{element}={','.join(values) or 'absent'}")
PY
)
check "manifest" "program name=Tavlora.Tavlora version=2.1.0.0|dependency type=win32 name=Microsoft.Windows.Common-Controls version=6.0.0.0 processorArchitecture=* language=*|execution level=asInvoker uiAccess=false|dpiAware=true|dpiAwareness=system" \
    "$(tr '\n' '|' <<<"$manifest" | sed 's/|$//')"

# --- Statically linked: only Windows' own DLLs are imported.
others=$(x86_64-w64-mingw32-objdump -p "$EXE" | awk '/DLL Name:/ { print toupper($3) }' |
    grep -vxE 'KERNEL32.DLL|USER32.DLL|GDI32.DLL|COMCTL32.DLL|MSVCRT.DLL' | tr '\n' ' ')
check "no DLL besides Windows' own" "" "$others"

echo "$PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
