#!/usr/bin/env python3
"""Writes the seed workbooks of corvex-fuzz-xlsx into seeds/.

Members are stored uncompressed, so bytes overwritten in a copy land in
the XML the reader parses rather than in a deflate stream."""
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
MAIN = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = 'xmlns="http://schemas.openxmlformats.org/package/2006/relationships"'


def book(name, sheet, strings=None, compress=zipfile.ZIP_STORED):
    members = {
        "_rels/.rels": f'<Relationships {PKG}><Relationship Id="rId1" '
        f'Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": f'<workbook {MAIN} xmlns:r="{REL}"><sheets>'
        '<sheet name="课表" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": f'<Relationships {PKG}><Relationship Id="rId1" '
        f'Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" '
        f'Type="{REL}/sharedStrings" Target="sharedStrings.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml": f'<?xml version="1.0"?><worksheet {MAIN}>'
        f'<dimension ref="A1:D3"/><sheetData>{sheet}</sheetData></worksheet>',
    }
    if strings is not None:
        members["xl/sharedStrings.xml"] = f"<sst {MAIN}>{strings}</sst>"
    with zipfile.ZipFile(os.path.join(HERE, "seeds", name), "w", compress) as z:
        for member, text in members.items():
            z.writestr(member, text.encode("utf-8"))


book(
    "cells.xlsx",
    '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
    '<c r="C1" t="inlineStr"><is><t>语文</t></is></c><c r="D1"><v>2.5</v></c></row>'
    '<row r="2"><c r="A2" t="b"><v>1</v></c><c r="B2" t="e"><v>#N/A</v></c>'
    '<c r="C2" t="str"><f>A1</f><v>a_x000D_b</v></c></row>'
    '<row><c><v>3</v></c><c t="inlineStr"><is><r><t>x</t></r><r><t>y</t></r></is></c></row>',
    '<si><t>初一</t></si><si><r><rPr><b/></rPr><t>数</t></r><r><t>学</t></r>'
    '<rPh sb="0" eb="1"><t>shu</t></rPh></si>',
)
book("deep-nesting.xlsx",
     '<row r="1"><c r="A1"><v>' + "<a>" * 80000 + "</a>" * 80000 + "</v></c></row>",
     compress=zipfile.ZIP_DEFLATED)
book("bad-addresses.xlsx",
     '<row r="1"><c r="A1"><v>1</v></c></row><row r="2147483648"><c r="A0"><v>2</v></c>'
     '<c r="$B$2"><v>3</v></c></row>')


def text(name, content, encoding="utf-8"):
    with open(os.path.join(HERE, "seeds", name), "wb") as f:
        f.write(content.encode(encoding))


# Text files for the CSV readers: quoted fields with commas, doubled quotes
# and line breaks, a byte-order mark, empty fields and ragged rows; the same
# in GB18030, as Chinese spreadsheet programs save it.
QUOTED = ('\ufeff年级,班级,科目,老师,每周\r\n'
          '初一,1,语文,"王,芳",5\r\n'
          '初一,2,"数""学""",李明,"4\n5"\r\n'
          ',,,,\r\n'
          '初二,3,英语\r\n'
          '"初二",4,体育,张三,2,多余,\r\n'
          '"未结束的引号,5\r\n')
text("quoted.csv", QUOTED)
text("gb18030.csv", QUOTED.lstrip('\ufeff'), "gb18030")
