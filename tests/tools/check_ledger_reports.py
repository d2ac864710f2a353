#!/usr/bin/env python3
"""Checks printed ledger reports against the ledgers, computed here on their own.

check_ledger_reports.py statement DUMPDIR YEAR MONTH STATEMENT.pdf
    DUMPDIR holds i03.jsonl, o03.jsonl and subject.jsonl (guildoffice-dbf dump). Recomputes the
    monthly statement's subject lines and totals and compares them with the PDF's text layer
    (pdftotext -layout).
check_ledger_reports.py stamps BEFOREDIR AFTERDIR START END [ROWS]
    Recomputes the kind pages (kpage*) and subject pages (kindpage) that a print of START..END
    gives the rows of the range, from the ledgers before the print, and compares them with the
    ledgers after it; rows outside the range must be unchanged.
Prints what it compared and exits 1 on the first difference.
"""
import json
import subprocess
import sys

KINDS = [1, 2, 3, 4, 12, 13, 7, 11]
COUNTED = [1, 2, 3, 4, 7, 11]


def rows(path):
    with open(path, encoding="utf-8") as f:
        return [r for r in map(json.loads, f) if not r.get("_deleted")]


def sep(n):
    return f"{int(n):,}"


def statement(dump, year, month, pdf):
    ty, tm = year.rjust(3), month.rjust(2, "0")
    income, outlay = rows(f"{dump}/i03.jsonl"), rows(f"{dump}/o03.jsonl")
    subjects = rows(f"{dump}/subject.jsonl")
    now = lambda d: d[:6] == f"{ty}/{tm}"
    earlier = lambda d: d[:3] == ty and d[4:6] < tm
    got = lambda r: sum(r[f"in{k}"] for k in COUNTED)
    tin_now = sum(got(r) for r in income if now(r["date"]))
    tin_last = 0 if tm == "01" else sum(got(r) for r in income if earlier(r["date"]))
    tout = sum(r["out"] for r in outlay if now(r["date"]) or earlier(r["date"]))
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True).stdout
    lines = [l.split() for l in text.splitlines()]
    expected = []
    for s in subjects:
        if s["year"] != ty:
            continue
        name = s["subject"].rstrip()
        a = sum(r["out"] for r in outlay if now(r["date"]) and r["subject"].rstrip() == name)
        b = sum(r["out"] for r in outlay if earlier(r["date"]) and r["subject"].rstrip() == name)
        expected.append([name, sep(s["budget"]), sep(a), sep(b), sep(a + b), sep(s["budget"] - a - b)])
    for e in expected:
        if e not in lines:
            sys.exit(f"subject line not printed as computed: {e}")
    totals = {"本月收入": tin_now, "以前月份收入": tin_last, "本年收入合計": tin_now + tin_last,
              "本年支出合計": tout, "收支結餘": tin_now + tin_last - tout}
    for label, value in totals.items():
        if [label, sep(value)] not in lines:
            sys.exit(f"{label}: computed {sep(value)}, not printed so")
    print(f"statement {ty}/{tm}: {len(expected)} subject lines and {len(totals)} totals agree "
          f"(income {sep(tin_now + tin_last)}, outlay {sep(tout)}, balance {sep(tin_now + tin_last - tout)})")


def stamps(before_dir, after_dir, start, end, per_page=26):
    year = start[:3]
    inside = lambda d: d[:3] == year and start <= d <= end
    prior = lambda d: d[:3] == year and d < start
    checked = 0
    before, after = rows(f"{before_dir}/i03.jsonl"), rows(f"{after_dir}/i03.jsonl")
    by_rec = {r["_recno"]: r for r in after}
    order = sorted((r for r in before if inside(r["date"])),
                   key=lambda r: (r["date"], r["rptpage"], r["ino"], r["_recno"]))
    for k in KINDS:
        last = max([r[f"kpage{k}"] for r in before if prior(r["date"]) and r[f"in{k}"] != 0] or [0])
        listed = [r for r in order if r[f"in{k}"] != 0]
        for n, r in enumerate(listed):
            want = last + 1 + n // per_page
            if by_rec[r["_recno"]][f"kpage{k}"] != want:
                sys.exit(f"i03 record {r['_recno']} kpage{k}: {by_rec[r['_recno']][f'kpage{k}']} not {want}")
            checked += 1
    for r in before:
        if not inside(r["date"]) and any(by_rec[r["_recno"]][f"kpage{k}"] != r[f"kpage{k}"] for k in KINDS):
            sys.exit(f"i03 record {r['_recno']} outside the range was restamped")
    before, after = rows(f"{before_dir}/o03.jsonl"), rows(f"{after_dir}/o03.jsonl")
    by_rec = {r["_recno"]: r for r in after}
    subjects = {}
    for r in sorted((r for r in before if inside(r["date"])),
                    key=lambda r: (r["subject"].rstrip(), r["date"], r["_recno"])):
        subjects.setdefault(r["subject"].rstrip(), []).append(r)
    for name, listed in subjects.items():
        last = max([r["kindpage"] for r in before
                    if prior(r["date"]) and r["subject"].rstrip() == name] or [0])
        for n, r in enumerate(listed):
            want = last + 1 + n // per_page
            if by_rec[r["_recno"]]["kindpage"] != want:
                sys.exit(f"o03 record {r['_recno']} kindpage: {by_rec[r['_recno']]['kindpage']} not {want}")
            checked += 1
    for r in before:
        if not inside(r["date"]) and by_rec[r["_recno"]]["kindpage"] != r["kindpage"]:
            sys.exit(f"o03 record {r['_recno']} outside the range was restamped")
    print(f"stamps {start}..{end}: {checked} page stamps agree; rows outside the range unchanged")


if __name__ == "__main__":
    if len(sys.argv) >= 6 and sys.argv[1] == "statement":
        statement(*sys.argv[2:6])
    elif len(sys.argv) >= 6 and sys.argv[1] == "stamps":
        stamps(*sys.argv[2:6], *(int(a) for a in sys.argv[6:7]))
    else:
        sys.exit(__doc__)
