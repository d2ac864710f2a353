# Writes the layouts of the journal, the classified reports and the monthly statement into
# install/layouts: dayrpt_m, ikindrpt, okindrpt and year_iorpt.
# Usage: python3 install/make_report_layouts.py install/layouts
import json, sys
out = sys.argv[1]

def T(x, y, w, h, text, **kw):
    e = {"type": "text", "x": x, "y": y, "w": w, "h": h, "text": text}; e.update(kw); return e
def F(x, y, w, h, expr, **kw):
    e = {"type": "field", "x": x, "y": y, "w": w, "h": h, "expr": expr}; e.update(kw); return e
def L(x, y, x2, y2, lw=0.2):
    return {"type": "line", "x": x, "y": y, "x2": x2, "y2": y2, "line_width": lw}
def B(x, y, w, h, lw=0.3):
    return {"type": "box", "x": x, "y": y, "w": w, "h": h, "line_width": lw}
def save(name, d):
    with open(f"{out}/{name}.rpt.json", "w", encoding="utf-8") as f:
        json.dump(d, f, ensure_ascii=False, indent=1); f.write("\n")
MONEY = "#,##0"
def num(x, y, w, h, expr, **kw):
    return F(x, y, w, h, expr, align="right", format=MONEY, **kw)
def hdr_row(cols, y, h):
    els = []
    for (x, w, text) in cols:
        els.append(T(x, y, w, h, text, align="center", font={"bold": True}))
    return els
def vlines(cols, y, h, right):
    els = [L(c[0], y, c[0], y + h, 0.15) for c in cols] + [L(right, y, right, y + h, 0.15)]
    return els

# ---------------------------------------------------------------- journal (landscape)
W = 277
jcols = [(0, 18, "日　期"), (18, 12, "傳票頁"), (30, 20, "入會費"), (50, 20, "樂　捐"),
         (70, 20, "常年會費"), (90, 20, "應收會費"), (110, 20, "上年度結餘"), (130, 20, "什收入"),
         (150, 20, "異動費"), (170, 40, "支出科目"), (210, 47, "摘　要"), (257, 20, "支出金額")]
amounts = ["in1", "in2", "in3", "in4", "in11", "in7", "in12"]
def amount_text(a):
    return f"iif({a} = 0, '', transdr(ltrim(str({a}, 12, 0))))"
income_sum = "in1 + in2 + in3 + in4 + in7 + in11"
def amount_cells(y, h, fmt_expr, bold=False):
    els = []
    for i, a in enumerate(amounts):
        x = 30 + 20 * i
        els.append(num(x + 0.5, y, 19, h, fmt_expr(a), font={"size": 8, "bold": bold}))
    els.append(num(257.5, y, 19, h, fmt_expr("out"), font={"size": 8, "bold": bold}))
    return els
