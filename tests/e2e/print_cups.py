"""Prints from the real binary through a real CUPS scheduler that this test starts (on a private
socket, with its own configuration and backends) and stops itself, once as it should go and then
with each fault a school's print server shows. For every case: the window keeps answering (a
grid toggle repaints within half a second) while the job is found, sent and followed; the
message the window shows, read from the window through the accessibility bus; the name label and
the background picture afterwards; and that the next print goes through once the fault is
cleared.

Run by print_cups.sh inside Xvfb and a private D-Bus session:
    print_cups.py BINARY PAGECHECK SCREENPROBE WORKDIR
"""

import os
import random
import select
import signal
import socket
import struct
import subprocess
import sys
import threading
import time

import re

import pyatspi

import privatecups

BINARY, PAGECHECK, PROBE, WORK = sys.argv[1:5]
SOCKET = os.path.join(WORK, "cups.sock")
ENV = dict(os.environ, CUPS_SERVER=SOCKET)
PRINTER = "LessonPDF"
PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
# Other runs on this machine print to cups-pdf too and take what they find in their owner's
# folder: this run's jobs belong to a user who does not exist, so cups-pdf writes them into its
# folder for anonymous jobs, named after the job.
TOKEN = "".join(random.choice("bcdfghjkmnpqrstvwxz") for _ in range(5))
JOB_USER = "lesson" + TOKEN
OUT_DIR = "/var/spool/cups-pdf/ANONYMOUS"
CREATE_JOB = re.compile(rb"\r\n\r\n[\x01\x02][\x00\x01]\x00\x05")

# Window coordinates (the window sits at 0, 0 without a frame under Xvfb).
PRINT_BUTTON = (892, 660)
GRID_BUTTON = (988, 92)
MEMO_BUTTON = (572, 24)
RESET_BUTTON = (976, 24)
WINDOW_MIDDLE = (512, 343)  # under the name prompt, clear of the grid lines
GRID_PIXEL = (33, 248)  # on the vertical grid line x = 25 of the canvas, clear of the figure
NAME_AREA = (16, 56, 120, 16)  # the name label at 8, 8 on the canvas
CANVAS = (8, 48)

FAILED = "印刷できませんでした。"
STOPPED = "プリンターが停止しています。印刷は再開後に行われます。"
NO_ANSWER = "プリンターに接続できません。PDFファイルとして保存しますか？"
UNKNOWN = "印刷の状況がわかりません。印刷サーバーからの応答を待っています。"
DONE = "印刷が終わりました。"
RETRY = "プリンターでエラーが起きました。印刷はしばらくしてから自動でやり直されます。"
# What the restarted scheduler may do instead of printing the interrupted job at once.
RESTARTED_JOB = dict(or_says=[RETRY], or_pages=0)
SLOW = ("印刷に時間がかかっています。しばらくしても出てこないときは、プリンターを確かめて"
        "ください。")
STILL_UNKNOWN = ("印刷の状況がわかりません。印刷サーバーから応答がありません。プリンターを確かめて"
                 "ください。")
# LESSON_E2E_LONG=1 adds the cases that take a minute or more each (a job still going when the
# lesson stops watching it, a scheduler that never comes back).
LONG = bool(os.getenv("LESSON_E2E_LONG"))

failures = []
under_prompt = None  # the colour under the prompt before it opened


