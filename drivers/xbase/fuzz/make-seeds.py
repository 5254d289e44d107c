#!/usr/bin/env python3
"""Writes the seed inputs of the Xbase fuzz target into
drivers/xbase/tests/fixtures/fuzz-seeds/: one small sound table of each
format with its memo file, and one database list, in the input layout of
FuzzHarness.h (a kind byte; for tables the table's length, the table and the
memo file)."""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "fixtures", "fuzz-seeds")


def dbf(version, fields, records, table_flags=0, language=0):
    """fields: (name, type, length, decimals, flags); records: bytes each,
    deletion flag first."""
    vfp = version == 0x30
    header_length = 32 + 32 * len(fields) + (264 if vfp else 0) + 1
    record_length = 1 + sum(f[2] for f in fields)
    out = bytearray(struct.pack("<BBBBIHH", version, 124, 3, 5, len(records), header_length, record_length))
    out += bytes(16) + bytes([table_flags, language, 0, 0])
    displacement = 1
    for name, kind, length, decimals, flags in fields:
        d = bytearray(32)
        d[0:len(name)] = name.encode()
        d[11] = ord(kind)
        if vfp:
            d[12:16] = struct.pack("<I", displacement)
            d[18] = flags
        if kind in "BDFINTY":
            d[16], d[17] = length, decimals
        else:
            d[16:18] = struct.pack("<H", length)
        out += d
        displacement += length
    out += b"\x0d"
    out += bytes(header_length - len(out))
    for r in records:
        out += r
    return bytes(out + b"\x1a")


def fpt(values, block=64):
    out = bytearray(512)
    blocks = []
    for v in values:
        n = (len(out) + block - 1) // block
        out += bytes(n * block - len(out))
        blocks.append(n)
        out += struct.pack(">II", 1, len(v)) + v
    nxt = (len(out) + block - 1) // block
    out[0:4] = struct.pack(">I", nxt)
    out[6:8] = struct.pack(">H", block)
    return bytes(out), blocks


