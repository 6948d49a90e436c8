"""The printed page of the real binary, printed through a private CUPS scheduler (started and
stopped here) to cups-pdf: from an 800 x 600 and from a 1920 x 1080 screen on a queue whose own
sheet is A4 at 300 dpi, and from the small screen on a queue whose own sheet is A3 (named by the
queue's media-default) and on one of Letter at 1200 dpi (the PPD's page size and resolution). The
picture in what the lesson sends is stored without loss at the queue's resolution across its
sheet, never under 300 dpi and within the picture's pixel budget (Letter: 478 dpi); in the page
that comes out it is at least 300 dpi, without loss (cups-pdf's own rewriting brings finer
pictures down to 300 dpi); both pages are the queue's sheet, and the two screens give the same
page. While each
print is made and followed, the window answers grid toggles.

Run by print_page.sh, with the two screens' X servers:
    print_page.py BINARY PAGECHECK SCREENPROBE WORKDIR SMALL_DISPLAY SMALL_XAUTHORITY
                  WIDE_DISPLAY WIDE_XAUTHORITY
"""

import glob
import os
import random
import subprocess
import sys
import time

import privatecups

BINARY, PAGECHECK, PROBE, WORK = sys.argv[1:5]
SMALL = {"DISPLAY": sys.argv[5], "XAUTHORITY": sys.argv[6]}  # 800 x 600
WIDE = {"DISPLAY": sys.argv[7], "XAUTHORITY": sys.argv[8]}  # 1920 x 1080
SOCKET = os.path.join(WORK, "cups.sock")
PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"  # its own page size is A4, at 300 dpi
# Queue: the options that give it its own sheet and resolution, that sheet's sides in points,
# landscape, and the picture's resolution on it.
QUEUES = {
    "LessonPage": ([], (842, 595), 300),
    "LessonA3": (["-o", "media-default=iso_a3_297x420mm"], (1191, 842), 300),
    "LessonLetter": (["-o", "PageSize=Letter", "-o", "Resolution=1200dpi"], (792, 612), 478),
}
# This run's jobs belong to a user who does not exist: cups-pdf writes them into its folder for
# anonymous jobs, named after the job, where other runs do not take them.
TOKEN = "".join(random.choice("bcdfghjkmnpqrstvwxz") for _ in range(5))
OUT_DIR = "/var/spool/cups-pdf/ANONYMOUS"
LAYOUT = (1024, 687)
PRINT_BUTTON = (892, 660)  # layout pixels
GRID_BUTTON = (988, 92)
GRID_PIXEL = (33, 248)  # on the grid line x = 25 of the canvas, clear of the figure
NAME_AREA = (16, 56, 60, 14)  # the name label at 8, 8 on the canvas

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAILED: ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def run(*args, env=None, check_rc=True):
    return subprocess.run(args, env=env, check=check_rc, capture_output=True, text=True)


def start_scheduler():
    for d in ("etc", "spool/tmp", "cache", "state", "log", "bin"):
        os.makedirs(os.path.join(WORK, d), exist_ok=True)
    for d in ("", "spool", "cache", "state", "bin"):
        os.chmod(os.path.join(WORK, d), 0o755)
    os.chmod(os.path.join(WORK, "spool/tmp"), 0o1777)
    for name in os.listdir("/usr/lib/cups"):
        os.symlink(os.path.join("/usr/lib/cups", name), os.path.join(WORK, "bin", name))
    # The documents stay in the spool, to read what the lesson sent.
    privatecups.write_config(WORK, SOCKET, ("LogLevel warn", "PreserveJobFiles Yes"))
    proc = subprocess.Popen(["/usr/sbin/cupsd", "-f", "-c", f"{WORK}/etc/cupsd.conf", "-s",
                             f"{WORK}/etc/cups-files.conf"], start_new_session=True)
    env = dict(os.environ, CUPS_SERVER=SOCKET)
    for _ in range(100):
        if os.path.exists(SOCKET) and run("lpstat", "-r", env=env, check_rc=False).returncode == 0:
            break
        time.sleep(0.05)
    else:
        raise RuntimeError("the scheduler did not start")
    for queue, (options, _, _) in QUEUES.items():
        run("lpadmin", "-p", queue, "-v", "cups-pdf:/", "-E", "-P", PPD, *options, env=env)
    return proc


