#!/usr/bin/env python3
"""Writes tables whose indexes another program made, byte by byte from the format's layout:

  nullable.dbf/.cdx  a 0x30 table with a nullable C field ZIP (its null bit in _NullFlags) and a
                     tag ZIP with option 0x02: every key starts with 0x80 before a value and is
                     all 0x00 for a null
  collated.dbf/.cdx  a 0x30 table with a tag NAME whose header names the collation GENERAL
  casefold.dbf/.cdx  a 0x30 table with a tag NAME over UPPER(NAME) whose keys a program of
                     Windows-1252 upper-cased: René's é (E9) stored as É (C9)

Run from the repository root:  python3 tests/make_foreign_index_fixtures.py
The files go to tests/fixtures/foreign_index; the tests spell out the keys they expect."""

import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "foreign_index")
PAGE = 512


def dbf(fields, rows):
    """fields: (name, type, length, flags); rows: lists of field bytes, deletion byte first."""
    count = len(rows)
    header_length = 32 + 32 * len(fields) + 1 + 263
    record_length = 1 + sum(f[2] for f in fields)
    head = struct.pack("<B3BIHH", 0x30, 26, 1, 1, count, header_length, record_length)
    head += b"\0" * 16 + bytes([0x01, 0x78]) + b"\0\0"
    offset = 1
    for name, kind, length, flags in fields:
        d = name.encode().ljust(11, b"\0") + kind.encode() + struct.pack("<I", offset)
        d += bytes([length, 0, flags]) + b"\0" * 13
        head += d
        offset += length
    head += b"\x0d" + b"\0" * 263
    body = b"".join(b"".join(r) for r in rows)
    assert all(len(b"".join(r)) == record_length for r in rows)
    return head + body + b"\x1a"


def bits_for(n):
    return max(1, n.bit_length())


def leaf(keys, key_length, fill, attr=3):
    """One leaf node: every key stored whole apart from its trailing fill (dup 0)."""
    dup_bits = trail_bits = bits_for(key_length)
    largest = max([r for _, r in keys] + [1])
    entry_bytes = 1
    while (1 << (8 * entry_bytes - 2 * dup_bits)) <= largest:
        entry_bytes += 1
    recno_bits = 8 * entry_bytes - 2 * dup_bits
    node = bytearray(PAGE)
    struct.pack_into("<HHii", node, 0, attr, len(keys), -1, -1)
    pos = PAGE
    used = 0
    for i, (key, recno) in enumerate(keys):
        trail = len(key) - len(key.rstrip(bytes([fill])))
        stored = key[: key_length - trail]
        pos -= len(stored)
        node[pos : pos + len(stored)] = stored
        v = recno | (0 << recno_bits) | (trail << (recno_bits + dup_bits))
        node[24 + i * entry_bytes : 24 + (i + 1) * entry_bytes] = v.to_bytes(entry_bytes, "little")
        used += entry_bytes + len(stored)
    struct.pack_into("<HIBBBBBB", node, 12, 488 - used, (1 << recno_bits) - 1,
                     (1 << dup_bits) - 1, (1 << trail_bits) - 1, recno_bits, dup_bits,
                     trail_bits, entry_bytes)
    return bytes(node)


def tag_header(root, key_length, options, key_expr, collation=b""):
    h = bytearray(2 * PAGE)
    struct.pack_into("<IIIHBB", h, 0, root, 0, 0, key_length, options, 1)
    h[494 : 494 + len(collation)] = collation
    expr = key_expr.encode() + b"\0"
    struct.pack_into("<HHHHH", h, 502, 0, len(expr), 1, 0, len(expr))
    h[PAGE : PAGE + len(expr)] = expr
    return bytes(h)


def cdx(tag_name, key_expr, key_length, options, fill, keys, collation=b""):
    # Layout: file header 0, directory leaf 1024, tag header 1536, tag root leaf 2560.
    directory = leaf([(tag_name.encode().ljust(10, b" "), 1536)], 10, 0x20)
    header = bytearray(tag_header(1024, 10, 0xE0, ""))
    struct.pack_into("<HHHHH", header, 502, 0, 1, 1, 0, 1)
    tag = tag_header(2560, key_length, options, key_expr, collation)
    return bytes(header) + directory + tag + leaf(keys, key_length, fill)


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    # ZIP C(5) nullable, NAME C(6), _NullFlags '0'(1): bit 0 is ZIP's null bit.
    fields = [("ZIP", "C", 5, 0x02), ("NAME", "C", 6, 0x00), ("_NullFlags", "0", 1, 0x05)]
    rows = [[b" ", b"98033", b"Lee   ", b"\x00"],
            [b" ", b"     ", b"Chan  ", b"\x01"],
            [b" ", b"10001", b"Wong  ", b"\x00"]]
    write("nullable.dbf", dbf(fields, rows))
    keys = [(b"\0" * 6, 2), (b"\x8010001", 3), (b"\x8098033", 1)]
    write("nullable.cdx", cdx("ZIP", "zip", 6, 0x62, 0x20, keys))

    fields = [("NAME", "C", 6, 0x00)]
    rows = [[b" ", b"Adams "], [b" ", b"Baker "]]
    write("collated.dbf", dbf(fields, rows))
    keys = [(b"Adams ", 1), (b"Baker ", 2)]
    write("collated.cdx", cdx("NAME", "name", 6, 0x60, 0x20, keys, b"GENERAL"))

    # Our UPPER leaves E9 and the byte after it alone (a Big5 lead byte and its trail byte);
    # Windows-1252 upper-cases both: "Ren\xe9 " and "Ren\xe9e" give "REN\xc9 " and "REN\xc9E".
    fields = [("NAME", "C", 6, 0x00)]
    rows = [[b" ", b"Adams "], [b" ", b"Ren\xe9  "], [b" ", b"Ren\xe9e "]]
    write("casefold.dbf", dbf(fields, rows))
    keys = [(b"ADAMS ", 1), (b"REN\xc9  ", 2), (b"REN\xc9E ", 3)]
    write("casefold.cdx", cdx("NAME", "UPPER(NAME)", 6, 0x60, 0x20, keys))


if __name__ == "__main__":
    main()