def dbt3(values):
    out = bytearray(512)
    blocks = []
    for v in values:
        n = (len(out) + 511) // 512
        out += bytes(n * 512 - len(out))
        blocks.append(n)
        out += v + b"\x1a"
    out[0:4] = struct.pack("<I", (len(out) + 511) // 512)
    return bytes(out), blocks


def dbt4(values):
    out = bytearray(512)
    out[20:22] = struct.pack("<H", 256)
    blocks = []
    for v in values:
        n = (len(out) + 255) // 256
        out += bytes(n * 256 - len(out))
        blocks.append(n)
        out += struct.pack("<II", 0x0008FFFF, len(v) + 8) + v
    out += bytes((-len(out)) % 256)
    out[0:4] = struct.pack("<I", len(out) // 256)
    return bytes(out), blocks


def smt(values):
    out = bytearray(510)
    out[4:8] = struct.pack("<I", 128)
    out[8:16] = b"SIxMemo\0"
    refs = []
    for v in values:
        n = (len(out) + 127) // 128
        out += bytes(n * 128 - len(out))
        refs.append(bytes([8, 0]) + struct.pack("<II", len(v), n))
        out += v
    out[0:4] = struct.pack("<I", (len(out) + 127) // 128)
    return bytes(out), refs


def seed(table, memo=b""):
    return b"\x00" + struct.pack("<I", len(table)) + table + memo


def num(value, width):
    return value.rjust(width).encode()


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {}

    memo, blocks = dbt3([b"first memo", b"second"])
    seeds["dbase3-memo"] = seed(dbf(0x83, [("NAME", "C", 6, 0, 0), ("QTY", "N", 5, 2, 0), ("OK", "L", 1, 0, 0),
                                           ("BORN", "D", 8, 0, 0), ("NOTE", "M", 10, 0, 0)],
                                    [b" ann   " + num("1.50", 5) + b"T19800102" + num(str(blocks[0]), 10),
                                     b"*bob   " + num("-2.00", 5) + b"F        " + num(str(blocks[1]), 10)]), memo)

    memo, blocks = dbt4([b"dbase four", b"\x00\x01binary\x1a"])
    seeds["dbase4-memo"] = seed(dbf(0x8B, [("NAME", "C", 4, 0, 0), ("NOTE", "M", 10, 0, 0), ("BIN", "B", 10, 0, 0)],
                                    [b" abcd" + num(str(blocks[0]), 10) + num(str(blocks[1]), 10)]), memo)

    memo, blocks = fpt([b"foxpro memo", b"\x89PNG picture"])
    seeds["foxpro2-memo"] = seed(dbf(0xF5, [("NAME", "C", 4, 0, 0), ("NOTE", "M", 10, 0, 0),
                                            ("PIC", "P", 10, 0, 0)],
                                     [b" abcd" + num(str(blocks[0]), 10) + num(str(blocks[1]), 10)]), memo)

    memo, blocks = fpt([b"visual memo", b"\x00\x01general"])
    seeds["vfp-memo"] = seed(dbf(0x30, [("NAME", "C", 4, 0, 0), ("QTY", "I", 4, 0, 0), ("PRICE", "Y", 8, 4, 0),
                                        ("STAMP", "T", 8, 0, 0), ("DBL", "B", 8, 2, 0), ("NOTE", "M", 4, 0, 0),
                                        ("GEN", "G", 4, 0, 4), ("NUL", "C", 3, 0, 2), ("_NullFlags", "0", 1, 0, 5)],
                                 [b" abcd" + struct.pack("<i", -5) + struct.pack("<q", 123450) +
                                  struct.pack("<II", 2460375, 47045000) + struct.pack("<d", 2.5) +
                                  struct.pack("<I", blocks[0]) + struct.pack("<I", blocks[1]) + b"   " + b"\x01"],
                                 table_flags=0x02, language=0x03), memo)

    memo, refs = smt([b"hiper six memo", b"x" * 200])
    seeds["hipersix-memo"] = seed(dbf(0xE5, [("NAME", "C", 4, 0, 0), ("NOTE", "M", 10, 0, 0),
                                             ("MORE", "M", 10, 0, 0)],
                                      [b" abcd" + refs[0] + refs[1]]), memo)

    seeds["foxbase-plain"] = seed(dbf(0x02, [("A", "C", 3, 0, 0), ("B", "N", 4, 0, 0)],
                                      [b" xyz" + num("12", 4), b" uvw" + num("", 4)]))

    # Files of other programs: a record of the deletion flag alone, padding
    # to a whole sector, Visual FoxPro displacements left at 0, text in the
    # Mazovia page and under a language byte no page has, a dBASE II header.
    seeds["no-fields"] = seed(dbf(0x03, [], [b" ", b"*", b" "]))
    padded = dbf(0x03, [("NAME", "C", 5, 0, 0), ("OK", "L", 1, 0, 0), ("QTY", "N", 4, 1, 0)],
                 [b" L\xa2d\xa6 ?" + num("", 4), b" plainT" + num("1.5", 4)], language=0x69)
    seeds["padded-mazovia"] = seed(padded + bytes(512 - len(padded)))
    vfp = bytearray(dbf(0x30, [("CODE", "C", 3, 0, 0), ("QTY", "I", 4, 0, 0), ("NOTE", "C", 5, 0, 0)],
                        [b" abc" + struct.pack("<i", 42) + b"hello"], language=0xF0))
    for i in range(3):
        vfp[32 + 32 * i + 12:32 + 32 * i + 16] = bytes(4)
    seeds["vfp-displacement-zero"] = seed(bytes(vfp))
    dbase2 = bytearray(b"\x02\x01\x00\x0c\x1f\x55\x0b\x00" + b"NAME" + bytes(7) + b"C\x0a\x00\x00\x00" + b"\x0d")
    dbase2 += bytes(521 - len(dbase2))
    seeds["dbase2"] = seed(bytes(dbase2) + b" Apple     \x1a")

    seeds["database-list"] = b"\x01" + (
        "<?xml version =\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<DATABASES>\r\n <DBINFO>\r\n"
        "  <DBNAME>Sales</DBNAME>\r\n  <DBFILENAME>/data/sales</DBFILENAME>\r\n </DBINFO>\r\n"
        "</DATABASES>\r\n").encode()

    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    print("wrote %d seeds to %s" % (len(seeds), os.path.normpath(OUT)))


if __name__ == "__main__":
    sys.exit(main())
