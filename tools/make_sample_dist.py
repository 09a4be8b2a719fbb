#!/usr/bin/env python3
"""Writes the sample distribution into dist/: two years of daily quotes for the
20 sample symbols (a seeded random walk, so the files never change), their
notes, the stock list, earnings, start lists, parameter files, colours, palette
and the table file. Run it again after changing it; the output is committed."""
import math
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dist")
SYMBOLS = ["ALD", "ANDW", "CCI", "CHV", "G", "GE", "GT", "HWP", "INTC", "JPM",
           "LOTS", "MCD", "NDSN", "OAT", "PVH", "SEE", "SGP", "TECD", "WEN", "WHR"]
# The sample stocks that also come as CSV files (dist/csv).
CSV_SYMBOLS = ["ALD", "GE", "INTC"]
SECTORS = ["Chemicals", "Electronics", "Banking", "Oil", "Consumer goods", "Industrial",
           "Rubber and tyres", "Computers", "Semiconductors", "Banking", "Software",
           "Restaurants", "Machinery", "Food", "Apparel", "Packaging", "Drugs",
           "Distribution", "Restaurants", "Appliances"]

# The date position: the newest quote is Friday 18 December 2026, trading day
# 249 of 2026, kept in ring slot 249. Trading day 0 of 2024..2027 falls on
# 8, 6, 5 and 4 January (the anchors that keep the trading years contiguous).
YEAR = 26
CURRENT_DAY = 249
LATEST_SLOT = 249
ANCHORS = {24: 8, 25: 6, 26: 5, 27: 4}
LEAP = {24: 1, 25: 0, 26: 0, 27: 0}
CUM = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365]


def write(rel, data, binary=False):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if binary else data.encode("latin-1"))


def ch(v):
    return chr(v + 32)


def slot_year_day(slot):
    """Year and trading day of a ring slot (latest slot in the lower half)."""
    if slot >= 260:
        return YEAR - 1, slot - 260
    if slot > LATEST_SLOT:
        return YEAR - 2, slot
    return YEAR, slot


