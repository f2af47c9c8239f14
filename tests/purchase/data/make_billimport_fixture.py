#!/usr/bin/python3
"""Writes the supplier bill workbooks (.xls, Excel 97-2003) that the bill import is tested and timed with.

    make_billimport_fixture.py                      -> billimport.xls, newmedicines.xls, countersale.xls,
                                                       supplierbills.xls, batchprice.xls and
                                                       billnumbers.xls beside this script (the test
                                                       fixtures)
    make_billimport_fixture.py --lines 2000 OUT.xls -> one sheet of OUT.xls with that many lines, bills of
                                                       20 lines (the bench)
    make_billimport_fixture.py --lines 10000 --bill-lines 10000 OUT.xls -> one bill of 10,000 lines

Needs python3-xlwt; the written workbooks are committed, so building and testing never need it.
"""
import datetime
import os
import sys

import xlwt

HEADINGS = ["SUPPLIER", "BILL NO.", "DATE", "BARCODE", "ITEM NAME", "PACK", "Batch", "EXPIRY", "QTY", "F.QTY",
            "SRATE", "MRP", "DIS", "AMOUNT", "SUPPCODE", "INV.AMT", "CGST", "SGST", "HSNCode", "CGSTAmt",
            "SGSTAmt", "COMPANY", "Remark"]

DATE = xlwt.easyxf(num_format_str="dd/mm/yyyy")


def d(y, m, day):
    return datetime.date(y, m, day)


# The fixture: bill A-101 (new: a known medicine, a new medicine of a new company, a line without a barcode),
# bill A-100 (the test enters it before importing), bill Z-9 of an unknown supplier code (the new medicine
# again, and a new barcode of a medicine the master already holds). "Batch" is in the wrong case.
BILLS = [
    ["Acme Pharma", "A-101", d(2026, 11, 5), "8901", "Paracetamol 500mg", "10", "P1", d(2028, 3, 1), 10, 1,
     20, 30, 10, 200, "S01", 1019, 6, 6, 3004, 10.8, 10.8, "Acme Labs", "first line"],
    ["Acme Pharma", "A-101", d(2026, 11, 5), "7777", "Azithral 500", "3 Tab", "AZ1", "06/2027", 5, "",
     100, 120, 0, 500, "S01", 1019, 6, 6, 3004, 30, 30, "Alembic", ""],
    ["Acme Pharma", "A-101", d(2026, 11, 5), "", "Cotton Roll", "1", "", "", 4, "",
     25, 30, 0, 100, "S01", 1019, 0, 0, "", 0, 0, "", "no barcode"],
    ["Acme Pharma", "A-100", d(2026, 11, 1), "8902", "Crocin", "10", "C7", d(2027, 9, 1), 20, "",
     10, 14, 0, 200, "S01", 224, 6, 6, 3004, 12, 12, "Glaxo", "entered by hand already"],
    ["New Traders", "Z-9", d(2026, 11, 7), "7777", "Azithral 500", "3 Tab", "AZ2", d(2027, 8, 1), 2, "",
     100, 120, 5, 200, "S99", 336, 6, 6, 3004, 11.4, 11.4, "Alembic", ""],
    ["New Traders", "Z-9", d(2026, 11, 7), "5555", "Crocin", "10", "C9", d(2027, 10, 1), 10, 2,
     10, 14, 0, 100, "S99", 336, 6, 6, 3004, 6, 6, "Glaxo", "new barcode, known name"],
]


# Bill B-7 of supplier S01: two medicines the shop does not have, packed in strips of five and of fifteen
# tablets, and one it has (its own pack and tax differ from what the sheet says).
NEW_MEDICINES = [
    ["Acme Pharma", "B-7", d(2026, 11, 9), "6001", "AZITHRAL 500", "1X5", "AZ9", d(2028, 1, 1), 10, "",
     50, 70, 0, 500, "S01", 863.5, 6, 6, 3004, 30, 30, "Alembic", ""],
    ["Acme Pharma", "B-7", d(2026, 11, 9), "6002", "SHELCAL 500", "1*15", "SH1", d(2028, 2, 1), 4, "",
     60, 90, 0, 240, "S01", 863.5, 2.5, 2.5, 3004, 6, 6, "Torrent", ""],
    ["Acme Pharma", "B-7", d(2026, 11, 9), "6003", "PAN 40 TAB", "10", "PN4", d(2028, 3, 1), 3, "",
     25, 40, 0, 75, "S01", 863.5, 9, 9, 3004, 6.75, 6.75, "Alkem", "known medicine"],
]