def our_pages():
    if not os.path.isdir(OUT_DIR):
        return []
    return sorted(n for n in os.listdir(OUT_DIR) if TOKEN in n and n.endswith(".pdf"))


def written(name):
    """Whether cups-pdf has written the file whole: it ends the document and stays as it is."""
    path = os.path.join(OUT_DIR, name)
    size = os.path.getsize(path)
    time.sleep(0.5)
    if os.path.getsize(path) != size:
        return False
    with open(path, "rb") as f:
        f.seek(max(0, size - 1024))
        return b"%%EOF" in f.read()


def page_size(pdf):
    """pdfinfo: the first page's sides in points."""
    for line in run("pdfinfo", pdf).stdout.splitlines():
        if line.startswith("Page size:"):
            words = line.split()
            return float(words[2]), float(words[4])
    return None


def images(pdf):
    """pdfimages -list: (width, height, encoding, x-ppi, y-ppi) of each picture."""
    rows = run("pdfimages", "-list", pdf).stdout.splitlines()[2:]
    found = []
    for row in rows:
        cols = row.split()
        found.append((int(cols[3]), int(cols[4]), cols[8], int(cols[12]), int(cols[13])))
    return found


def print_on(screen, width, height, name, env, full):
    """The lesson on the screen of this size prints one page; returns the page it sent, the page
    that came out, and the slowest answer of the window to a grid toggle meanwhile."""
    xenv = dict(env, **screen)
    app = subprocess.Popen([BINARY], env=xenv)
    try:
        for _ in range(100):
            ids = run("xdotool", "search", "--name", "平行と合同の利用", env=xenv,
                      check_rc=False).stdout.split()
            if ids:
                break
            time.sleep(0.1)
        else:
            raise RuntimeError("the window did not map")
        window = ids[0]
        if full:
            run("xdotool", "windowsize", window, str(width), str(height), env=xenv)
        time.sleep(1)
        geometry = run("xdotool", "getwindowgeometry", "--shell", window, env=xenv).stdout
        size = dict(line.split("=") for line in geometry.split())
        w, h = int(size["WIDTH"]), int(size["HEIGHT"])
        s = min(w / LAYOUT[0], h / LAYOUT[1])
        ox, oy = (w - round(LAYOUT[0] * s)) // 2, (h - round(LAYOUT[1] * s)) // 2
        at = lambda p: (int(ox + p[0] * s), int(oy + p[1] * s))
        print(f"window {w}x{h} on {width}x{height}, scale {s:.3f}", flush=True)

        def probe():
            ms = int(run(PROBE, "responds", *map(str, at(GRID_PIXEL) + at(GRID_BUTTON)),
                         env=xenv).stdout.strip())
            return ms if ms >= 0 else 10**6

        # The probe's own time, with nothing printing; an even number leaves the grid hidden.
        idle = max(probe() for _ in range(4))
        spooled = set(glob.glob(os.path.join(WORK, "spool", "d*")))
        run("xdotool", "mousemove", *map(str, at(PRINT_BUTTON)), "click", "1", env=xenv)
        for _ in range(50):
            if run("xdotool", "search", "--name", "^印刷$", env=xenv, check_rc=False).stdout:
                break
            time.sleep(0.1)
        time.sleep(0.3)
        run("xdotool", "type", "--delay", "15", name, env=xenv)
        run("xdotool", "key", "Return", env=xenv)
        # The page is taken the moment the name shows; from then on the grid may change.
        name_area = [str(v) for v in at(NAME_AREA[:2]) + (int(NAME_AREA[2] * s), int(NAME_AREA[3] * s))]
        end = time.time() + 10
        while time.time() < end and int(run(PROBE, "dark", *name_area, env=xenv).stdout) == 0:
            time.sleep(0.02)
        slowest = 0
        probes = 0
        end = time.time() + 30
        while time.time() < end and not our_pages():
            slowest = max(slowest, probe())
            probes += 1
        print(f"with nothing printing the probe takes up to {idle} ms", flush=True)
        # cups-pdf names its file before it has written it whole: a large page takes a while.
        end = time.time() + 30
        while time.time() < end and our_pages() and not written(our_pages()[0]):
            pass
        with open(f"/proc/{app.pid}/status") as f:
            peak = [line.split()[1] for line in f if line.startswith("VmHWM:")]
        print(f"the lesson's memory at its peak: {int(peak[0]) // 1024} MB", flush=True)
        out = our_pages()
        sent = sorted(set(glob.glob(os.path.join(WORK, "spool", "d*"))) - spooled)
        return (sent[0] if sent else None), (os.path.join(OUT_DIR, out[0]) if out else None), \
            (probes, slowest)
    finally:
        app.kill()
        app.wait()


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    scheduler = start_scheduler()
    env = dict(os.environ, CUPS_SERVER=SOCKET, CUPS_USER="lesson" + TOKEN)
    pictures = []
    try:
        runs = (("LessonPage", SMALL, 800, 600, False), ("LessonPage", WIDE, 1920, 1080, True),
                ("LessonA3", SMALL, 800, 600, False), ("LessonLetter", SMALL, 800, 600, False))
        for queue, screen, width, height, full in runs:
            print(f"-- {queue} from {width} x {height}", flush=True)
            run("lpadmin", "-d", queue, env=env)
            for old in our_pages():
                os.unlink(os.path.join(OUT_DIR, old))
            sent, page, (probes, slowest) = print_on(screen, width, height, f"Page{TOKEN}", env,
                                                     full)
            check(slowest < 500, f"the window answered {probes} grid toggles within {slowest} ms each")
            if not check(sent is not None and page is not None, "a page was sent and came out"):
                continue
            _, sheet, dpi = QUEUES[queue]
            for what, pdf in (("sent", sent), ("printed", page)):
                # The lesson sends the page landscape; cups-pdf writes it on the sheet upright,
                # turned.
                size = page_size(pdf)
                if size and what == "printed":
                    size = tuple(sorted(size, reverse=True))
                check(size is not None and abs(size[0] - sheet[0]) < 2 and abs(size[1] - sheet[1]) < 2,
                      f"the {what} page is {size} points: the queue's sheet, {sheet}")
                found = images(pdf)
                print(f"{what}: {found}", flush=True)
                if check(len(found) == 1, f"the {what} page holds one picture"):
                    w, h, enc, xppi, yppi = found[0]
                    check(enc != "jpeg", f"the {what} picture is stored without loss ({enc})")
                    exact = what == "sent"
                    check(min(xppi, yppi) >= 299
                          and (not exact or (abs(xppi - dpi) <= 1 and abs(yppi - dpi) <= 1)),
                          f"the {what} picture has {xppi} x {yppi} ppi"
                          + (f": {dpi} wanted" if exact else ""))
            prefix = os.path.join(WORK, f"picture-{queue}-{width}")
            run("pdfimages", "-png", page, prefix)
            if queue == "LessonPage":
                pictures.append(prefix + "-000.png")
            else:
                result = run(PAGECHECK, prefix + "-000.png", check_rc=False)
                print(result.stdout, end="")
                check(result.returncode == 0, f"the {queue} page shows the window with the name")
            os.unlink(page)
        if len(pictures) == 2:
            result = run(PAGECHECK, "same", *pictures, check_rc=False)
            print(result.stdout, end="")
            check(result.returncode == 0, "both screens printed the same page")
            result = run(PAGECHECK, pictures[0], check_rc=False)
            print(result.stdout, end="")
            check(result.returncode == 0, "the page shows the window with the name")
    finally:
        scheduler.terminate()
        scheduler.wait()
        for old in our_pages():
            os.unlink(os.path.join(OUT_DIR, old))


main()
print(f"{len(failures)} failed", flush=True)
sys.exit(1 if failures else 0)
