#!/usr/bin/env python3
"""Tries the command line as a hostile user would and counts what goes wrong.

Four kinds of runs, each on a copy of a school in a scratch folder:

  mutated   a stored value changed to a hostile one (quotes, huge and
            negative numbers, empty, NULL, long text), a column dropped or
            rows removed; then one command. A run that ends in a signal is
            a crash; one that fails but left the database changed is an
            inconsistent state.
  damaged   the database file damaged (a zeroed page, cut short, a damaged
            header); then one command. A crash as above; a dump that
            succeeds but differs from the undamaged one, or a write that
            fails but changed the file, is a silent wrong result.
  killed    a command killed at a random moment (SIGKILL); afterwards the
            database must pass SQLite's integrity check and hold exactly the
            tables of before or of after the command; an export's target is
            either absent or a whole workbook.
  each run has a time limit; running past it is a hang.

    scripts/bad-input.py BUILD_DIR [--runs N] [--seed S] [--kinds a,b,c]

Prints one line per kind: runs, crashes, hangs, inconsistent states, and
the first cases of each fault found; exits 1 when there was any."""
import argparse
import hashlib
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import zipfile

TIMEOUT = 60

HOSTILE = [
    None, "", "'", "\"", "';drop table 课表;--", "0", "-1", "1", "8", "255", "256",
    "65535", "2147483648", "-2147483649", "9999999999999999999999", "1e308", "NaN",
    "abc", "语文数学英语", "体育健康", "王芳芳芳", "x" * 5000, "\u3000", "１２",
    "1-5", "1,3,5", "%s%n", "\\", "\n", -1, 0, 8, 255, 1 << 40, 3.5, -2.5,
]

READ_COMMANDS = [["dump", "课表"], ["dump", "老师表"], ["dump", "老师课表"],
                 ["summary"], ["timetable"], ["outcome"], ["stats-placed"],
                 ["stats-planned"], ["plan-check"], ["settings"], ["rules"]]
WRITE_COMMANDS = [["schedule"], ["adjust"], ["venue-adjust"], ["check"], ["supplement"],
                  ["teacher-timetables"], ["optimize", "--seconds", "1", "--seed", "1"],
                  ["optimize", "--keep", "--seconds", "1", "--seed", "1"],
                  ["reset"], ["fixed-lessons"], ["plan-generate"], ["plan-compact"],
                  ["plan-number"], ["plan-codes"]]
EXPORTS = [["export-class", "out.xlsx"], ["export-master", "out.xlsx"],
           ["export-teachers", "out.xlsx"]]


class Tally:
    def __init__(self, kind):
        self.kind = kind
        self.runs = 0
        self.refused = 0
        self.states = {"before": 0, "after": 0}
        self.faults = {"crash": [], "hang": [], "inconsistent": []}

    def fault(self, what, case):
        self.faults[what].append(case)

    def line(self):
        counts = ", ".join(f"{len(v)} {k}" for k, v in self.faults.items())
        told = (f"{self.states['before']} left as before, {self.states['after']} as after"
                if self.kind == "killed" else f"{self.refused} refused with a message")
        return f"{self.kind}: {self.runs} runs ({told}), {counts}"


def tables_digest(path):
    """A digest of every table's rows in stored order, or None when the file
    cannot be read whole."""
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        h = hashlib.sha256()
        names = [r[0] for r in db.execute(
            "select name from sqlite_master where type='table' order by name")]
        for name in names:
            h.update(name.encode())
            for row in db.execute(f'select * from "{name}"'):
                h.update(repr(row).encode())
        db.close()
        return h.hexdigest()
    except sqlite3.DatabaseError:
        return None


def integrity_ok(path):
    """SQLite's integrity check, on a connection that may write: as the
    program's next start does, it rolls back what a killed command left in
    its journal first."""
    try:
        db = sqlite3.connect(path)
        ok = db.execute("pragma integrity_check").fetchone()[0] == "ok"
        db.close()
        return ok
    except sqlite3.DatabaseError:
        return False