# Bill C-1 of supplier S01, sold at the counter afterwards: one medicine the shop does not have and two it
# has (one with a sale rate in its master, one without), each 10 strips of five at MRP 80 and 12 % GST.
COUNTER_HEADINGS = [h if h != "Batch" else "BATCH" for h in HEADINGS]
COUNTER_SALE = [
    ["Acme Pharma", "C-1", d(2025, 1, 10), "6101", "AZITHRAL 500", "1X5", "Z1", d(2030, 6, 1), 10, "",
     50, 80, 0, 500, "S01", 1680, 6, 6, 3004, 30, 30, "Alembic", "new medicine"],
    ["Acme Pharma", "C-1", d(2025, 1, 10), "6102", "CETRIZINE", "1X5", "CZ1", d(2030, 6, 1), 10, "",
     50, 80, 0, 500, "S01", 1680, 6, 6, 3004, 30, 30, "Cipla", "known, with a sale rate"],
    ["Acme Pharma", "C-1", d(2025, 1, 10), "6103", "LEVOCET", "1X5", "L1", d(2030, 6, 1), 10, "",
     50, 80, 0, 500, "S01", 1680, 6, 6, 3004, 30, 30, "Cipla", "known, no sale rate"],
]

# Bill I-1 of supplier S01, sold at the counter and wholesale afterwards: a medicine the master holds at a
# dearer MRP and sale rate than the bill's, one it holds at a cheaper MRP without a sale rate, and one new to
# the shop; 12 % GST.
BATCH_PRICE = [
    ["Acme Pharma", "I-1", d(2025, 1, 10), "6201", "FEBUXO 40", "1X10", "FK2", d(2030, 6, 1), 10, "",
     90, 120, 0, 900, "S01", 2240, 6, 6, 3004, 54, 54, "Zydus", "known, master dearer"],
    ["Acme Pharma", "I-1", d(2025, 1, 10), "6202", "PANTOP 40", "1X10", "PZ1", d(2030, 6, 1), 10, "",
     60, 90, 0, 600, "S01", 2240, 6, 6, 3004, 36, 36, "Aristo", "known, master cheaper"],
    ["Acme Pharma", "I-1", d(2025, 1, 10), "6203", "AZITHRAL 500", "1X5", "AZ1", d(2030, 6, 1), 10, "",
     50, 80, 0, 500, "S01", 2240, 6, 6, 3004, 30, 30, "Alembic", "new medicine"],
]


