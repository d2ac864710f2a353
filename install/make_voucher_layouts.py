# Writes the voucher layouts of install/layouts: icashrpt_m, icashrpt1 (the insurance kind),
# ocashrpt and voucher.
#   python3 install/make_voucher_layouts.py install/layouts
# For pre-printed forms, the same layouts with the printer's shift in mm and the form itself
# (captions, ruling, boxes) shown in the preview only, so that only the values print:
#   python3 install/make_voucher_layouts.py DIR --preprinted X Y
import json, sys
out = sys.argv[1]
PREPRINTED = None
if len(sys.argv) == 5 and sys.argv[2] == "--preprinted":
    PREPRINTED = (float(sys.argv[3]), float(sys.argv[4]))
elif len(sys.argv) != 2:
    sys.exit("usage: make_voucher_layouts.py DIR [--preprinted X Y]")


def save(layout, name):
    if PREPRINTED:
        layout["page"]["offset"] = {"x": PREPRINTED[0], "y": PREPRINTED[1]}
        for key, band in layout.items():
            if isinstance(band, dict) and "elements" in band:
                for e in band["elements"]:
                    if e["type"] != "field":
                        e["preview_only"] = True
    json.dump(layout, open(out + "/" + name + ".rpt.json", "w"), ensure_ascii=False, indent=1)

def text(x, y, w, h, t, **kw):
    e = {"type": "text", "x": x, "y": y, "w": w, "h": h, "text": t}
    e.update(kw); return e
def field(x, y, w, h, expr, **kw):
    e = {"type": "field", "x": x, "y": y, "w": w, "h": h, "expr": expr}
    e.update(kw); return e
def line(x, y, x2, y2, lw=0.25):
    return {"type": "line", "x": x, "y": y, "x2": x2, "y2": y2, "line_width": lw}
def box(x, y, w, h, lw=0.3):
    return {"type": "box", "x": x, "y": y, "w": w, "h": h, "line_width": lw}

PAGE_NO = "ltrim(str(maxpg + page(), 5))"

def signatures(x0, y, width, h, names):
    w = width / len(names)
    els = []
    for i, n in enumerate(names):
        x = x0 + i * w
        els.append(box(x, y, w, h))
        els.append(text(x, y + 0.5, w, 5, n, align="center", font={"size": 9}))
        els.append(line(x, y + 6, x + w, y + 6, 0.2))
    return els

def cash_voucher(title, cols, landscape, name, head_size=9):
    # cols: (header, width, expr, fmt, sum_expr or None, opening expr or None)
    W = 277 if landscape else 190
    H = 190 if landscape else 277
    header_h = 32
    els = [
        field(0, 0, W, 8, "trim(tst1_orvel)", align="center", font={"size": 14, "bold": True}),
        text(0, 8, W, 9, title, align="center", font={"size": 18, "bold": True}),
        text(0, 18, 10, 5, "日期：", font={"size": 9}),
        field(10, 18, 17, 5, "ltrim(tdate1)", font={"size": 9}),
        text(27, 18, 6, 5, "至", align="center", font={"size": 9}),
        field(33, 18, 17, 5, "ltrim(tdate2)", font={"size": 9}),
        text(W - 22, 18, 5, 5, "第", font={"size": 9}),
        field(W - 17, 18, 12, 5, PAGE_NO, align="center", font={"size": 9}),
        text(W - 5, 18, 5, 5, "頁", align="right", font={"size": 9}),
        line(0, 24, W, 24, 0.5),
    ]
    x = 0
    for h, w, e, f, s, o in cols:
        els.append(text(x + (0 if f else 2), 25, w - (0 if f else 2), 6, h, align="center" if f else "left", font={"size": head_size}))
        x += w
    els.append(line(0, 31.5, W, 31.5, 0.3))
    detail = []
    rowh = 5.0 if landscape else 8.0
    x = 0
    for h, w, e, f, s, o in cols:
        kw = {"align": "right"} if f else {}
        if f:
            kw["format"] = f
            kw["when"] = "%s <> 0" % e
        pad = 0.5 if f else 2
        detail.append(field(x + pad, (rowh - 4.6) / 2, w - pad - 0.5, 4.6, e, font={"size": 9}, **kw))
        x += w
    footer_h = 30
    foot = [line(0, 0.5, W, 0.5, 0.3)]
    x = 0
    for h, w, e, f, s, o in cols:
        if s:
            foot.append(field(x + 0.5, 1, w - 1, 5, "sum(%s, 'page')" % s, align="right", format="#,##0", font={"size": 9}))
        x += w
    foot.append(text(0, 1, 40, 5, "本頁合計", font={"size": 9, "bold": True}))
    foot += signatures(0, 9, W, 19, ["理事長", "常務監事", "總幹事", "會計", "出納", "製表"])
    summary = [line(0, 0.5, W, 0.5, 0.3)]
    x = 0
    for h, w, e, f, s, o in cols:
        if s:
            summary.append(field(x + 0.5, 1, w - 1, 5, "sum(%s)" % s, align="right", format="#,##0", font={"size": 9}))
            if o:
                summary.append(field(x + 0.5, 6.5, w - 1, 5, "%s + sum(%s)" % (o, s), align="right", format="#,##0", font={"size": 9}))
        x += w
    summary.append(text(0, 1, 40, 5, "本期合計", font={"size": 9, "bold": True}))
    summary.append(text(0, 6.5, 40, 5, "本年累計", font={"size": 9, "bold": True}))
    summary.append(line(0, 12, W, 12, 0.5))
    layout = {
        "page": {"size": "A4", "orientation": "landscape" if landscape else "portrait",
                 "margins": {"top": 10, "bottom": 10, "left": 10, "right": 10},
                 "offset": {"x": 0, "y": 0}},
        "font": {"family": "AR PL UMing TW", "size": 9},
        "rows_per_page": "cashpgno",
        "page_header": {"height": header_h, "elements": els},
        "detail": {"height": rowh, "elements": detail},
        "page_footer": {"height": footer_h, "elements": foot},
        "summary": {"height": 13, "elements": summary},
    }
    save(layout, name)

