# Reads a table with python3's dbf module and prints its live rows as JSON, one object a line:
# every value as text (trailing blanks of text left out, leading ones kept; numbers as digits;
# logicals T or F; a blank number or logical as ""), and a last line {"_fields": [...]} with the
# field names in order.
import json
import sys

import dbf

t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)


def text(v):
    if v is None:
        return ""
    if isinstance(v, bool):
        return "T" if v else "F"
    if isinstance(v, (int, float)):
        return str(int(v)) if float(v).is_integer() else repr(v)
    if isinstance(v, str):
        return v.rstrip(" ")
    return str(v)


for r in t:
    if dbf.is_deleted(r):
        continue
    print(json.dumps({f: text(r[f]) for f in t.field_names}, ensure_ascii=False))
print(json.dumps({"_fields": list(t.field_names)}))