# The supplier bills the shop tests import (supplierbills.xls), each line with its bill's invoice amount.
# Sheet "Bills", supplier M01: IB-1 of two lines at 12 % GST, 1078.00 and 1075.20, so 2153.20 (2153 in whole
# rupees); IB-2 and IB-3 of one line each at 5 %, 409.50 (410 in whole rupees, half to even).
# Sheet "Keyed": bill K-1 of 06/05/2026 from M01, which the test keys on the purchase screen first (its
# second line names the medicine and its maker as the supplier does, new to the shop's masters); the same
# number a day later, and of another supplier (Z01) on the same day: other bills.
SUPPLIER_BILLS = [
    ["MEHTA PHARMA", "IB-1", d(2026, 5, 4), "7001", "PANTOP 40", "1X10", "PT1", d(2028, 4, 1), 10, "",
     96.25, 150, 0, 962.5, "M01", 2153.2, 6, 6, 3004, 57.75, 57.75, "Alkem", ""],
    ["MEHTA PHARMA", "IB-1", d(2026, 5, 4), "7002", "AZEE 500", "1X5", "AZ1", d(2028, 4, 1), 8, "",
     120, 180, 0, 960, "M01", 2153.2, 6, 6, 3004, 57.6, 57.6, "Cipla", ""],
    ["MEHTA PHARMA", "IB-2", d(2026, 5, 5), "7003", "CALPOL", "1X15", "CP1", d(2028, 4, 1), 6, "",
     65, 90, 0, 390, "M01", 409.5, 2.5, 2.5, 3004, 9.75, 9.75, "Gsk", ""],
    ["MEHTA PHARMA", "IB-3", d(2026, 5, 5), "7003", "CALPOL", "1X15", "CP2", d(2028, 4, 1), 6, "",
     65, 90, 0, 390, "M01", 409.5, 2.5, 2.5, 3004, 9.75, 9.75, "Gsk", ""],
]
KEYED_BILLS = [
    ["MEHTA PHARMA", "K-1", d(2026, 5, 6), "7001", "PANTOP 40", "1X10", "PT1", d(2028, 4, 1), 2, "",
     96.25, 150, 0, 192.5, "M01", 431.2, 6, 6, 3004, 11.55, 11.55, "Alkem", "keyed already"],
    ["MEHTA PHARMA", "K-1", d(2026, 5, 6), "7009", "PANTOPRAZOLE 40 TAB", "1X10", "PT2", d(2028, 4, 1), 2, "",
     96.25, 150, 0, 192.5, "M01", 431.2, 6, 6, 3004, 11.55, 11.55, "Sun Pharma", "keyed already"],
    ["MEHTA PHARMA", "K-1", d(2026, 5, 7), "7001", "PANTOP 40", "1X10", "PT3", d(2028, 4, 1), 2, "",
     96.25, 150, 0, 192.5, "M01", 215.6, 6, 6, 3004, 11.55, 11.55, "Alkem", "another day"],
    ["ZETA AGENCIES", "K-1", d(2026, 5, 6), "7001", "PANTOP 40", "1X10", "PT4", d(2028, 4, 1), 2, "",
     96.25, 150, 0, 192.5, "Z01", 215.6, 6, 6, 3004, 11.55, 11.55, "Alkem", "another supplier"],
]


def write_sheet(book, name, headings, rows):
    sheet = book.add_sheet(name)
    for c, h in enumerate(headings):
        sheet.write(0, c, h)
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row):
            if isinstance(value, datetime.date):
                sheet.write(r, c, value, DATE)
            elif value != "":
                sheet.write(r, c, value)


def fixture(path):
    book = xlwt.Workbook()
    write_sheet(book, "Bills", HEADINGS, BILLS)
    damaged = [list(row) for row in BILLS[:3]]
    damaged[1][8] = "ten"  # QTY of sheet row 3 is no number
    write_sheet(book, "Damaged", HEADINGS, damaged)
    write_sheet(book, "Notes", ["Note", "Written by"], [["Bills of November", "Accounts"]])
    book.save(path)


def new_medicines(path):
    book = xlwt.Workbook()
    write_sheet(book, "Bills", HEADINGS, NEW_MEDICINES)
    book.save(path)


def counter_sale(path):
    book = xlwt.Workbook()
    write_sheet(book, "Bills", COUNTER_HEADINGS, COUNTER_SALE)
    book.save(path)


# Sheet "Month": twelve bills of one line each, M-1 to M-12, a month's bills of supplier M01.
MONTH_BILLS = [["MEHTA PHARMA", "M-%d" % n, d(2026, 5, n), "7003", "CALPOL", "1X15", "CM%d" % n, d(2028, 4, 1),
                6, "", 65, 90, 0, 390, "M01", 409.5, 2.5, 2.5, 3004, 9.75, 9.75, "Gsk", ""] for n in range(1, 13)]


def supplier_bills(path):
    book = xlwt.Workbook()
    write_sheet(book, "Bills", COUNTER_HEADINGS, SUPPLIER_BILLS)
    write_sheet(book, "Keyed", COUNTER_HEADINGS, KEYED_BILLS)
    write_sheet(book, "Month", COUNTER_HEADINGS, MONTH_BILLS)
    book.save(path)


def batch_price(path):
    book = xlwt.Workbook()
    write_sheet(book, "Bills", COUNTER_HEADINGS, BATCH_PRICE)
    book.save(path)