date_col = ("日　期", 18, "ltrim(rpt_no(maxpg + page()))", None, None, None)
def amt(h, f, w=20, opening=True):
    return (h, w, f, "#,##0", f, ("tin" + f[2:]) if opening else None)

income_m = [date_col, ("收據號碼", 22, "ino", None, None, None), ("繳款人", 55, "trim(company)", None, None, None),
            amt("入會費", "in1"), amt("樂捐", "in2"), amt("常年會費", "in3"), amt("應收會費", "in4"),
            amt("異動費", "in12"), amt("業務活動經費", "in13"), amt("什收入", "in7"), amt("上年度結餘", "in11"),
            ("合　計", 20, "total", "#,##0", "total", None)]
cash_voucher("現 金 收 入 傳 票", income_m, True, "icashrpt_m")
income_1 = [date_col, ("收據號碼", 22, "ino", None, None, None), ("繳款人", 55, "trim(company)", None, None, None),
            amt("入會費", "in1", 18), amt("常年會費", "in3", 18), amt("勞保費", "in8", 18), amt("健保費", "in9", 18),
            amt("眷屬健保", "in10", 18), amt("異動費", "in12", 18), amt("業務活動經費", "in13", 18),
            amt("什收入", "in7", 18), amt("上年度結餘", "in11", 18),
            ("合　計", 18, "total", "#,##0", "total", None)]
cash_voucher("現 金 收 入 傳 票", income_1, True, "icashrpt1", 8)
outlay = [("日　期", 20, "ltrim(rpt_no(maxpg + page()))", None, None, None),
          ("會計科目", 50, "trim(subject)", None, None, None), ("摘　要", 62, "trim(detail)", None, None, None),
          ("金　額", 25, "out", "#,##0", "out", "tout"), ("備　註", 33, "trim(note)", None, None, None)]
cash_voucher("現 金 支 出 傳 票", outlay, False, "ocashrpt")

# The voucher sheet of five payments: two sheets on an A4 page.
W = 190
sheet = [
    field(0, 2, W, 7, "trim(tst1_orvel)", align="center", font={"size": 13, "bold": True}),
    text(0, 9, W, 9, "支 出 傳 票", align="center", font={"size": 17, "bold": True}),
    line(75, 18.5, 115, 18.5, 0.4),
    text(0, 21, 30, 6, "日期：中華民國", font={"size": 10}),
    field(30, 21, 65, 6, "date", format="roc_cn", font={"size": 10}),
    text(145, 21, 22, 6, "傳票編號：", font={"size": 10}),
    field(167, 21, 23, 6, "iif(nrptpage > 0, ltrim(str(nrptpage, 7)), '')", align="right", font={"size": 10}),
    box(0, 28, W, 64, 0.5),
    text(0, 28.5, 55, 7, "會 計 科 目", align="center", font={"size": 10, "bold": True}),
    text(55, 28.5, 95, 7, "摘　　　要", align="center", font={"size": 10, "bold": True}),
    text(150, 28.5, 40, 7, "金　　額", align="center", font={"size": 10, "bold": True}),
    line(0, 36, W, 36, 0.4), line(55, 28, 55, 92, 0.3), line(150, 28, 150, 92, 0.3),
]
for k in range(1, 6):
    y = 36 + (k - 1) * 9
    sheet += [field(1, y + 1.5, 53, 6, "trim(sub%d)" % k, font={"size": 10}),
              field(56, y + 1.5, 93, 6, "trim(det%d)" % k, font={"size": 10}),
              field(151, y + 1.5, 38, 6, "out%d" % k, format="#,##0", align="right", when="out%d <> 0" % k, font={"size": 10}),
              line(0, y + 9, W, y + 9, 0.2)]
sheet += [
    text(56, 82.5, 93, 7, "合　　　計", align="center", font={"size": 10, "bold": True}),
    field(151, 82.5, 38, 7, "out1 + out2 + out3 + out4 + out5", format="#,##0", align="right", font={"size": 10, "bold": True}),
    text(1, 82.5, 12, 7, "新台幣", font={"size": 9}),
    field(13, 82.5, 36, 7, "transdr1(ltrim(str(out1 + out2 + out3 + out4 + out5, 9)))", align="right", font={"size": 9}),
    text(49, 82.5, 5, 7, "元", font={"size": 9}),
]
sheet += signatures(0, 96, W, 24, ["理事長", "常務監事", "總幹事", "會計", "出納", "經手人"])
sheet.append(line(0, 128, W, 128, 0.2))
voucher = {
    "page": {"size": "A4", "orientation": "portrait",
             "margins": {"top": 10, "bottom": 10, "left": 10, "right": 10}, "offset": {"x": 0, "y": 0}},
    "font": {"family": "AR PL UMing TW", "size": 10},
    "rows_per_page": 2,
    "detail": {"height": 130, "elements": sheet},
    "page_footer": {"height": 6, "elements": [
        text(W / 2 - 15, 0, 10, 5, "第", align="right", font={"size": 8}),
        field(W / 2 - 5, 0, 10, 5, "ltrim(str(page(), 5))", align="center", font={"size": 8}),
        text(W / 2 + 5, 0, 10, 5, "頁", font={"size": 8})]},
}
save(voucher, "voucher")