journal = {
    "page": {"size": "A4", "orientation": "landscape",
             "margins": {"top": 10, "bottom": 10, "left": 10, "right": 10}},
    "font": {"family": "AR PL UMing TW", "size": 9},
    "page_header": {"height": 34, "elements": [
        T(0, 0, W, 9, "日　　記　　帳", align="center", font={"size": 18, "bold": True}),
        F(0, 10, 120, 5, "'中華民國 ' + ltrim(tyear) + ' 年度'"),
        F(80, 10, 117, 5, "'日期：' + ltrim(tdate1) + ' 至 ' + ltrim(tdate2)", align="center"),
        F(197, 10, 80, 5, "'第 ' + ltrim(str(page(), 4)) + ' 頁　共 ' + ltrim(str(cnt, 6)) + ' 筆'", align="right"),
        B(0, 16, W, 18, 0.4),
        L(0, 23, W, 23, 0.2),
        T(30, 16.5, 140, 6, "收　　　　　　　　入", align="center", font={"bold": True}),
        T(170, 16.5, 107, 6, "支　　　　　　　　出", align="center", font={"bold": True}),
        L(30, 16, 30, 23, 0.15), L(170, 16, 170, 23, 0.15),
        ] + hdr_row(jcols, 23.5, 5) + vlines(jcols[1:], 23, 5.5, W) + [
        L(0, 28.5, W, 28.5, 0.2),
        T(1, 29, 28, 5, "承前頁", font={"size": 8}),
        F(30.5, 29, 139, 5, "'收入累計 ' + transdr(ltrim(str(tin + sum(" + income_sum + ", 'report'), 12, 0)))", font={"size": 8}, align="right"),
        F(170.5, 29, 106, 5, "'支出累計 ' + transdr(ltrim(str(tout + sum(out, 'report'), 12, 0)))", font={"size": 8}, align="right"),
    ]},
    "detail": {"height": 6.5, "elements": [
        F(0.5, 0.5, 17, 5.5, "date", format="roc", font={"size": 8}),
        F(18.5, 0.5, 11, 5.5, "rptpage", format="blank_zero", align="right", font={"size": 8}),
    ] + [F(30.5 + 20 * i, 0.5, 19, 5.5, amount_text(a), align="right", font={"size": 8}) for i, a in enumerate(amounts)] + [
        F(170.5, 0.5, 39, 5.5, "trim(subject)", font={"size": 8}),
        F(210.5, 0.5, 46, 5.5, "trim(detail)", font={"size": 8}),
        F(257.5, 0.5, 19, 5.5, amount_text("out"), align="right", font={"size": 8}),
        L(0, 6.5, W, 6.5, 0.1),
    ] + vlines(jcols, 0, 6.5, W)},
    "page_footer": {"height": 14, "elements": [
        B(0, 0, W, 12, 0.4), L(0, 6, W, 6, 0.15),
        T(1, 0.5, 28, 5, "本頁合計", font={"bold": True, "size": 8}),
        T(1, 6.5, 28, 5, "累計過次頁", font={"bold": True, "size": 8}),
    ] + amount_cells(0.5, 5, lambda a: f"sum({a}, 'page')") + [
        F(30.5, 6.5, 139, 5, "'收入累計 ' + transdr(ltrim(str(tin + sum(" + income_sum + ", 'report'), 12, 0)))", align="right", font={"size": 8}),
        F(170.5, 6.5, 106, 5, "'支出累計 ' + transdr(ltrim(str(tout + sum(out, 'report'), 12, 0)))", align="right", font={"size": 8}),
    ]},
    "summary": {"height": 20, "elements": [
        B(0, 1, W, 18, 0.5), L(0, 7, W, 7, 0.15), L(0, 13, W, 13, 0.15),
        T(1, 1.5, 28, 5, "本期合計", font={"bold": True, "size": 8}),
    ] + amount_cells(1.5, 5, lambda a: f"sum({a}, 'report')", True) + [
        T(1, 7.5, 28, 5, "上期結轉", font={"bold": True, "size": 8}),
        F(30.5, 7.5, 139, 5, "'收入 ' + transdr(ltrim(str(tin, 12, 0)))", align="right", font={"size": 8}),
        F(170.5, 7.5, 106, 5, "'支出 ' + transdr(ltrim(str(tout, 12, 0)))", align="right", font={"size": 8}),
        T(1, 13.5, 28, 5, "本年累計", font={"bold": True, "size": 8}),
        F(30.5, 13.5, 139, 5, "'收入 ' + transdr(ltrim(str(tin + sum(" + income_sum + ", 'report'), 12, 0)))", align="right", font={"bold": True, "size": 8}),
        F(170.5, 13.5, 106, 5, "'支出 ' + transdr(ltrim(str(tout + sum(out, 'report'), 12, 0)))", align="right", font={"bold": True, "size": 8}),
    ]},
}
save("dayrpt_m", journal)