def slot_date(slot):
    y, n = slot_year_day(slot)
    doy = n + 2 * (n // 5) + ANCHORS[y]
    leap = LEAP[y] if doy > 59 else 0
    for m in range(1, 13):
        if doy <= CUM[m] + leap:
            day = doy - 31 if m == 2 else doy - CUM[m - 1] - leap
            return m, day, y
    return 1, doy - 365 - LEAP[y], y + 1


def oldest_first_slots():
    return [(LATEST_SLOT + 1 + p) % 520 for p in range(520)]


def make_quotes(rng, base, drift, vol, base_volume):
    closes, volumes = [], []
    price = base
    for p in range(520):
        shock = rng.gauss(0.0, vol)
        price *= math.exp(drift + shock)
        price = max(price, 1.0)
        closes.append(int(round(price * 100)))
        v = base_volume * math.exp(rng.gauss(0.0, 0.35) + 6.0 * abs(shock))
        volumes.append(int(v // 100 * 100))   # quotes report round lots
    return closes, volumes


def native_file(symbol, name, info, closes_by_slot, volumes_by_slot):
    out = "A$ " + symbol.ljust(7)[:7] + name.ljust(19)[:19] + "\0"
    out += "\nB"
    for w in info:
        v = 5000 - w if w < 0 else w
        out += ch(v // 100) + ch(v % 100)
    out += "\nC" + ch(YEAR) + ch(ANCHORS[YEAR])
    for k in range(10):
        out += "\n" + chr(ord("g") + k)
        for s in range(52 * k, 52 * k + 52):
            close = closes_by_slot[s]
            d = close // 100
            w = volumes_by_slot[s] * 100 + close % 100
            q, r = w // 10000, w % 10000
            for part in (d // 100, d % 100, q // 10000, (q % 10000) // 100, q % 100, r // 100, r % 100):
                out += ch(part)
    return out + "\n"


def money(cents):
    return "%d.%02d" % (cents // 100, cents % 100)


def sma(values, n):
    return sum(values[-n:]) // n


def notes_text(symbol, sector, closes, volumes, eps_year):
    last = closes[-1]
    hi, lo = max(closes[-260:]), min(closes[-260:])
    hi2, lo2 = max(closes), min(closes)
    avg50, avg200 = sma(closes, 50), sma(closes, 200)
    trend = "above" if last > avg200 else "below"
    change = (last - closes[-261]) * 10000 // closes[-261]
    pe = last * 100 // eps_year if eps_year > 0 else 0
    lines = [
        "%s - sample stock, %s sector" % (symbol, sector.lower()),
        "",
        "Last close %s on 12/18/26, %s%d.%02d%% over the last 260 trading days."
        % (money(last), "+" if change >= 0 else "-", abs(change) // 100, abs(change) % 100),
        "One-year range %s to %s; two-year range %s to %s." % (money(lo), money(hi), money(lo2), money(hi2)),
        "50-day average %s, 200-day average %s: the close stands %s the long average."
        % (money(avg50), money(avg200), trend),
        "Average daily volume over 50 days: %d shares." % (sum(volumes[-50:]) // 50),
        "Trailing earnings %s a share, price/earnings %s." % (money(eps_year), money(pe) if pe else "n/a"),
        "",
        "Watch: support near %s (one-year low), resistance near %s (one-year high)." % (money(lo), money(hi)),
        "The quotes of this sample are generated for demonstration; replace them",
        "with real ones through Daily Data, Historical Data or an automated update.",
        "Edit this file (NOTES\\%s.NOT) with any text editor to keep your own notes." % symbol[:6],
    ]
    return "\n".join(l[:80] for l in lines) + "\n"


def eps_field(cents):
    sign = "-" if cents < 0 else " "
    c = abs(cents)
    return "%s%d.%02d" % (sign, min(c // 100, 9), c % 100)


def eps_block(symbol, name, years):
    sep = "-" * 64
    sym_line = list(" " * 61)
    sym_line[0:len(symbol)] = symbol
    sym_line[42:42 + len(name)] = name
    out = [sep, "".join(sym_line).rstrip(), sep]
    for k, (label, quarters) in enumerate(years):
        line = list(" " * 44)
        if k == 0:
            line[0:5] = label
        for i, q in enumerate(quarters):
            line[7 + 7 * i:12 + 7 * i] = eps_field(q)
        total = sum(quarters)
        tot = "%s%2d.%02d" % ("-" if total < 0 else " ", abs(total) // 100, abs(total) % 100)
        line[34:40] = tot   # point in column 38
        out.append("".join(line).rstrip())
    return "\n".join(out) + "\n"


def listing(symbols, sizes):
    lines = [" Volume in drive C is ZQT2", " Directory of C:\\ZQT2O\\DATA", "",
             ".            <DIR>     12-18-26   5:00p", "..           <DIR>     12-18-26   5:00p"]
    for s in symbols:
        lines.append("%-8s %-3s %9d 12-18-26   5:00p" % (s, "DAT", sizes[s]))
    lines.append("       %d file(s) %10d bytes" % (len(symbols) + 2, sum(sizes.values())))
    lines.append("                  12582912 bytes free")
    return "\r\n".join(lines) + "\r\n"


def csv_history(closes_by_slot, volumes_by_slot):
    """The stock's two years as a quote site downloads them, oldest first;
    volumes in shares (the native file keeps hundreds)."""
    rows = ["Date,Open,High,Low,Close,Volume"]
    previous = None
    for s in oldest_first_slots():
        close = closes_by_slot[s]
        m, d, y = slot_date(s)
        opening = previous if previous else close
        rows.append("%04d-%02d-%02d,%s,%s,%s,%s,%d" % (2000 + y, m, d, money(opening), money(max(opening, close)),
                                                     money(min(opening, close)), money(close),
                                                     volumes_by_slot[s] * 100))
        previous = close
    return "\n".join(rows) + "\n"


def start_list(title, fmt, colours, data_dir, formats="R native, P, T TC2000, M MetaStock"):
    lines = [
        title,
        "#01=BASENAME               stock list, in the group's directory",
        "#02=%-22s stock data directory" % data_dir,
        "#03=\\ZQT2O\\PARMS.ZQT       parameter file",
        "#04=\\ZQT2O\\TABLE.ZQT       table file",
        "#05=LOG.ZQT                log file, in the group's directory",
        "#06=\\ZQT2O\\EPS.ZQT         earnings file",
        "#07=\\ZQT2O\\NOTES\\         notes directory",
        "#11=\\ZQT2O\\C01.ZQT         colours with 16 colours",
        "#12=\\ZQT2O\\C02.ZQT         colours with 256 colours",
        "#14=\\PCPLUS\\PCPLUS.LOG     capture log of the communications program",
        "#15=\\ZQT2O\\ASP\\DJNR1.ASP   script templates",
        "#16=\\ZQT2O\\ASP\\DJNR2.ASP",
        "#17=\\ZQT2O\\ASP\\DJNR3.ASP",
        "#18=\\ZQT2O\\ASP\\DJDAY.ASP   daily script",
        "#19=\\ZQT2O\\PALETTE.ZQT     palette",
        "#20=%s                      data format: %s" % (fmt, formats),
        "#23=%-3s                    colours: 16 or 256" % colours,
        "#24=52                     stock cache size",
        "#25=1                      timed automated update",
        "#26=60                     tables",
        "#27=12                     columns per table",
        "#28=260                    stocks in the market index",
        "#29=520                    stocks in breadth and relative strength",
        "#31=52                     stocks per group of the by-stock tables",
        "#32=1                      chart line width",
    ]
    return "\n".join(lines) + "\n"


def parameter_file():
    x = "x" + ch(YEAR) + ch(ANCHORS[YEAR - 1]) + ch(ANCHORS[YEAR]) + ch(ANCHORS[YEAR + 1]) + ch(0) + ch(0)
    x += ch(800 // 100) + ch(800 % 100) + ch(ANCHORS[YEAR - 2])
    y = "y" + ch(CURRENT_DAY // 100) + ch(CURRENT_DAY % 100) + ch(0) + ch(30) + ch(1) + ch(2)
    y += ch(600 // 100) + ch(600 % 100) + ch((LATEST_SLOT + 1) // 100) + ch((LATEST_SLOT + 1) % 100)
    return x + "\n" + y + "\n"


STANDARD_RGB = [0x000000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xCCCCCC,
                0x808080, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xFFFFFF]


def palette():
    entries = list(STANDARD_RGB)
    for r in range(6):
        for g in range(6):
            for b in range(6):
                entries.append((r * 51) << 16 | (g * 51) << 8 | (b * 51))
    while len(entries) < 256:
        v = (len(entries) - 232) * 10 + 8
        entries.append(v << 16 | v << 8 | v)
    lines = ["ZQT/2 palette: 256 entries RGB(red,green,blue)"]
    for e in entries[:256]:
        lines.append("RGB(%03d,%03d,%03d)" % (e >> 16, (e >> 8) & 255, e & 255))
    return "\n".join(lines) + "\n"


# Element colours 0..7 (background, border, hash, day, date, label, symbol,
# notes) and graph palette entries 0..15, as colour numbers 0..15.
ELEMENTS = [0, 7, 8, 3, 6, 15, 2, 15]
GRAPH = [15, 6, 3, 5, 2, 4, 15, 1, 14, 7, 11, 10, 13, 12, 9, 8]


def colour_file(two_chars):
    slots = ELEMENTS + [0] * 8 + GRAPH
    if two_chars:
        body = "".join(ch(v // 16) + ch(v % 16) for v in slots)
    else:
        body = "".join(ch(v) for v in slots)
    return "a" + body + "\nb"


# Graph parameter: colour * 100 + horizontal * 16 + vertical.
def g(colour, vertical, horizontal=0):
    return colour * 100 + horizontal * 16 + vertical


FULL, TOP3, MID3, BOT3, TOP23, BOT23, TOP2, BOT2, MID2, Q1, Q2, Q3, Q4 = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13
SMA, WMA, EMA = 0, 300, 600
NOWIN = (260, 260)


def col(code, name, p1=0, p2=0, p3=0, p4=0, p5=2, win=NOWIN, p8=1):
    return (code, p1, p2, p3, p4, p5, win[0], win[1], p8, name)


TABLES = [
    ("PRICE AND MOVING AVERAGES", "2000", [
        col(20, "CLOSING PRICE", p2=g(1, TOP23), p8=3),
        col(20, "PRICE 50 DAY AVERAGE", p1=SMA + 50, p2=g(2, TOP23), p8=3),
        col(21, "DAILY VOLUME", p2=g(4, BOT3), p8=3),
        col(21, "VOLUME 20 DAY AVERAGE", p1=SMA + 20, p2=g(5, BOT3), p8=3),
    ]),
    ("LONG TERM TREND", "2000", [
        col(20, "CLOSING PRICE", p2=g(1, TOP23), p8=3),
        col(20, "PRICE 200 DAY EXP AVERAGE", p1=EMA + 200, p2=g(3, TOP23), p8=3),
        col(20, "PRICE 100 DAY WEIGHTED AVG", p1=WMA + 100, p2=g(2, BOT3)),
    ]),
    ("WILDER RSI", "2000", [
        col(20, "CLOSING PRICE", p2=g(1, TOP2)),
        col(140, "RSI 14 DAY", p3=14, p2=g(2, BOT2), p8=3),
        col(140, "RSI 9 DAY WEIGHTED", p3=9, p1=WMA + 3, p2=g(3, BOT2), p8=3),
    ]),
    ("COMMODITY CHANNEL INDEX", "2000", [
        col(20, "CLOSING PRICE", p2=g(1, TOP2)),
        col(150, "CCI 20 DAY", win=(20, 0), p3=20, p2=g(2, BOT2)),
    ]),
    ("DIRECTIONAL MOVEMENT", "2000", [
        col(20, "CLOSING PRICE", p2=g(1, TOP3)),
        col(151, "DIRECTIONAL MOVEMENT", win=(14, 0), p3=14, p2=g(2, MID3)),
        col(152, "POSITIVE DIRECTIONAL", win=(14, 0), p3=14, p2=g(4, BOT3), p8=3),
        col(153, "NEGATIVE DIRECTIONAL", win=(14, 0), p3=14, p2=g(5, BOT3), p8=3),
    ]),
    ("LANE STOCHASTIC", "2000", [
        col(20, "CLOSING PRICE", p2=g(1, TOP2)),
        col(161, "STOCHASTIC 14 DAY", p3=14, p2=g(2, BOT2), p8=3),
        col(161, "STOCHASTIC 3 DAY AVERAGE", p3=14, p1=SMA + 3, p2=g(3, BOT2), p8=3),
    ]),
    ("VOLUME ACCUMULATORS", "2000", [
        col(20, "CLOSING PRICE", p2=g(1, Q1)),
        col(100, "ON BALANCE VOLUME", p2=g(2, Q2)),
        col(101, "PRICE VOLUME TREND", p2=g(3, Q3)),
        col(110, "VOLUME ACCUMULATOR OSC", p3=20, p2=g(4, Q4)),
    ]),
    ("VOLUME INDICATORS", "2000", [
        col(102, "NEGATIVE VOLUME INDICATOR", p1=EMA + 20, p2=g(2, Q1)),
        col(103, "POSITIVE VOLUME INDICATOR", p1=EMA + 20, p2=g(3, Q2)),
        col(120, "ARMS EASE OF MOVEMENT", p3=14, p2=g(4, Q3)),
        col(121, "WVAD 20 DAY", win=(20, 0), p3=20, p2=g(5, Q4)),
    ]),
    ("MARKET BREADTH", "2000", [
        col(80, "ADVANCES", p1=SMA + 5, p2=g(4, TOP3), p8=3),
        col(81, "DECLINES", p1=SMA + 5, p2=g(5, TOP3), p8=3),
        col(82, "ADVANCING VOLUME", p1=SMA + 5, p2=g(4, MID3), p8=3),
        col(83, "DECLINING VOLUME", p1=SMA + 5, p2=g(5, MID3), p8=3),
        col(85, "ARMS INDEX", p1=SMA + 10, p2=g(2, BOT3)),
    ]),
    ("RELATIVE STRENGTH", "2000", [
        col(20, "CLOSING PRICE", p2=g(1, TOP2)),
        col(20, "INDEX AVERAGE", p3=1, p2=g(6, TOP2)),
        col(54, "RELATIVE STRENGTH 13 WEEK", p3=65, p2=g(2, BOT2)),
    ]),
    ("EARNINGS AND PE", "2000", [
        col(20, "CLOSING PRICE", p2=g(1, TOP3), p8=3),
        col(24, "TARGET PRICE 1", p2=g(4, TOP3), p8=3),
        col(25, "TARGET PRICE 2", p2=g(5, TOP3), p8=3),
        col(22, "EARNINGS PER SHARE", p2=g(2, MID3)),
        col(23, "PRICE EARNINGS RATIO", p2=g(3, BOT3)),
    ]),
    ("MOMENTUM AND OSCILLATOR", "2000", [
        col(20, "CLOSING PRICE", p2=g(1, TOP3)),
        col(51, "MOMENTUM 10 DAY", win=(1, 0), p3=10, p2=g(2, MID3)),
        col(52, "RATE OF CHANGE 10 DAY", win=(1, 0), p3=10, p2=g(3, MID3)),
        col(53, "OSCILLATOR 10 30", win=(1, 30), p3=10, p2=g(4, BOT3)),
        col(30, "STANDARD DEVIATION 20", win=(1, 0), p3=20, p2=g(5, BOT3)),
    ]),
    ("COLUMN MATH AND CHANGES", "2000", [
        col(20, "CLOSING PRICE", p2=g(1, TOP3), p8=3),
        col(20, "PRICE 20 DAY AVERAGE", p1=SMA + 20, p2=g(2, TOP3), p8=3),
        col(40, "PRICE MINUS AVERAGE", p5=1, win=(1, 2), p2=g(3, MID3)),
        col(40, "PRICE OVER AVERAGE", p5=3, win=(1, 2), p2=g(4, BOT3)),
        col(42, "DAILY CHANGE PERCENT", p5=0, win=(2, 1), p2=0),
        col(44, "UP OR DOWN DAY", p5=0, win=(2, 1), p2=0),
        col(50, "UP MINUS DOWN 10 DAYS", p5=5, win=(0, 9), p2=0),
    ]),
    ("PRICE CHANGE BY STOCK", "2:00", [
        col(180, "PRICE CHANGE 10 DAYS", p5=2, win=(241, 250), p2=2, p3=251, p4=260),
        col(181, "VOLUME CHANGE 10 DAYS", p5=2, win=(241, 250), p2=2, p3=251, p4=260),
        col(180, "CLOSING PRICE", p5=2, win=NOWIN, p2=2, p3=260, p4=260),
        col(183, "PRICE EARNINGS RATIO", p5=2, win=NOWIN, p2=2, p3=260, p4=260),
    ]),
    ("YEAR HIGH AND LOW BY STOCK", "2000", [
        col(180, "ONE YEAR HIGH", p5=1, win=(1, 260), p2=1, p3=1, p4=260),
        col(180, "ONE YEAR LOW", p5=0, win=(1, 260), p2=0, p3=1, p4=260),
        col(180, "CLOSING PRICE", p5=2, win=NOWIN, p2=2, p3=260, p4=260),
        col(182, "EARNINGS CHANGE 1 YEAR", p5=2, win=(1, 1), p2=2, p3=260, p4=260),
    ]),
    ("NOTES", "2000", [
        col(31, "NOTES", p2=g(6, FULL)),
    ]),
]


def table_file():
    def two(v):
        v = min(v, 9999)
        return ch(v // 100) + ch(v % 100)
    out = ""
    for name, options, columns in TABLES:
        out += "t$$" + options + name.ljust(27)[:27] + "\n"
        for c in columns:
            out += "c" + "".join(two(v) for v in c[:9]) + c[9].ljust(27)[:27] + "\n"
    return out


def main():
    rng = random.Random(19941231)
    sizes = {}
    eps_blocks = []
    for i, sym in enumerate(SYMBOLS):
        base = rng.uniform(8, 120)
        drift = rng.uniform(-0.0004, 0.0009)
        vol = rng.uniform(0.010, 0.028)
        base_volume = rng.choice([40000, 120000, 400000, 1500000, 4000000])
        closes, volumes = make_quotes(rng, base, drift, vol, base_volume)
        by_slot_c, by_slot_v = [0] * 520, [0] * 520
        for p, s in enumerate(oldest_first_slots()):
            by_slot_c[s], by_slot_v[s] = closes[p], volumes[p]
        # Four fiscal years ending in December, 2024 to 2027; 2027 is not known yet.
        eps = []
        level = max(5, int(closes[-1] * rng.uniform(0.04, 0.09) / 4))
        for year in range(3):
            for q in range(4):
                eps.append(max(-95, min(999, int(level * (1 + 0.05 * year) + rng.randint(-8, 8)))))
        eps += [0, 0, 0, 0]
        info = eps + [1224, 0, 0, 0, 0, 0, 0, 0]
        # A target price near the one-year high, as a user would set it.
        target = max(closes[-260:]) * 11 // 10
        info[17], info[18] = target // 100, (closes[-1] * 9 // 10) // 100
        info[19] = (target % 100) * 100 + (closes[-1] * 9 // 10) % 100
        name = (sym + " SAMPLE STOCK")[:19]
        data = native_file(sym, name, info, by_slot_c, by_slot_v)
        if sym in CSV_SYMBOLS:
            write("csv/%s.CSV" % sym, csv_history(by_slot_c, by_slot_v))
        write("data/%s.DAT" % sym, data)
        sizes[sym] = len(data)
        trailing = sum(eps[8:12])
        write("notes/%s.NOT" % sym[:6], notes_text(sym, SECTORS[i], closes, volumes, trailing))
        years = [("12/24", eps[0:4]), ("12/25", eps[4:8]), ("12/26", eps[8:12]), ("12/27", eps[12:16])]
        eps_blocks.append(eps_block(sym, name, years))
    write("BASENAME", listing(SYMBOLS, sizes))
    write("EPS.ZQT", "ZQT/2 earnings file: quarterly earnings per share by fiscal year\n\n" + "".join(eps_blocks))
    write("START.ZQT", start_list("ZQT/2 start list: native data, 16 colours", "R", "16", "\\ZQT2O\\DATA\\"))
    write("R256.ZQT", start_list("ZQT/2 start list: native data, 256 colours", "R", "256", "\\ZQT2O\\DATA\\"))
    write("TC2000.ZQT", start_list("ZQT/2 start list: TC2000 data, 16 colours", "T", "16", "C:\\TC2000\\"))
    write("T256.ZQT", start_list("ZQT/2 start list: TC2000 data, 256 colours", "T", "256", "C:\\TC2000\\"))
    write("META.ZQT", start_list("ZQT/2 start list: MetaStock data, 16 colours", "M", "16", "C:\\METASTK\\"))
    write("M256.ZQT", start_list("ZQT/2 start list: MetaStock data, 256 colours", "M", "256", "C:\\METASTK\\"))
    write("CSV.ZQT", start_list("ZQT/2 start list: CSV data, 16 colours", "C", "16", "\\ZQT2O\\CSV\\",
                                "R native, P, T TC2000, M MetaStock, C CSV"))
    write("csv/CSVLIST", "# The CSV stock list: one stock a line, SYMBOL or SYMBOL,Company Name\n" +
          "".join("%s,%s SAMPLE STOCK\n" % (sym, sym) for sym in CSV_SYMBOLS))
    write("PARMS.ZQT", parameter_file())
    write("PARM2.ZQT", parameter_file())
    write("PALETTE.ZQT", palette())
    write("C01.ZQT", colour_file(False))
    write("C02.ZQT", colour_file(True))
    write("TABLE.ZQT", table_file())


if __name__ == "__main__":
    main()
