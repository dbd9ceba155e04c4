#!/usr/bin/env python3
"""Reads what the Windows package checks need from files, without running Windows code.

  winfiles.py version <program.exe>   the version resource: "FixedFileVersion a.b.c.d" and
                                      one "Key=Value" line per string of its first table
  winfiles.py manifest <program.exe>  the manifest resource's text
  winfiles.py lnk-target <file.lnk>   the local path a shell link points at
"""

import struct
import sys
from pathlib import Path

RT_VERSION = 16
RT_MANIFEST = 24


def resource(path, wanted_type):
    """The data of the first resource of a type in a PE image (first name, first language)."""
    data = Path(path).read_bytes()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise SystemExit(f"{path}: not a PE image")
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size

    def offset(rva):
        for i in range(sections):
            _, size, address, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
            if address <= rva < address + max(size, raw_size):
                return rva - address + raw
        raise SystemExit(f"{path}: address {rva:#x} is in no section")

    base = offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + numbered):
            yield struct.unpack_from("<II", data, base + directory + 16 + 8 * i)

    for ident, target in entries(0):
        if ident == wanted_type:
            level = target & 0x7FFFFFFF
            for _ in range(2):  # name, then language
                level = next(entries(level))[1] & 0x7FFFFFFF
            rva, size = struct.unpack_from("<II", data, base + level)
            start = offset(rva)
            return data[start:start + size]
    raise SystemExit(f"{path}: no resource of type {wanted_type}")


def version(path):
    block = resource(path, RT_VERSION)

    def node(at):
        """A version block node: its length, value length, type, key and where its value starts."""
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        end = at + 6
        while block[end:end + 2] != b"\0\0":
            end += 2
        key = block[at + 6:end].decode("utf-16-le")
        value = (end + 2 + 3) & ~3
        return length, value_length, kind, key, value

    length, value_length, _, key, value = node(0)
    assert key == "VS_VERSION_INFO", key
    signature, _, ms, ls = struct.unpack_from("<IIII", block, value)
    assert signature == 0xFEEF04BD, hex(signature)
    print(f"FixedFileVersion {ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
    child = (value + value_length + 3) & ~3
    while child < length:
        child_length, _, _, child_key, child_value = node(child)
        if child_key == "StringFileInfo":
            table_length, _, _, _, string = node(child_value)
            table_end = child_value + table_length
            while string < table_end:
                string_length, chars, _, name, text = node(string)
                raw = block[text:text + 2 * chars].decode("utf-16-le").rstrip("\0")
                print(f"{name}={raw}")
                string = (string + string_length + 3) & ~3
        child = (child + child_length + 3) & ~3


def lnk_target(path):
    data = Path(path).read_bytes()
    if struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise SystemExit(f"{path}: not a shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if not flags & 0x2:  # HasLinkInfo
        raise SystemExit(f"{path}: the link holds no local path")
    info = at
    info_flags, = struct.unpack_from("<I", data, info + 8)
    if not info_flags & 0x1:  # VolumeIDAndLocalBasePath
        raise SystemExit(f"{path}: the link holds no local path")
    header_size, = struct.unpack_from("<I", data, info + 4)
    if header_size >= 0x24:
        unicode_offset, = struct.unpack_from("<I", data, info + 28)
        end = info + unicode_offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        print(data[info + unicode_offset:end].decode("utf-16-le"))
    else:
        base_offset, = struct.unpack_from("<I", data, info + 16)
        end = data.index(b"\0", info + base_offset)
        print(data[info + base_offset:end].decode("mbcs" if sys.platform == "win32" else "latin-1"))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("version", "manifest", "lnk-target"):
        raise SystemExit(__doc__)
    command, path = sys.argv[1:]
    if command == "version":
        version(path)
    elif command == "manifest":
        print(resource(path, RT_MANIFEST).decode("utf-8"))
    else:
        lnk_target(path)


if __name__ == "__main__":
    main()