# Sheet "Acme": bill G-2 of 04/04/2026 from ACME SUPPLIES (code A01), which the test keys first with a blank
# before or after its number: 13 strips of AMOXY 500; and bill G-3 of the same day, whose number the sheet
# writes with a trailing blank.
BILL_NUMBERS = [
    ["ACME SUPPLIES", "G-2", d(2026, 4, 4), "8301", "AMOXY 500", "1X10", "AX1", d(2028, 3, 1), 13, "",
     50, 80, 0, 650, "A01", 1092, 6, 6, 3004, 39, 39, "Medico", "keyed already"],
    ["ACME SUPPLIES", "G-3 ", d(2026, 4, 4), "8302", "CETZINE", "1X10", "CZ1", d(2028, 3, 1), 2, "",
     20, 30, 0, 40, "A01", 44.8, 6, 6, 3004, 2.4, 2.4, "Medico", "number with a blank"],
]
# Three lines of three medicines and three makers new to the shop, on sheets that lack one or more of the
# columns a bill is keyed by.
NEW_MAKERS = [
    ["ACME SUPPLIES", "N-1", d(2026, 4, 5), "8401", "ZINCOVIT", "1X15", "ZV1", d(2028, 3, 1), 3, "",
     90, 120, 0, 270, "A01", 846.72, 6, 6, 3004, 16.2, 16.2, "Apex Labs", ""],
    ["ACME SUPPLIES", "N-1", d(2026, 4, 5), "8402", "LIMCEE", "1X15", "LM1", d(2028, 3, 1), 4, "",
     20, 25, 0, 80, "A01", 846.72, 6, 6, 3004, 4.8, 4.8, "Abbott", ""],
    ["ACME SUPPLIES", "N-1", d(2026, 4, 5), "8403", "BECOSULES", "1X20", "BC1", d(2028, 3, 1), 10, "",
     40, 50, 0, 400, "A01", 846.72, 6, 6, 3004, 24, 24, "Pfizer", ""],
]


def without(headings, rows, dropped):
    keep = [c for c, h in enumerate(headings) if h not in dropped]
    return [headings[c] for c in keep], [[row[c] for c in keep] for row in rows]


def bill_numbers(path):
    book = xlwt.Workbook()
    write_sheet(book, "Acme", COUNTER_HEADINGS, BILL_NUMBERS)
    for sheet, dropped in [("NoBillNo", ["BILL NO."]), ("NoDate", ["DATE"]), ("NoSuppCode", ["SUPPCODE"]),
                           ("NoKey", ["BILL NO.", "DATE", "SUPPCODE"])]:
        write_sheet(book, sheet, *without(COUNTER_HEADINGS, NEW_MAKERS, dropped))
    book.save(path)


def bench(path, lines, bill_lines=20):
    rows = []
    for i in range(lines):
        bill = i // bill_lines
        rows.append(["Acme Pharma", "BN-%d" % bill, d(2026, 1 + bill % 12, 1 + bill % 28), "BC%06d" % (i % 1500),
                     "Bench Medicine %d" % (i % 1500), "10", "B%d" % i, d(2028, 1 + i % 12, 1), 10, 1,
                     20, 30, 5, 200, "S%02d" % (bill % 40), 2100, 6, 6, 3004, 11.4, 11.4,
                     "Maker %d" % (i % 150), ""])
    book = xlwt.Workbook()
    write_sheet(book, "Bills", HEADINGS, rows)
    book.save(path)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--lines":
        bench(sys.argv[3], int(sys.argv[2]))
    elif len(sys.argv) == 6 and sys.argv[1] == "--lines" and sys.argv[3] == "--bill-lines":
        bench(sys.argv[5], int(sys.argv[2]), int(sys.argv[4]))
    else:
        here = os.path.dirname(os.path.abspath(__file__))
        fixture(os.path.join(here, "billimport.xls"))
        new_medicines(os.path.join(here, "newmedicines.xls"))
        counter_sale(os.path.join(here, "countersale.xls"))
        supplier_bills(os.path.join(here, "supplierbills.xls"))
        batch_price(os.path.join(here, "batchprice.xls"))
        bill_numbers(os.path.join(here, "billnumbers.xls"))