def file_digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def run_cli(cli, db, args, cwd, timeout=TIMEOUT):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    try:
        p = subprocess.run([cli, "--db", db, "--yes", *args], cwd=cwd, env=env,
                           capture_output=True, timeout=timeout)
        return p.returncode, p.stdout.decode(errors="replace"), p.stderr.decode(errors="replace")
    except subprocess.TimeoutExpired:
        return "hang", "", ""


def classify(tally, code, case):
    if code == "hang":
        tally.fault("hang", case)
        return False
    if code < 0 or code >= 128:
        tally.fault("crash", case + f" (exit {code})")
        return False
    tally.refused += 1 if code != 0 else 0
    return True


def mutate(path, rnd):
    """Changes the database as a hostile user (or another program) could;
    says what it did."""
    db = sqlite3.connect(path)
    tables = [r[0] for r in db.execute("select name from sqlite_master where type='table'")]
    table = rnd.choice(tables)
    columns = [r[1] for r in db.execute(f'pragma table_info("{table}")')]
    roll = rnd.random()
    if roll < 0.08 and len(columns) > 1:
        column = rnd.choice(columns)
        try:
            db.execute(f'alter table "{table}" drop column "{column}"')
            what = f"dropped {table}.{column}"
        except sqlite3.DatabaseError as e:
            what = f"drop {table}.{column} refused ({e})"
    elif roll < 0.14:
        db.execute(f'delete from "{table}" where rowid in '
                   f'(select rowid from "{table}" order by random() limit {rnd.randint(1, 20)})')
        what = f"rows removed from {table}"
    else:
        rows = [r[0] for r in db.execute(f'select rowid from "{table}"')]
        if not rows or not columns:
            what = f"{table} empty"
        else:
            changes = []
            for _ in range(rnd.randint(1, 3)):
                rowid, column, value = rnd.choice(rows), rnd.choice(columns), rnd.choice(HOSTILE)
                try:
                    db.execute(f'update "{table}" set "{column}" = ? where rowid = ?',
                               (value, rowid))
                except sqlite3.IntegrityError:
                    continue  # an integer key column
                changes.append(f"{table}.{column}[{rowid}]={str(value)[:20]!r}")
            what = "; ".join(changes)
    db.commit()
    db.close()
    return what


def mutated_runs(cli, bases, work, runs, rnd, tally):
    commands = READ_COMMANDS + WRITE_COMMANDS + EXPORTS
    for i in range(runs):
        base = rnd.choice(bases)
        db = os.path.join(work, "m.db")
        shutil.copy(base, db)
        what = mutate(db, rnd)
        args = rnd.choice(commands)
        before = tables_digest(db)
        code, out, err = run_cli(cli, db, args, work)
        tally.runs += 1
        case = f"{os.path.basename(base)}: {what}; {' '.join(args)}"
        if not classify(tally, code, case):
            continue
        if code != 0 and tables_digest(db) != before:
            tally.fault("inconsistent", case + " (failed, but changed the database)")
        elif code != 0 and not (out + err).strip():
            tally.fault("inconsistent", case + " (failed without a message)")


def damage(path, rnd):
    size = os.path.getsize(path)
    with open(path, "r+b") as f:
        f.seek(16)
        page = int.from_bytes(f.read(2), "big") or 65536
        pages = size // page
        roll = rnd.random()
        if roll < 0.6 and pages > 1:
            n = rnd.randint(2, pages)
            f.seek((n - 1) * page)
            f.write(b"\0" * page)
            return f"page {n} of {pages} zeroed"
        if roll < 0.85:
            cut = rnd.randint(100, size - 1)
            f.truncate(cut)
            return f"cut to {cut} of {size} bytes"
        at = rnd.randint(16, 99)
        f.seek(at)
        f.write(bytes([rnd.randint(0, 255)]))
        return f"header byte {at} damaged"


