"""Prints a Windows VS_VERSIONINFO resource (as wrestool extracts it) as
key=value lines: the fixed part's numbers, every translation and every
string of every string table, empty strings included."""
import struct
import sys


def align4(offset):
    return (offset + 3) & ~3


def read_block(data, offset):
    """One node: (length, value length, type, key, value offset, children offset, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    key_start = offset + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le")
    value_offset = align4(key_end + 2)
    return length, value_length, kind, key, value_offset, offset + length


def children(data, start, end):
    offset = align4(start)
    while offset < end:
        node = read_block(data, offset)
        if node[0] == 0:
            break
        yield offset, node
        offset = align4(node[5])


def main(path):
    data = open(path, "rb").read()
    length, value_length, _, key, value_offset, end = read_block(data, 0)
    print(f"key={key}")
    fixed = struct.unpack_from("<13I", data, value_offset)
    signature, _, fv_ms, fv_ls, pv_ms, pv_ls, flags_mask, flags, os_, type_, subtype = fixed[:11]
    print(f"signature=0x{signature:08X}")
    print(f"FILEVERSION={fv_ms >> 16}.{fv_ms & 0xFFFF}.{fv_ls >> 16}.{fv_ls & 0xFFFF}")
    print(f"PRODUCTVERSION={pv_ms >> 16}.{pv_ms & 0xFFFF}.{pv_ls >> 16}.{pv_ls & 0xFFFF}")
    print(f"FILEFLAGSMASK=0x{flags_mask:X}")
    print(f"FILEFLAGS=0x{flags:X}")
    print(f"FILEOS=0x{os_:X}")
    print(f"FILETYPE=0x{type_:X}")
    for _, (_, _, _, section, section_value, section_end) in children(
            data, value_offset + value_length, end):
        if section == "StringFileInfo":
            for _, (_, _, _, table, table_value, table_end) in children(
                    data, section_value, section_end):
                print(f"StringTable={table}")
                for _, (_, count, _, name, value_at, _) in children(data, table_value, table_end):
                    # The value length counts UTF-16 units including the final NUL.
                    text = data[value_at:value_at + 2 * count].decode("utf-16-le").rstrip("\0")
                    print(f"{table}/{name}={text}")
        elif section == "VarFileInfo":
            for _, (_, count, _, name, value_at, _) in children(data, section_value, section_end):
                words = struct.unpack_from(f"<{count // 2}H", data, value_at)
                print(f"{name}=" + ",".join(f"0x{w:04X}" for w in words))


if __name__ == "__main__":
    main(sys.argv[1])
