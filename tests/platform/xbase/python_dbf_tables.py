# Writes tables with python3's dbf module for the engine to read: the newer variant (vfp, 0x30)
# and the older block-memo variant (fp, 0xF5), with memos and Big5 text. Prints, per table, the
# values it wrote as JSON (text as Big5 hex) so the test compares field for field.
import json
import sys

import dbf

folder = sys.argv[1]
rows = [
    ("0001", "王小明", 1200, True, (1970, 1, 1), "許功 memo\r\nsecond line"),
    ("0002", "smith", -35, False, None, ""),
    ("0003", "功夫小子", 0, None, (2000, 2, 29), "小" * 300),
]
for kind in ("vfp", "fp"):
    name = folder + "/py_" + kind
    t = dbf.Table(name, "indx C(4); name C(12); fee N(7,0); paid L; born D; note M",
                  dbf_type=kind, codepage=0x78)
    t.open(dbf.READ_WRITE)
    for indx, nm, fee, paid, born, note in rows:
        t.append((indx, nm, fee, paid, dbf.Date(*born) if born else None, note))
    t.close()
    for indx, nm, fee, paid, born, note in rows:
        print(json.dumps({
            "table": "py_" + kind,
            "indx": indx,
            "name": nm.encode("cp950").ljust(12).hex(),
            "fee": fee,
            "paid": bool(paid),
            "born": "%04d%02d%02d" % born if born else "        ",
            "note": note.encode("cp950").hex(),
        }))