def damaged_runs(cli, bases, work, runs, rnd, tally):
    dumps = {}
    for base in bases:
        for args in READ_COMMANDS[:3]:
            code, out, _ = run_cli(cli, base, args, work)
            dumps[(base, tuple(args))] = out
    for i in range(runs):
        base = rnd.choice(bases)
        db = os.path.join(work, "d.db")
        shutil.copy(base, db)
        what = damage(db, rnd)
        reading = rnd.random() < 0.5
        args = rnd.choice(READ_COMMANDS[:3] if reading else WRITE_COMMANDS + EXPORTS)
        before = file_digest(db)
        code, out, err = run_cli(cli, db, args, work)
        tally.runs += 1
        case = f"{os.path.basename(base)}: {what}; {' '.join(args)}"
        if not classify(tally, code, case):
            continue
        if reading and code == 0 and out != dumps[(base, tuple(args))]:
            tally.fault("inconsistent", case + " (a shorter or different table, exit 0)")
        if code != 0 and os.path.exists(db) and file_digest(db) != before:
            tally.fault("inconsistent", case + " (failed, but wrote to the file)")


def workbook_whole(path):
    try:
        with zipfile.ZipFile(path) as z:
            return z.testzip() is None and "[Content_Types].xml" in z.namelist()
    except (zipfile.BadZipFile, OSError):
        return False


def killed_runs(cli, bases, work, runs, rnd, tally):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    commands = [c for c in WRITE_COMMANDS if c[0] != "optimize"] + \
        [["optimize", "--seconds", "1", "--seed", "3"]] + EXPORTS
    # What each command leaves when it is not killed.
    after, durations = {}, {}
    for base in bases:
        for args in commands:
            db = os.path.join(work, "ref.db")
            shutil.copy(base, db)
            started = time.monotonic()
            run_cli(cli, db, args, work)
            durations[(base, tuple(args))] = time.monotonic() - started
            after[(base, tuple(args))] = tables_digest(db)
            if os.path.exists(os.path.join(work, "out.xlsx")):
                os.remove(os.path.join(work, "out.xlsx"))
    for i in range(runs):
        base = rnd.choice(bases)
        args = rnd.choice(commands)
        db = os.path.join(work, "k.db")
        shutil.copy(base, db)
        for name in os.listdir(work):
            if name.startswith("k.db-") or name == "out.xlsx" or name.startswith(".k.db"):
                path = os.path.join(work, name)
                shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
        before = tables_digest(db)
        delay = rnd.uniform(0, durations[(base, tuple(args))] * 1.1)
        p = subprocess.Popen([cli, "--db", db, "--yes", *args], cwd=work, env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(delay)
        p.send_signal(signal.SIGKILL)
        p.wait()
        tally.runs += 1
        case = f"{os.path.basename(base)}: {' '.join(args)} killed after {delay * 1000:.0f} ms"
        if not integrity_ok(db):
            tally.fault("inconsistent", case + " (integrity check fails)")
            continue
        state = tables_digest(db)
        if state == before:
            tally.states["before"] += 1
        elif state == after[(base, tuple(args))]:
            tally.states["after"] += 1
        else:
            tally.fault("inconsistent", case + " (neither before nor after)")
        target = os.path.join(work, "out.xlsx")
        if args[0].startswith("export") and os.path.exists(target) and not workbook_whole(target):
            tally.fault("inconsistent", case + " (a partial workbook at the target)")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--kinds", default="mutated,damaged,killed")
    a = ap.parse_args()
    cli = os.path.abspath(os.path.join(a.build, "bin", "corvex-cli"))
    rnd = random.Random(a.seed)
    work = tempfile.mkdtemp(prefix="bad-input.")
    try:
        bases = []
        for name, init in (("demo.db", ["init", "--demo"]),
                           ("g24.db", ["init", "--classes", "24", "--seed", "5"])):
            path = os.path.join(work, name)
            run_cli(cli, path, init, work)
            # A scheduled school with its teachers' timetables, so each
            # command has something to read and to change.
            run_cli(cli, path, ["schedule", "adjust", "check", "supplement",
                                "teacher-timetables"], work)
            bases.append(path)
        runners = {"mutated": mutated_runs, "damaged": damaged_runs, "killed": killed_runs}
        faulty = False
        for kind in a.kinds.split(","):
            tally = Tally(kind)
            runners[kind](cli, bases, work, a.runs, rnd, tally)
            print(tally.line(), flush=True)
            for what, cases in tally.faults.items():
                for case in cases[:5]:
                    print(f"  {what}: {case}")
                faulty = faulty or bool(cases)
        return 1 if faulty else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
