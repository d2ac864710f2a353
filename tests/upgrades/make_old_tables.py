# Writes the tables of association 03 and the shared tables in their earlier layouts, with
# python3's dbf module, into the folder given: the old member table m3, the member table c03,
# the ledgers i03 (receipt numbers not yet padded) and o03 (long subjects and details, page and
# voucher numbers), the change log c03bak (eight-byte dates), the registers di03 and do03 (line
# breaks inside values), the subjects without their year and the catalogue without its hot keys.
# The last row of every table is deleted and not packed. Names after the folder write only those
# tables.
import re
import sys

import dbf

folder = sys.argv[1]
only = set(sys.argv[2:])


def write(name, fields, rows, deleted):
    if only and name not in only:
        return
    # Text fields take bytes as they are (the module strips the blanks of text, and ROC dates
    # begin with one); memo fields take text.
    fields = re.sub(r"(C\(\d+\))", r"\1 binary", fields)
    memos = [i for i, f in enumerate(fields.split(";")) if f.split()[1] == "M"]
    t = dbf.Table(folder + "/" + name, fields, dbf_type="vfp", codepage=0x78)
    t.open(dbf.READ_WRITE)
    for row in rows + [deleted]:
        t.append(tuple(v.encode("cp950") if isinstance(v, str) and i not in memos else v
                       for i, v in enumerate(row)))
    dbf.delete(t[-1])
    t.close()


write("m3",
      "indx C(4); name C(12); id C(10); addr C(50); inday C(8); birday C(8); griday C(6); "
      "passdy C(6); biday C(6); meiday C(6); ofiday C(6); pay1 C(1); pay2 C(1); pay3 C(1)",
      [("0001", "王小明", "A123456789", "台北市中山路1號", "85/03/15", "50/01/02", "850315",
        "", "860401", "870502", "880603", "Y", "", "Y"),
       ("0002", "李大華", "B223456789", "高雄市", "", "", "", "791231", "", "", "", "", "Y", ""),
       ("0003", "陳美", "", "", "", "", "", "", "", "", "", "", "", "")],
      ("0004", "刪除的人", "", "", "", "", "", "", "", "", "", "Y", "Y", "Y"))

write("c03",
      "indx C(4); name C(20); inday C(9); addr C(50); bname C(30); mem1 M; oldcode C(3)",
      [("0001", "王小明", " 85/03/15", "台北市中山路1號", "仁愛藥局", "第一行\r\n第二行", "X1"),
       ("0002", "A李大華的名字太長", "100/01/02", "", "", "", "")],
      ("0003", "刪除的人", "", "", "", "", ""))

write("i03",
      "date C(9); ino C(8); indx C(4); company C(60); in1 N(7,0); total N(8,0); note C(40)",
      [(" 95/01/05", "123", "0001", "王小明", 1200, 1200, ""),
       (" 95/01/06", "A12", "0002", "李大華", 800, 800, "多行\r\n備註"),
       (" 95/01/07", "", "", "無收據號碼甲", 100, 100, ""),
       (" 95/01/08", "  ", "", "無收據號碼乙", 200, 200, ""),
       ("100/02/01", "00000456", "0001", "王小明", 1500, 1500, "")],
      (" 95/01/09", "999", "", "刪除的收據", 1, 1, ""))

write("o03",
      "date C(9); subject C(50); detail C(50); out N(9,0); note C(40); rptpage N(5,0); "
      "rptflag L; kindpage N(5,0); nrptpage N(7,0)",
      [(" 95/03/01", "預備費", "文具", 300, "", 1, True, 2, 17),
       (" 96/03/01", "預備費", "茶水", 150, "", 2, True, 3, 18),
       (" 95/04/01", "會議費及各項活動費用補助款（含理監事聯席會議）", "便當",
        2400, "", 3, False, 4, 19),
       (" 95/05/01", "郵電費", "這是一段超過四十個位元組的支出摘要文字喔喔", 88, "", 0, False, 0, 0)],
      (" 95/06/01", "預備費", "刪除的支出", 1, "", 0, False, 0, 0))

write("c03bak",
      "indx C(4); name C(12); bname C(30); baddr C(50); bsep C(20); otel C(20); cdate C(8)",
      [("0001", "王小明", "仁愛藥局", "台北市", "", "", "85/03/15"),
       ("0002", "李大華", "", "", "", "", "99/12/01"),
       ("0003", "陳美", "", "", "", "", "")],
      ("0004", "刪除的人", "", "", "", "", "86/01/01"))

doc = "date C(9); no C(4); {third}; name C({width}); kind C(8); content C(130); person C(8); " \
      "note C(42); append C(20)"
write("di03", doc.format(third="dept N(1,0)", width=40),
      [(" 95/07/01", "0001", 1, "衛生局", "函", "第一行\r\n第二行", "王", "", ""),
       (" 95/07/02", "0002", 2, "全聯會", "開會通知", "開會", "李", "備註\n一", "")],
      (" 95/07/03", "0003", 1, "刪除的來文", "", "", "", "", ""))
write("do03", doc.format(third="no_idx C(1)", width=80),
      [(" 95/08/01", "0001", "1", "各會員", "函", "公告事項：\r\n一、繳費\r\n二、開會", "王",
        "多行\n備註", ""),
       (" 95/08/02", "0002", "", "衛生局", "函", "覆函, 含逗號與\"引號\"", "李", "", "")],
      (" 95/08/03", "0003", "", "刪除的發文", "", "", "", "", ""))

write("subject", "subject C(40); sort_no N(2,0); budget N(9,0)",
      [("文具費", 1, 5000), ("郵電費", 2, 3000)], ("刪除的科目", 3, 0))

write("citem1", "item_no C(2); item_name C(40); dbfname C(2)",
      [("01", "台北市藥師公會", "03"), ("01", "新北市藥師公會", "05")],
      ("01", "刪除的公會", "07"))