# ---------------------------------------------------------------- classified (portrait)
PW = 180
def classified(title, group_expr, name_expr, page_expr, opening_expr, count_expr, cols, detail_cells, name_caption):
    return {
        "page": {"size": "A4", "orientation": "portrait",
                 "margins": {"top": 12, "bottom": 10, "left": 15, "right": 15}},
        "font": {"family": "AR PL UMing TW", "size": 10},
        "rows_per_page": "kindpgno",
        "page_header": {"height": 18, "elements": [
            T(0, 0, PW, 9, title, align="center", font={"size": 18, "bold": True}),
            F(0, 11, 90, 5, "'中華民國 ' + ltrim(tyear) + ' 年度'"),
            F(60, 11, 120, 5, "'日期：' + ltrim(tdate1) + ' 至 ' + ltrim(tdate2)", align="right"),
        ]},
        "groups": [{
            "name": "kind", "expr": group_expr, "new_page": True, "repeat_header": True,
            "header": {"height": 21, "elements": [
                B(0, 0, PW, 21, 0.4),
                T(1, 0.5, 22, 6, name_caption, font={"bold": True}),
                F(23, 0.5, 100, 6, name_expr, font={"bold": True, "size": 11}),
                F(130, 0.5, 49, 6, "'第 ' + ltrim(str(" + page_expr + " + grouppage(), 5)) + ' 頁'", align="right"),
                L(0, 7, PW, 7, 0.15),
                F(1, 7.5, 120, 6, "iif(grouppage() = 1, '上期結轉', '承前頁')"),
                F(120, 7.5, 59, 6, "transdr(ltrim(str(" + opening_expr + " + sum(" + cols["amount"] + ", 'group'), 12, 0)))", align="right"),
                L(0, 14, PW, 14, 0.2),
            ] + hdr_row(cols["heads"], 14.5, 6) + vlines(cols["heads"][1:], 14, 7, PW)},
            "footer": {"height": 14, "elements": [
                B(0, 0, PW, 13, 0.4), L(0, 6.5, PW, 6.5, 0.15),
                F(1, 0.5, 120, 6, "'本期合計　' + ltrim(str(" + count_expr + ", 5)) + ' 筆'", font={"bold": True}),
                num(120, 0.5, 59, 6, "sum(" + cols["amount"] + ", 'group')", font={"bold": True}),
                T(1, 7, 100, 6, "本年累計", font={"bold": True}),
                num(120, 7, 59, 6, opening_expr + " + sum(" + cols["amount"] + ", 'group')", font={"bold": True}),
            ]},
        }],
        "detail": {"height": 8, "elements": detail_cells + [L(0, 8, PW, 8, 0.1)] + vlines(cols["heads"], 0, 8, PW)},
        "page_footer": {"height": 8, "elements": [
            L(0, 1, PW, 1, 0.3),
            F(0, 2, 120, 5, "'本頁小計 ' + transdr(ltrim(str(sum(" + cols["amount"] + ", 'page'), 12, 0)))", font={"size": 9}),
            F(120, 2, 60, 5, "'- ' + ltrim(str(page(), 4)) + ' -'", align="right", font={"size": 9}),
        ]},
    }

icols = {"amount": "money", "heads": [(0, 24, "日　期"), (24, 20, "傳票頁次"), (44, 96, "繳　款　人"), (140, 40, "金　額")]}
save("ikindrpt", classified("收 入 分 類 帳", "kind", "trim(kind)", "kindpage", "val(tmoney)", "tcnt1", icols, [
    F(1, 1, 22, 6, "date", format="roc"),
    F(24.5, 1, 18, 6, "rptpage", format="blank_zero", align="right"),
    F(45, 1, 94, 6, "trim(company)"),
    num(140.5, 1, 38.5, 6, "money"),
], "收入類別"))
ocols = {"amount": "out", "heads": [(0, 24, "日　期"), (24, 20, "傳票頁次"), (44, 70, "摘　要"), (114, 30, "金　額"), (144, 36, "備　註")]}
save("okindrpt", classified("支 出 分 類 帳", "subject", "trim(subject)", "maxpage", "tmoney", "tcnt", ocols, [
    F(1, 1, 22, 6, "date", format="roc"),
    F(24.5, 1, 18, 6, "rptpage", format="blank_zero", align="right"),
    F(45, 1, 68, 6, "trim(detail)"),
    num(114.5, 1, 28.5, 6, "out"),
    F(145, 1, 34, 6, "trim(note)", font={"size": 9}),
], "會計科目"))