def check(condition, what):
    print(("ok: " if condition else "FAILED: ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def run(*args, check_rc=True):
    return subprocess.run(args, env=ENV, check=check_rc, capture_output=True, text=True)


def probe(*args):
    return run(PROBE, *map(str, args)).stdout.strip()


def xdotool(*args):
    run("xdotool", *map(str, args))


# ---- the private scheduler -------------------------------------------------------------------


class Scheduler:
    def __init__(self):
        self.proc = None
        for d in ("etc", "spool/tmp", "cache", "state", "log", "bin/backend"):
            os.makedirs(os.path.join(WORK, d), exist_ok=True)
        # The filters run as an unprivileged user and must reach the spooled job.
        for d in ("", "spool", "cache", "state", "bin", "bin/backend"):
            os.chmod(os.path.join(WORK, d), 0o755)
        os.chmod(os.path.join(WORK, "spool/tmp"), 0o1777)
        # The system's programs, plus two backends of our own: one that fails, one that takes
        # its time (and says where it runs, so the test can end it).
        for name in os.listdir("/usr/lib/cups"):
            if name != "backend":
                os.symlink(os.path.join("/usr/lib/cups", name), os.path.join(WORK, "bin", name))
        for name in os.listdir("/usr/lib/cups/backend"):
            os.symlink(os.path.join("/usr/lib/cups/backend", name),
                       os.path.join(WORK, "bin/backend", name))
        self.backend("fail", "exit 1")
        self.backend("slow", f'echo $$ >"{WORK}/slow.pid"\nexec sleep 90')
        # A printer that takes a few seconds before its page comes out.
        self.backend("late", f'echo $$ >"{WORK}/late.pid"\nsleep 4\n'
                     f'DEVICE_URI=cups-pdf:/ exec "{WORK}/bin/backend/cups-pdf" "$@"')
        privatecups.write_config(WORK, SOCKET, (
            f"LogLevel {os.getenv('LESSON_CUPS_LOG_LEVEL', 'info')}", "DirtyCleanInterval 0"))

    @staticmethod
    def backend(name, body):
        path = os.path.join(WORK, "bin/backend", name)
        with open(path, "w") as f:
            # Without arguments a backend lists the devices it serves: none.
            f.write(f"#!/bin/sh\n[ $# -eq 0 ] && exit 0\n{body}\n")
        os.chmod(path, 0o700)  # runs as root, like cups-pdf

    def start(self):
        if os.path.exists(SOCKET):
            os.unlink(SOCKET)
        self.proc = subprocess.Popen(
            ["/usr/sbin/cupsd", "-f", "-c", f"{WORK}/etc/cupsd.conf", "-s",
             f"{WORK}/etc/cups-files.conf"], start_new_session=True)
        for _ in range(100):
            if os.path.exists(SOCKET) and run("lpstat", "-r", check_rc=False).returncode == 0:
                return
            time.sleep(0.05)
        raise RuntimeError("the scheduler did not start")

    def signal(self, sig):
        self.proc.send_signal(sig)

    def settle(self):
        """Until a continued scheduler answers again and has dealt with the connections that
        piled up while it was stopped."""
        for _ in range(100):
            if run("lpstat", "-r", check_rc=False).returncode == 0:
                break
            time.sleep(0.05)
        time.sleep(1)

    def kill(self):
        self.proc.kill()
        self.proc.wait()
        self.proc = None

    def stop(self):
        if self.proc:
            self.proc.send_signal(signal.SIGCONT)
            self.proc.terminate()
            self.proc.wait()
            self.proc = None


def add_printer():
    if os.path.exists(PPD):
        run("lpadmin", "-p", PRINTER, "-v", "cups-pdf:/", "-E", "-P", PPD)
    else:
        run("lpadmin", "-p", PRINTER, "-v", "cups-pdf:/", "-E", "-m",
            "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")
    # A job whose backend fails is given up, not left waiting on a stopped printer.
    set_policy("abort-job")
    run("lpadmin", "-d", PRINTER)


def set_policy(policy):
    run("lpadmin", "-p", PRINTER, "-o", f"printer-error-policy={policy}")


def set_device(uri):
    run("lpadmin", "-p", PRINTER, "-v", uri)


def jobs_left():
    return run("lpstat", "-o", check_rc=False).stdout.strip()


def end_slow_backend(name="slow"):
    try:
        with open(os.path.join(WORK, f"{name}.pid")) as f:
            os.kill(int(f.read()), signal.SIGKILL)
        os.unlink(os.path.join(WORK, f"{name}.pid"))
    except (OSError, ValueError):
        pass


def wait_backend(name, timeout=40):
    """Until the job is with the backend: it has said where it runs. The page is made at the
    printer's resolution before it is sent, which takes seconds in a sanitizer build."""
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(os.path.join(WORK, f"{name}.pid")):
            return True
        time.sleep(0.05)
    check(False, f"the job reached the backend {name} within {timeout} s")
    return False


# ---- the network between the lesson and the scheduler -----------------------------------------


class Proxy:
    """A loopback TCP port in front of the scheduler's socket, as a school network puts one
    between the lesson and its print server. Armed with `reset_after`, it cuts the next
    connection that carries more than that many bytes towards the scheduler: half of that piece
    is passed on, so the scheduler is in the middle of a document, then the lesson's side is
    reset and the scheduler's side closed. Armed with `lose_created` = n, it lets the next n jobs
    be created and resets each connection instead of passing the answer with the job's id."""

    def __init__(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.port = self.listener.getsockname()[1]
        self.reset_after = None
        self.lose_created = 0
        self.resets = 0
        self.running = True
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while self.running:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            threading.Thread(target=self.pair, args=(client,), daemon=True).start()

    def pair(self, client):
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        towards = 0
        recent = b""  # the last bytes towards the scheduler
        creating = False  # a Create-Job request went through on this connection
        try:
            server.connect(SOCKET)
            while self.running:
                ready, _, _ = select.select([client, server], [], [], 0.5)
                for side in ready:
                    data = side.recv(65536)
                    if not data:
                        return
                    if side is server:
                        if creating:
                            self.lose_created -= 1
                            self.resets += 1
                            client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                              struct.pack("ii", 1, 0))
                            return
                        client.sendall(data)
                        continue
                    towards += len(data)
                    recent = (recent + data)[-4096:]
                    # An IPP request right after its HTTP header: version, then operation 5.
                    if self.lose_created > 0 and CREATE_JOB.search(recent):
                        creating = True
                    if self.reset_after is not None and towards > self.reset_after:
                        self.reset_after = None
                        self.resets += 1
                        server.sendall(data[:len(data) // 2])
                        client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                          struct.pack("ii", 1, 0))
                        return
                    server.sendall(data)
        except OSError:
            pass
        finally:
            client.close()
            server.close()

    def stop(self):
        self.running = False
        self.listener.close()


def create_empty_job(title, port):
    """Another pupil's print under the same account and with the same name, created but still
    waiting for its page: it must not be touched."""
    test = os.path.join(WORK, "create.test")
    with open(test, "w") as f:
        f.write("""{
  NAME "create"
  OPERATION Create-Job
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name $owner
  ATTR name job-name $title
  STATUS successful-ok
}
""")
    run("ipptool", "-d", f"title={title}", "-d", f"owner={JOB_USER}",
        f"ipp://127.0.0.1:{port}/printers/{PRINTER}", test)


def job_states():
    """Every job of the private scheduler that is not done, as lpstat lists them."""
    return run("lpstat", "-W", "not-completed", "-o", check_rc=False).stdout.strip()


def case_pages(name):
    return [n for n in our_pages() if name in n]


# ---- pages -------------------------------------------------------------------------------------


def completed_jobs():
    out = run("lpstat", "-W", "completed", "-o", PRINTER, check_rc=False).stdout
    return len(out.splitlines())


def jobs_done(before, count):
    return completed_jobs() >= before + count and not jobs_left()


def wait_pages(before, count, timeout=20):
    """Whether `count` more jobs have completed, with nothing left in the queue."""
    end = time.time() + timeout
    while time.time() < end:
        if jobs_done(before, count):
            return True
        time.sleep(0.2)
    print("still queued:", jobs_left() or "nothing", flush=True)
    return False


def our_pages():
    """This run's files in the printer's output folder: the names typed carry this run's
    token, and cups-pdf names its files after the job."""
    if not os.path.isdir(OUT_DIR):
        return []
    return sorted(n for n in os.listdir(OUT_DIR) if TOKEN in n and n.endswith(".pdf"))


def remove_our_pages():
    for n in our_pages():
        os.unlink(os.path.join(OUT_DIR, n))


# ---- the window through the accessibility bus --------------------------------------------------


def lesson_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "polygon-angles":
            return app
    return None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def open_boxes():
    """The message boxes on screen: their node, with the texts they show."""
    app = lesson_app()
    boxes = []
    if app is None:
        return boxes
    for i in range(app.childCount):
        top = app.getChildAtIndex(i)
        if top is None or top.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            continue
        if not top.getState().contains(pyatspi.STATE_SHOWING):
            continue
        texts = [n.name for n in walk(top) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
        boxes.append((top, texts))
    return boxes


def press(box, caption):
    for n in walk(box):
        if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == caption:
            n.queryAction().doAction(0)
            return True
    return False


# ---- what a user does --------------------------------------------------------------------------


def responds():
    """Toggles the grid and measures how long the window takes to show it."""
    ms = int(probe("responds", *GRID_PIXEL, *GRID_BUTTON))
    return ms


def wait_for_prompt():
    for _ in range(50):
        out = run("xdotool", "search", "--name", "^印刷$", check_rc=False).stdout.split()
        if out:
            return True
        time.sleep(0.1)
    return False


def draw_ink(y):
    """A short memo stroke at canvas height y, away from the figure."""
    xdotool("mousemove", *MEMO_BUTTON, "click", "1")
    time.sleep(0.2)
    x0, y0 = CANVAS[0] + 40, CANVAS[1] + y
    xdotool("mousemove", x0, y0, "mousedown", "1")
    for dx in range(0, 61, 10):
        time.sleep(0.03)
        xdotool("mousemove", x0 + dx, y0)
    xdotool("mouseup", "1")
    time.sleep(0.1)
    xdotool("mousemove", *MEMO_BUTTON, "click", "1")
    time.sleep(0.2)


def ink_shows(y):
    return probe("pixel", CANVAS[0] + 70, CANVAS[1] + y) == "#ff0000"  # the red pen


def reset():
    """初期画面: hides the grid and clears the canvas to its background (name label untouched)."""
    xdotool("mousemove", *RESET_BUTTON, "click", "1")
    time.sleep(0.3)


def name_area():
    return probe("hash", *NAME_AREA)


def start_print(name, during_prompt=None):
    """Asks for a print and types the name; the colour under the prompt's middle from before."""
    global under_prompt
    under_prompt = probe("pixel", *WINDOW_MIDDLE)
    xdotool("mousemove", *PRINT_BUTTON, "click", "1")
    if not check(wait_for_prompt(), f"the name prompt for {name} appears"):
        return False
    time.sleep(0.3)
    if during_prompt:
        during_prompt()
    xdotool("type", "--delay", "15", name)
    xdotool("key", "Return")
    return True


def follow(expect_box, after_enter=None, done=None, limit=20):
    """Probes the window until a message box shows or, expecting none, until a moment after
    `done()` (the job has completed); returns the box with its texts, and how many probes the
    window answered and the slowest of them in milliseconds."""
    slowest = 0
    probes = 0
    start = time.time()
    done_at = None
    if after_enter:
        after_enter()
    while time.time() - start < limit:
        ms = responds()
        boxes = open_boxes()
        if boxes:
            # A box that came up during the probe holds the click itself: that probe says
            # nothing about the window.
            return boxes[0], (probes, slowest)
        probes += 1
        slowest = max(slowest, ms if ms >= 0 else 10**6)
        if not expect_box:
            if done_at is None and done():
                done_at = time.time()
            if done_at is not None and time.time() - done_at > 0.6:
                break
    return None, (probes, slowest)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    scheduler = Scheduler()
    scheduler.start()
    proxy = Proxy()
    app = None
    try:
        add_printer()
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        # The lesson reaches the scheduler through the proxy.
        app = subprocess.Popen([BINARY], env=dict(ENV, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                                  CUPS_USER=JOB_USER,
                                                  CUPS_SERVER=f"127.0.0.1:{proxy.port}"))
        for _ in range(100):
            if run("xdotool", "search", "--name", "平行と合同の利用", check_rc=False).stdout:
                break
            time.sleep(0.1)
        else:
            raise RuntimeError("the window did not map")
        time.sleep(0.5)
        cases(scheduler, proxy)
    finally:
        if app:
            app.kill()
            app.wait()
        proxy.stop()
        end_slow_backend()
        end_slow_backend("late")
        scheduler.stop()
        time.sleep(0.3)
        remove_our_pages()
        # Asked to end, the launcher ends the accessibility bus it started; killed, it would
        # leave that bus's daemon behind.
        try:
            launcher.terminate()
            launcher.wait(timeout=5)
        except NameError:
            pass
        except subprocess.TimeoutExpired:
            launcher.kill()
            launcher.wait()


def first_page():
    """No fault: one page comes out, carrying the window with the name; nothing is said."""
    before = completed_jobs()
    draw_ink(310)
    if not start_print("Taro" + TOKEN):
        return
    box, slowest = follow(expect_box=False, done=lambda: jobs_done(before, 1))
    check(box is None, "a good print says nothing" + (f" (it says {box[1]})" if box else ""))
    if box:
        press(box[0], "OK")
    check(slowest[1] < 500,
          "the window answered {} grid toggles within {} ms each".format(*slowest))
    check(wait_pages(before, 1), "the job completed")
    for _ in range(50):  # cups-pdf writes its file a moment after the job
        if our_pages():
            break
        time.sleep(0.1)
    time.sleep(0.3)
    new = our_pages()
    check(len(new) == 1, f"one page came out ({len(new)})")
    if new:
        page = os.path.join(WORK, "page.pdf")
        os.replace(os.path.join(OUT_DIR, new[0]), page)
        pages = [line.split()[1] for line in run("pdfinfo", page).stdout.splitlines()
                 if line.startswith("Pages:")]
        check(pages == ["1"], f"the document has one page ({pages})")
        run("pdftoppm", "-r", "100", "-png", "-singlefile", page, os.path.join(WORK, "page"))
        if os.getenv("LESSON_KEEP_PAGE"):
            subprocess.run(["cp", os.path.join(WORK, "page.png"), os.getenv("LESSON_KEEP_PAGE")])
        result = run(PAGECHECK, os.path.join(WORK, "page.png"), check_rc=False)
        print(result.stdout, end="")
        check(result.returncode == 0, "the page shows the window with the name")
    reset()
    check(ink_shows(310), "the printed moment stays as the background")


def lost_once(proxy):
    """The answer with the job's id lost once: the lesson takes back what the first try made and
    asks once more; the page comes out, and the pupil is told nothing."""
    print("-- answer to the job's creation lost once", flush=True)
    reset()
    before = completed_jobs()
    resets = proxy.resets
    name = "Once" + TOKEN
    proxy.lose_created = 1
    if not start_print(name):
        return
    box, _ = follow(expect_box=False, done=lambda: jobs_done(before, 2))
    check(box is None, "the print says nothing" + (f" (it says {box[1]})" if box else ""))
    if box:
        press(box[0], "OK")
    proxy.lose_created = 0
    check(proxy.resets == resets + 1, "the answer to the first creation was lost")
    # The first try's job is cancelled, the second prints: both are done.
    check(wait_pages(before, 2), "both jobs are done")
    time.sleep(1)  # cups-pdf writes its file a moment after the job
    got = len(case_pages(name))
    check(got == 1, f"the print gave {got} page(s)")
    reset()


# Each fault: how to cause it, how to clear it, what the window must say, whether the print's
# name and background stay (the job will still print) or are taken back. A case with `recover`
# first shows that the print's fate is unknown; `recover` brings the scheduler back, and the
# window then says how the print ended. `pages` is how many pages the print itself gives.
def faults(scheduler, proxy):
    def kill_after_submission():
        wait_backend("late")
        scheduler.kill()
        # The backend would go on without its scheduler; the restarted one prints the job anew.
        end_slow_backend("late")

    def stop_after_submission():
        wait_backend("late")
        scheduler.signal(signal.SIGSTOP)

    def delete_printer():
        wait_backend("slow")
        run("lpadmin", "-x", PRINTER)
        end_slow_backend()

    # A scheduler back from a kill or a stop may, on a loaded machine, find the interrupted job's
    # backend gone and put the job off for a retry: then the lesson must say exactly that, and
    # the job is cleared away so the next case starts from an empty queue.
    def clear_late():
        set_device("cups-pdf:/")
        run("cancel", "-a", "-x", check_rc=False)

    def restart_clean():
        scheduler.start()
        run("cancel", "-a", "-x", check_rc=False)
        set_device("cups-pdf:/")

    def abort_policy():
        run("cancel", "-a", "-x", check_rc=False)
        set_device("cups-pdf:/")
        set_policy("abort-job")

    cases = [
        dict(name="rejecting queue",
             cause=lambda: run("cupsreject", PRINTER),
             clear=lambda: run("cupsaccept", PRINTER),
             says=[FAILED, "プリンターがジョブを受け付けていません。"], button="OK", stays=False),
        dict(name="disabled queue",
             cause=lambda: run("cupsdisable", PRINTER),
             clear=lambda: run("cupsenable", PRINTER),
             says=[STOPPED], button="OK", stays=True, held=1),
        dict(name="failing backend",
             cause=lambda: set_device("fail:/"),
             clear=lambda: set_device("cups-pdf:/"),
             says=[FAILED, "プリンターでエラーが起きたため、印刷が中止されました。"], button="OK",
             stays=False),
        # The same fault where the queue's policy is to stop on errors: the scheduler keeps the
        # job for when the printer is switched on again, and the window says so.
        dict(name="failing backend on a queue that stops on errors",
             cause=lambda: (set_device("fail:/"), set_policy("stop-printer")),
             clear=lambda: (set_device("cups-pdf:/"), set_policy("abort-job"),
                            run("cupsenable", PRINTER)),
             says=[STOPPED], button="OK", stays=True, held=1),
        # Where the policy retries the job later the printer is not stopped, and the job may
        # still print: the name stays. The test cancels the job before it is retried.
        dict(name="failing backend on a queue that retries",
             cause=lambda: (set_device("fail:/"), set_policy("retry-job")),
             clear=abort_policy,
             says=[RETRY], button="OK", stays=True),
        dict(name="scheduler stopped during the prompt",
             during_prompt=lambda: scheduler.signal(signal.SIGSTOP),
             clear=lambda: (scheduler.signal(signal.SIGCONT), scheduler.settle()),
             says=[NO_ANSWER], button="キャンセル", stays=False, slow=True),
        # The scheduler dies with the job at the printer, and comes back: the job prints once,
        # and only then is the pupil told it did.
        dict(name="scheduler killed after submission, then restarted",
             cause=lambda: set_device("late:/"),
             after_enter=kill_after_submission,
             recover=scheduler.start,
             clear=clear_late,
             says=[DONE], button="OK", stays=True, pages=1, **RESTARTED_JOB),
        dict(name="scheduler stopped after submission, then continued",
             cause=lambda: set_device("late:/"),
             after_enter=stop_after_submission,
             recover=lambda: scheduler.signal(signal.SIGCONT),
             clear=clear_late,
             says=[DONE], button="OK", stays=True, pages=1, **RESTARTED_JOB),
        # The connection breaks in the middle of the page: whatever the scheduler answered, the
        # job can never print, is cancelled by its id and said as a failure.
        dict(name="connection reset in the middle of the upload",
             cause=lambda: setattr(proxy, "reset_after", 16000),
             clear=lambda: setattr(proxy, "reset_after", None),
             says=[FAILED, "印刷するページを印刷サーバーに送れませんでした。"], button="OK",
             stays=False, nothing_left=True, pages=0),
        # The answer with the job's id is lost, and lost again when the job is asked for once
        # more: each job (which has no page) is found by the print's own mark and cancelled;
        # another job of the same name and user is left alone.
        dict(name="answer to the job's creation lost twice",
             cause=lambda: setattr(proxy, "lose_created", 2),
             before_print=lambda name: create_empty_job("名前：" + name, proxy.port),
             clear=lambda: (setattr(proxy, "lose_created", 0),
                            run("cancel", "-a", "-x", check_rc=False)),
             says=[FAILED, "印刷サーバーとの接続が切れました。"], button="OK", stays=False,
             one_left=True, lost=2, pages=0),
        dict(name="printer deleted with the job",
             cause=lambda: set_device("slow:/"),
             after_enter=delete_printer,
             clear=add_printer,
             says=[FAILED, "プリンターが見つかりません。"], button="OK", stays=False, pages=0),
    ]
    if LONG:
        cases += [
            dict(name="slow backend",
                 cause=lambda: set_device("slow:/"),
                 clear=lambda: (end_slow_backend(), abort_policy()),
                 says=[SLOW], button="OK", stays=True, limit=80),
            dict(name="failing backend on a queue that retries at once",
                 cause=lambda: (set_device("fail:/"), set_policy("retry-current-job")),
                 clear=abort_policy,
                 says=[SLOW], button="OK", stays=True, limit=80),
            dict(name="scheduler killed after submission, never back",
                 cause=lambda: set_device("slow:/"),
                 after_enter=lambda: (wait_backend("slow"), scheduler.kill(),
                                      end_slow_backend()),
                 recover=lambda: None,
                 clear=restart_clean,
                 says=[STILL_UNKNOWN], button="OK", stays=True, limit=150),
        ]
    return cases


def cases(scheduler, proxy):
    first_page()
    if not os.getenv("LESSON_E2E_CASES"):
        lost_once(proxy)
    only = os.getenv("LESSON_E2E_CASES")  # e.g. "6,7": only those cases, to look into one
    # Cases left out, e.g. where a sanitizer build is too slow for a race the case stages.
    skip = os.getenv("LESSON_E2E_SKIP", "").split(",")
    for i, case in enumerate(faults(scheduler, proxy), start=1):
        if (only and str(i) not in only.split(",")) or str(i) in skip:
            continue
        print(f"-- {case['name']}", flush=True)
        started = time.time()
        ink_y = 310 + 25 * (i % 12)
        reset()
        draw_ink(ink_y)
        name_before = name_area()
        before = completed_jobs()
        resets = proxy.resets
        name = f"Case{i}{TOKEN}"
        if case.get("before_print"):
            case["before_print"](name)
        # A late backend of an earlier case (a job printed anew after a restart) leaves its
        # note behind; waiting for this print's backend must not find that one.
        try:
            os.unlink(os.path.join(WORK, "late.pid"))
        except OSError:
            pass
        if case.get("cause"):
            case["cause"]()
        if not start_print(name, case.get("during_prompt")):
            continue
        time.sleep(0.5)
        gone = probe("pixel", *WINDOW_MIDDLE) == under_prompt
        box, slowest = follow(expect_box=True, after_enter=case.get("after_enter"),
                              limit=case.get("limit", 20))
        check(slowest[1] < 500,
              "the window answered {} grid toggles within {} ms each".format(*slowest))
        if case.get("slow"):
            check(slowest[0] >= 3, "the window was probed all through the wait")
            check(gone, "the closed prompt left no ghost")
        if box and "recover" in case:
            check(box[1] == [UNKNOWN], f"first it says {box[1]}")
            reset()
            check(name_area() != name_before, "the name stays while the fate is unknown")
            time.sleep(2)
            case["recover"]()
            box = None
            end = time.time() + case.get("limit", 40)
            while time.time() < end and box is None:
                box = next((b for b in open_boxes() if b[1] != [UNKNOWN]), None)
                time.sleep(0.2)
            check(not any(b[1] == [UNKNOWN] for b in open_boxes()),
                  "the unknown is gone once the end is known")
        if not check(box is not None, "a message is shown"):
            print(f"   the scheduler's jobs: {job_states() or 'none'}", flush=True)
            case["clear"]()
            continue
        node, texts = box
        pages = case.get("pages")
        if texts != case["says"] and texts == case.get("or_says"):
            pages = case["or_pages"]
            check(job_states(), f"it says {texts}, and the scheduler holds the job for a retry")
        else:
            check(texts == case["says"], f"it says {texts}")
        check(press(node, case["button"]), f"its button {case['button']} is pressed")
        time.sleep(0.3)
        check(not open_boxes(), "no box is left on screen")
        reset()  # the grid hidden, the canvas cleared to its background
        if case["stays"]:
            check(name_area() != name_before, "the name of the print is shown")
        else:
            check(name_area() == name_before, "the name label is as it was before")
        check(ink_shows(ink_y) == case["stays"],
              "the background keeps the printed moment" if case["stays"]
              else "the background is as it was before")
        if case.get("nothing_left"):
            check(proxy.resets == resets + 1, "the connection was reset in the middle of the page")
            check(not job_states(), f"the broken job is cancelled ({job_states() or 'none left'})")
        if case.get("one_left"):
            check(proxy.resets == resets + case["lost"],
                  f"the answer to the job's creation was lost {case['lost']} times")
            time.sleep(1)  # the cancel comes after the message
            left = job_states().splitlines()
            check(len(left) == 1, f"only the other pupil's job is left ({left})")
        if pages is not None:
            time.sleep(1)  # cups-pdf writes its file a moment after the job
            got = len(case_pages(name))
            check(got == pages, f"the print gave {got} page(s)")
        print(f"   ({time.time() - started:.1f} s)", flush=True)

        case["clear"]()
        time.sleep(0.3)
        # A held job comes out once the printer goes on, with the next one.
        base = before if case.get("held") else completed_jobs()
        if not start_print(f"After{i}{TOKEN}"):
            continue
        want = 1 + case.get("held", 0)
        box, slowest = follow(expect_box=False, done=lambda: jobs_done(base, want))
        check(box is None, "once the fault is cleared the next print says nothing"
              + (f" (it says {box[1]})" if box else ""))
        if box:
            press(box[0], "OK")
        check(wait_pages(base, want), f"and {want} job(s) completed")
        reset()
        check(name_area() != name_before, "and its name is shown")

main()
print(f"{len(failures)} failed", flush=True)
sys.exit(1 if failures else 0)