# ---------------------------------------------------------------- monthly statement
scols = [(0, 60, "會　計　科　目"), (60, 24, "預 算 數"), (84, 24, "本月支出"), (108, 24, "以前月份支出"),
         (132, 24, "累計支出"), (156, 24, "預算餘額")]
statement = {
    "page": {"size": "A4", "orientation": "portrait",
             "margins": {"top": 12, "bottom": 10, "left": 15, "right": 15}},
    "font": {"family": "AR PL UMing TW", "size": 10},
    "page_header": {"height": 27, "elements": [
        T(0, 0, PW, 9, "月份收支報告表", align="center", font={"size": 18, "bold": True}),
        F(0, 11, PW, 6, "'中華民國 ' + ltrim(ty) + ' 年 ' + tm + ' 月'", align="center", font={"size": 11}),
        F(120, 11, 60, 6, "'第 ' + ltrim(str(page(), 4)) + ' 頁'", align="right", font={"size": 9}),
        B(0, 19, PW, 8, 0.4),
    ] + hdr_row(scols, 20, 6) + vlines(scols[1:], 19, 8, PW)},
    "detail": {"height": 7, "elements": [
        F(1, 0.5, 58, 6, "trim(subject)"),
        num(60.5, 0.5, 23, 6, "budget"),
        num(84.5, 0.5, 23, 6, "sumout_now"),
        num(108.5, 0.5, 23, 6, "sumout_last"),
        num(132.5, 0.5, 23, 6, "sumout_now + sumout_last"),
        num(156.5, 0.5, 23, 6, "budget - sumout_now - sumout_last"),
        L(0, 7, PW, 7, 0.1),
    ] + vlines(scols, 0, 7, PW)},
    "summary": {"height": 66, "elements": [
        B(0, 0, PW, 8, 0.4),
        T(1, 1, 58, 6, "合　　計", align="center", font={"bold": True}),
        num(60.5, 1, 23, 6, "sum_budget", font={"bold": True}),
        num(84.5, 1, 23, 6, "sum(sumout_now)", font={"bold": True}),
        num(108.5, 1, 23, 6, "sum(sumout_last)", font={"bold": True}),
        num(132.5, 1, 23, 6, "sum(sumout_now + sumout_last)", font={"bold": True}),
        num(156.5, 1, 23, 6, "sum_budget - sum(sumout_now + sumout_last)", font={"bold": True}),
    ] + vlines(scols[1:], 0, 8, PW) + [
        T(0, 14, PW, 7, "收　支　結　算", align="center", font={"size": 12, "bold": True}),
        B(30, 22, 120, 42, 0.4),
        L(30, 29, 150, 29, 0.15), L(30, 36, 150, 36, 0.15), L(30, 43, 150, 43, 0.15),
        L(30, 50, 150, 50, 0.15), L(30, 57, 150, 57, 0.3), L(90, 22, 90, 64, 0.15),
        T(32, 23, 56, 6, "本月收入"), num(92, 23, 56, 6, "tin_now"),
        T(32, 30, 56, 6, "以前月份收入"), num(92, 30, 56, 6, "tin_last"),
        T(32, 37, 56, 6, "本年收入合計", font={"bold": True}), F(92, 37, 56, 6, "total_in", align="right", font={"bold": True}),
        T(32, 44, 56, 6, "本年支出合計", font={"bold": True}), F(92, 44, 56, 6, "total_out", align="right", font={"bold": True}),
        T(32, 51, 56, 6, "其中科目表以外之支出", font={"size": 9}),
        num(92, 51, 56, 6, "tout - sum(sumout_now + sumout_last)", font={"size": 9}),
        T(32, 58, 56, 6, "收支結餘", font={"bold": True}), F(92, 58, 56, 6, "remain", align="right", font={"bold": True, "size": 11}),
    ]},
}
save("year_iorpt", statement)
