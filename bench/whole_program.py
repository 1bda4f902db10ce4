#!/usr/bin/python3
"""Whole-program benchmarks of Quillonbarrow, run by bench/run under Xvfb and a session bus.

The real executable runs in a sandboxed HOME as a user runs it: runs are started by name through
the sender (D-Bus, the favourite's load included) and by the launch button (a click through the X
server), and one program keeps running across the iterations of a benchmark, so that its day log
grows. Each pair measures the program and its baseline (the same rsync command line alone, a bare
Qt window, or the program with less to load) in an order that alternates from pair to pair; a row
reports the minimum, median and maximum of the per-pair ratios and its goal.
"""

import argparse
import ctypes
import glob
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display
from Xlib.ext import damage, xtest

ENDED = b"Synchronnisation completed : "
CLOCK_TICK = os.sysconf("SC_CLK_TCK")
IN_MODIFY, IN_CREATE, IN_MOVED_TO = 0x2, 0x100, 0x80


class FolderWatch:
    """Wakes a waiter when a file of a folder is written, made or moved in (inotify), so that
    waiting for the day log's end line takes no CPU away from the rsync being timed."""

    def __init__(self, folder):
        libc = ctypes.CDLL("libc.so.6", use_errno=True)
        self.fd = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or libc.inotify_add_watch(self.fd, folder.encode(),
                                                 IN_MODIFY | IN_CREATE | IN_MOVED_TO) < 0:
            raise OSError(ctypes.get_errno(), "inotify")

    def drain(self):
        try:
            while os.read(self.fd, 65536):
                pass
        except BlockingIOError:
            pass

    def wait(self, seconds):
        select.select([self.fd], [], [], seconds)

    def close(self):
        os.close(self.fd)


def alias_text(path):
    """The favourites file's form of a folder: the decimal bytes of its path."""
    return "".join(f"{byte} " for byte in os.fsencode(path))


def xml_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")


class Sandbox:
    """A HOME of its own with the program's settings, favourites and day log."""

    def __init__(self, root, name):
        self.home = os.path.join(root, name)
        self.config = os.path.join(self.home, ".config")
        self.data = os.path.join(self.home, ".local/share/Quillonbarrow")
        self.logs = os.path.join(self.home, ".local/state/Quillonbarrow")
        for folder in (self.config, self.data, self.logs):
            os.makedirs(folder, exist_ok=True)

    def environment(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=self.home, LANG="C.UTF-8", LANGUAGE="en",
                   QUILLONBARROW_SERVER_ROOT="http://127.0.0.1:9/")
        env.pop("LC_ALL", None)
        env.pop("LC_MESSAGES", None)
        return env

    def write_settings(self, startup_favourite="", two_way=False, panel_open=False):
        # Sync type, file treatment, notification, start-up favourite, update check, favourites
        # window at start, window top and left, and the rest at their defaults.
        fields = ["0" if two_way else "1", "0", "False", startup_favourite, "False",
                  "True" if panel_open else "False", "100", "100", "0", "0", "False"]
        with open(os.path.join(self.config, "Quillonbarrow"), "w") as out:
            out.write("".join(field + "\r" for field in fields))

    def write_favourites(self, pairs):
        with open(os.path.join(self.data, "Saves.xml"), "w") as out:
            out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                      '<Quillonbarrow-Favoris version="1.0.0">\n')
            for name, source, target in pairs:
                out.write(
                    f'  <sauvegarde nom="{xml_text(name)}">'
                    f"<source>{alias_text(source)}</source>"
                    f"<sourcename>{xml_text(os.path.basename(source))}</sourcename>"
                    f"<sourcepath>{xml_text(source)}</sourcepath>"
                    f"<target>{alias_text(target)}</target>"
                    f"<targetname>{xml_text(os.path.basename(target))}</targetname>"
                    f"<targetpath>{xml_text(target)}</targetpath>"
                    "<autosyncmode>0</autosyncmode><everyhours>0</everyhours>"
                    "<everyday>0-0</everyday></sauvegarde>\n")
            out.write("</Quillonbarrow-Favoris>\n")

    def write_day_log(self, size):
        """Today's log, as earlier runs of the day wrote it."""
        line = (b"\r\rSynchronisation started : 09:00:00, Saturday 19 December 2026\r"
                b"sending incremental file list\r\ndir/file.txt\r\n\r          1,500 100%"
                b"    1.43MB/s    0:00:00 (xfr#1, to-chk=0/2)\r\n")
        with open(self.today_log(), "wb") as out:
            out.write(line * (size // len(line) + 1))

    def forget_everything(self):
        """As before the program's first launch: no settings, favourites or logs."""
        for folder in (self.config, self.data, self.logs):
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)

    def today_log(self):
        return os.path.join(self.logs, time.strftime("%Y-%m-%d") + ".log")

    def log_files(self):
        return glob.glob(os.path.join(self.logs, "*.log"))


class Screen:
    """The X server, watched for the mapping of top-level windows and for what is drawn in them
    (DAMAGE: each top-level window is watched from its creation, so that no drawing after its
    mapping goes unseen)."""

    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")
        self.display.damage_query_version()
        self.damage_event = self.display.extension_event.DamageNotify
        # A window may be gone before its watch is set up or its properties read.
        self.display.set_error_handler(lambda *_: None)
        self.display.sync()
        self.drain()

    def drain(self):
        while self.display.pending_events():
            event = self.display.next_event()
            if event.type == X.CreateNotify:
                self.watch_drawing(event.window)

    def watch_drawing(self, window):
        window.damage_create(damage.DamageReportNonEmpty)

    def pid_of(self, window):
        try:
            value = window.get_full_property(self.pid_atom, X.AnyPropertyType)
            transient = window.get_wm_transient_for()
        except Exception:
            return None
        if value is None or transient:
            return None
        return int(value.value[0])

    def wait_mapped(self, pid, timeout=120):
        """The moment the process's first top-level window is mapped, and that window."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.display.pending_events():
                event = self.display.next_event()
                if event.type == X.MapNotify:
                    moment = time.monotonic()
                    if self.pid_of(event.window) == pid:
                        return moment, event.window
            select.select([self.display.fileno()], [], [], 0.05)
        raise RuntimeError(f"no window of process {pid} was mapped")

    def wait_shown(self, pid, count, timeout=120):
        """The moments by which count top-level windows of the process (its panels among them)
        are mapped, and by which each has also drawn into itself since its mapping."""
        deadline = time.monotonic() + timeout
        mapped, painted = {}, set()
        while time.monotonic() < deadline:
            while self.display.pending_events():
                event = self.display.next_event()
                moment = time.monotonic()
                if event.type == X.CreateNotify:
                    self.watch_drawing(event.window)
                elif event.type == X.MapNotify and not event.override:
                    try:
                        value = event.window.get_full_property(self.pid_atom, X.AnyPropertyType)
                    except Exception:
                        value = None
                    if value is not None and int(value.value[0]) == pid:
                        mapped[event.window.id] = moment
                elif event.type == self.damage_event and event.drawable.id in mapped:
                    painted.add(event.drawable.id)
                    if len(painted) >= count:
                        return sorted(mapped.values())[count - 1], moment
            select.select([self.display.fileno()], [], [], 0.05)
        raise RuntimeError(f"{count} windows of process {pid} were not mapped and painted")

    def size_of(self, window):
        geometry = window.get_geometry()
        return geometry.width, geometry.height

    def click(self, window, x, y):
        """A click of the first button at (x, y) of the window, through the X server's XTEST: the
        moment it is asked for is the moment it is sent, with no helper program to start."""
        at = self.root.translate_coords(window, x, y)
        xtest.fake_input(self.display, X.MotionNotify, x=at.x, y=at.y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.flush()


class Program:
    """The real executable in a sandbox, kept running across the runs of a benchmark."""

    def __init__(self, bundle, sandbox, screen):
        self.bundle = bundle
        self.sandbox = sandbox
        screen.drain()
        self.started = time.monotonic()
        self.process = subprocess.Popen([os.path.join(bundle, "bin/Quillonbarrow")],
                                        env=sandbox.environment(), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.mapped, self.window = screen.wait_mapped(self.process.pid)
        self.ended_runs = 0
        self.log_offset = 0
        self.log_watch = FolderWatch(sandbox.logs)

    def startup_time(self):
        return self.mapped - self.started

    def wait_ready(self, timeout=120):
        """Until the program answers the sender: its start-up has finished."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.send("save").returncode == 0:
                return
            time.sleep(0.05)
        raise RuntimeError("the program never answered the sender")

    def send(self, *words):
        return subprocess.run([os.path.join(self.bundle, "bin/quillonbarrow-send"), *words],
                              env=self.sandbox.environment(), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT)

    def cpu(self):
        """Its own CPU seconds and those of its ended children (the runs' rsync)."""
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        own = int(fields[11]) + int(fields[12])
        children = int(fields[13]) + int(fields[14])
        return own / CLOCK_TICK, children / CLOCK_TICK

    def resident_bytes(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
        return 0

    def count_ended_runs(self):
        """The runs that the day log says have ended, read from where the last look stopped."""
        files = self.sandbox.log_files()
        if not files:
            return 0
        with open(files[0], "rb") as log:
            size = os.fstat(log.fileno()).st_size
            if size < self.log_offset:
                self.log_offset, self.ended_runs = 0, 0
            start = max(0, self.log_offset - len(ENDED))
            log.seek(start)
            tail = log.read()
        self.ended_runs += tail.count(ENDED)
        self.log_offset = start + len(tail)
        return self.ended_runs

    def log_size(self):
        files = self.sandbox.log_files()
        return os.path.getsize(files[0]) if files else 0

    def start_by_name(self, name):
        reply = self.send("sync", name)
        if reply.returncode != 0 or reply.stdout.strip():
            raise RuntimeError(f"the sender was refused: {reply.stdout!r}")

    def start_with_button(self, screen):
        width, height = screen.size_of(self.window)
        screen.click(self.window, width - 20, height - 20)

    def run(self, screen, trigger, name="Bench"):
        """One run from the request to the day log's end line: wall and CPU seconds."""
        before = self.count_ended_runs()
        cpu_before = self.cpu()
        started = time.monotonic()
        if trigger == "sender":
            self.start_by_name(name)
        else:
            self.start_with_button(screen)
        deadline = started + 600
        while True:
            self.log_watch.drain()
            if self.count_ended_runs() != before:
                break
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("the run did not end")
            self.log_watch.wait(1.0)
        wall = time.monotonic() - started
        own, children = (after - early for after, early in zip(self.cpu(), cpu_before))
        # The window goes back to its idle page before the next run.
        time.sleep(0.3)
        return wall, own, children

    def stop(self):
        self.log_watch.close()
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def run_alone(command):
    """The program's rsync command line run by itself, its output read: wall and CPU seconds."""
    started = time.monotonic()
    process = subprocess.Popen(["/bin/sh", "-c", command], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
    while process.stdout.read(65536):
        pass
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - started
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise RuntimeError(f"rsync alone failed: {process.returncode}")
    return wall, usage.ru_utime + usage.ru_stime


def shell_path(path):
    safe = set("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_@%+=:,./-")
    if all(c in safe for c in path):
        return path
    return "'" + path.replace("'", "'\\''") + "'"


def rsync_command(bundle, source, target):
    """The command line that the program runs for a one-way run that updates the target."""
    resources = os.path.join(os.path.realpath(bundle), "Resources")
    return (f"{shell_path(resources)}/rsync -avXAH --progress --no-inc-recursive "
            f"{shell_path(source)}/ "
            f"{shell_path(target)} -u")


def fresh_target(target):
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(target)
    os.sync()


def make_small_files(folder, count):
    text = "x" * 1500
    for d in range(count // 100):
        sub = os.path.join(folder, f"dir{d}")
        os.makedirs(sub, exist_ok=True)
        for f in range(100):
            with open(os.path.join(sub, f"file{f}.txt"), "w") as out:
                out.write(f"{d} {f}{text}")


def make_big_file(folder, megabytes):
    os.makedirs(folder, exist_ok=True)
    block = bytes((i * 2654435761 >> 13) & 255 for i in range(1 << 16)) * 16
    with open(os.path.join(folder, "big.bin"), "wb") as out:
        for _ in range(megabytes):
            out.write(block)


class Report:
    rows = []

    @classmethod
    def row(cls, what, ratios, goal, unit="", extra=""):
        low, middle, high = min(ratios), statistics.median(ratios), max(ratios)
        met = "meets" if middle <= goal else "MISSES"
        line = (f"{what:<72} median {middle:7.3f}{unit}  (min {low:.3f}, max {high:.3f}, "
                f"{len(ratios)} pairs)  goal <= {goal}{unit}: {met}")
        if extra:
            line += "\n" + " " * 4 + extra
        cls.rows.append(line)
        print(line, flush=True)

    @classmethod
    def value(cls, what, figure, goal, unit, extra=""):
        met = "meets" if figure <= goal else "MISSES"
        line = f"{what:<72} {figure:8.1f} {unit}  goal <= {goal} {unit}: {met}"
        if extra:
            line += "\n" + " " * 4 + extra
        cls.rows.append(line)
        print(line, flush=True)


def program_first(pair):
    return pair % 2 == 0


def trigger_of(pair):
    # Each trigger meets both orders.
    return "sender" if (pair // 2) % 2 == 0 else "button"


def sync_benchmark(args, screen, root, label, source, pairs, fresh, log_megabytes=0,
                   cpu_goal=None, wall_goal=None, warm_ups=1):
    sandbox = Sandbox(root, f"home-sync-{len(Report.rows)}")
    target = os.path.join(root, "target")
    fresh_target(target)
    sandbox.write_settings(startup_favourite="Bench")
    sandbox.write_favourites([("Bench", source, target)])
    if log_megabytes:
        sandbox.write_day_log(log_megabytes << 20)
    command = rsync_command(args.bundle, source, target)
    # Both sides start with the source in the page cache and, with nothing to do, the target
    # already in step; a copy into memory also needs the machine to have handed this system the
    # pages it writes, which takes the first few copies.
    for _ in range(warm_ups):
        if fresh:
            fresh_target(target)
        run_alone(command)
    program = Program(args.bundle, sandbox, screen)
    program.wait_ready()
    ratios, cpu_ratios, by_trigger = [], [], {"sender": [], "button": []}
    own_total = rsync_total = 0.0
    try:
        for pair in range(pairs):
            sides = ["program", "alone"] if program_first(pair) else ["alone", "program"]
            wall = {}
            for side in sides:
                if fresh:
                    fresh_target(target)
                if side == "program":
                    wall[side], own, children = program.run(screen, trigger_of(pair))
                    own_total += own
                    rsync_total += children
                    if children > 0:
                        cpu_ratios.append(own / children)
                else:
                    wall[side], _ = run_alone(command)
            ratio = wall["program"] / wall["alone"]
            ratios.append(ratio)
            by_trigger[trigger_of(pair)].append(ratio)
    finally:
        program.stop()
    medians = ", ".join(f"{name} {statistics.median(values):.3f}"
                        for name, values in by_trigger.items() if values)
    Report.row(f"{label}: program / rsync alone (wall)", ratios, wall_goal,
               extra=f"rsync alone about {wall['alone']:.3f} s; medians by start: {medians}; "
                     f"day log at the end {program.log_size() / 1e6:.1f} MB")
    if cpu_goal is not None:
        Report.row(f"{label}: program's own CPU / its rsync's CPU", cpu_ratios, cpu_goal,
                   extra=f"in all: own {own_total:.2f} s, rsync {rsync_total:.2f} s, "
                         f"{own_total / max(rsync_total, 1e-9):.3f}")


def startup_time(args, screen, sandbox):
    program = Program(args.bundle, sandbox, screen)
    seconds = program.startup_time()
    program.stop()
    return seconds


def bare_startup_time(args, screen):
    screen.drain()
    started = time.monotonic()
    process = subprocess.Popen([args.bare], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped, _ = screen.wait_mapped(process.pid)
    process.send_signal(signal.SIGTERM)
    process.wait()
    return mapped - started


def shown_times(screen, command, windows, env=None):
    """Seconds from the exec to the moment the command's windows are all mapped, and to the moment
    each has painted too."""
    screen.drain()
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        mapped, painted = screen.wait_shown(process.pid, windows)
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait()
    return mapped - started, painted - started


def program_shown_times(args, screen, sandbox, windows):
    return shown_times(screen, [os.path.join(args.bundle, "bin/Quillonbarrow")], windows,
                       env=sandbox.environment())


def first_launch_shown_times(args, screen, sandbox):
    """A first launch: the program writes its default settings, which open the favourites panel
    beside the main window."""
    sandbox.forget_everything()
    return program_shown_times(args, screen, sandbox, windows=2)


def bare_shown_times(args, screen):
    return shown_times(screen, [args.bare], windows=1)


def startup_benchmark(args, screen, root, label, measured, baseline, pairs, goal,
                      painted_too=False):
    """Each side gives its start-up time or, with painted_too, its times to mapped and to
    painted: the row takes the first, the line below it tells the second."""
    measured(), baseline()  # page cache and font cache warm for both
    ratios, times = [], {"measured": [], "baseline": []}
    painted_ratios, painted = [], {"measured": [], "baseline": []}
    for pair in range(pairs):
        order = [("measured", measured), ("baseline", baseline)]
        if not program_first(pair):
            order.reverse()
        seconds, painted_seconds = {}, {}
        for name, side in order:
            figures = side()
            if painted_too:
                seconds[name], painted_seconds[name] = figures
                painted[name].append(painted_seconds[name])
            else:
                seconds[name] = figures
            times[name].append(seconds[name])
        ratios.append(seconds["measured"] / seconds["baseline"])
        if painted_too:
            painted_ratios.append(painted_seconds["measured"] / painted_seconds["baseline"])
    extra = (f"median {statistics.median(times['measured']) * 1000:.0f} ms against "
             f"{statistics.median(times['baseline']) * 1000:.0f} ms")
    if painted_too:
        extra += (f"; painted too: median {statistics.median(painted_ratios):.3f} (min "
                  f"{min(painted_ratios):.3f}, max {max(painted_ratios):.3f}), "
                  f"{statistics.median(painted['measured']) * 1000:.0f} ms against "
                  f"{statistics.median(painted['baseline']) * 1000:.0f} ms")
    Report.row(label, ratios, goal, extra=extra)


def memory_benchmark(args, screen, root, source, runs, goal_mb):
    sandbox = Sandbox(root, "home-memory")
    target = os.path.join(root, "target")
    sandbox.write_settings(startup_favourite="Bench")
    sandbox.write_favourites([("Bench", source, target)])
    program = Program(args.bundle, sandbox, screen)
    program.wait_ready()
    beyond_log = []
    try:
        for _ in range(runs):
            fresh_target(target)
            program.run(screen, "sender")
            beyond_log.append(program.resident_bytes() - program.log_size())
    finally:
        program.stop()
    growth = (beyond_log[-1] - beyond_log[0]) / 1e6
    Report.value(f"resident memory after {runs} runs of {args.memory_files:,} files, beyond the "
                 f"day log, above the first run's", growth, goal_mb, "MB",
                 extra="beyond the day log after each run (MB): " +
                       " ".join(f"{b / 1e6:.0f}" for b in beyond_log) +
                       f"; day log {program.log_size() / 1e6:.1f} MB")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bundle", required=True)
    parser.add_argument("--bare", required=True, help="the bare Qt window program")
    parser.add_argument("--pairs", type=int, default=8)
    parser.add_argument("--files", type=int, default=10000)
    parser.add_argument("--big-megabytes", type=int, default=1024)
    parser.add_argument("--big-folder", default="/dev/shm" if os.path.isdir("/dev/shm") else None,
                        help="where the big file and its copy live (default: memory)")
    parser.add_argument("--memory-files", type=int, default=20000)
    parser.add_argument("--favourites", type=int, default=5000)
    parser.add_argument("--log-megabytes", type=int, default=50)
    parser.add_argument("--only", default="", help="comma-separated: startup,sync,big,memory")
    args = parser.parse_args()
    args.bundle = os.path.abspath(args.bundle)
    wanted = set(args.only.split(",")) if args.only else {"startup", "sync", "big", "memory"}

    root = tempfile.mkdtemp(prefix="qb-bench-")
    screen = Screen()
    try:
        if "sync" in wanted:
            small = os.path.join(root, "small")
            make_small_files(small, args.files)
            # One run of rsync alone differs from the next by 5 to 10 % on a shared machine, more
            # than the goals leave to the program: these rows take three times the pairs. A run
            # with nothing to do lasts a fraction of a second and its goal leaves the program a
            # few milliseconds, less than the spread of such a median: those rows take six times.
            sync_benchmark(args, screen, root, f"{args.files:,} small files to a fresh target",
                           small, 3 * args.pairs, fresh=True, cpu_goal=0.05, wall_goal=1.03)
            sync_benchmark(args, screen, root, f"{args.files:,} small files, nothing to do",
                           small, 6 * args.pairs, fresh=False, cpu_goal=0.20, wall_goal=1.05)
            sync_benchmark(args, screen, root,
                           f"{args.files:,} small files, nothing to do, "
                           f"{args.log_megabytes} MB day log",
                           small, 6 * args.pairs, fresh=False, log_megabytes=args.log_megabytes,
                           wall_goal=1.05)
        if "big" in wanted:
            # On a shared disk the writeback of other programs swings a 1 GB copy by a factor of
            # two either way; in memory both sides copy at the same steady speed, and what the
            # program adds stands out the more. Even there one copy takes 10 % more or less than
            # the next on a shared machine, so this row takes six times the pairs.
            big_root = tempfile.mkdtemp(prefix="qb-bench-big-", dir=args.big_folder)
            try:
                big = os.path.join(big_root, "big")
                make_big_file(big, args.big_megabytes)
                sync_benchmark(args, screen, big_root, f"one {args.big_megabytes} MB file",
                               big, 6 * args.pairs, fresh=True, cpu_goal=0.05, wall_goal=1.02,
                               warm_ups=4)
            finally:
                shutil.rmtree(big_root, ignore_errors=True)
        if "startup" in wanted:
            empty = Sandbox(root, "home-empty")
            empty.write_settings()
            full = Sandbox(root, "home-favourites")
            full.write_settings()
            folders = os.path.join(root, "folders")
            os.makedirs(folders, exist_ok=True)
            full.write_favourites([(f"Favourite {i:05d}", os.path.join(folders, f"s{i}"),
                                    os.path.join(folders, f"t{i}"))
                                   for i in range(args.favourites)])
            with_log = Sandbox(root, "home-favourites-log")
            with_log.write_settings()
            shutil.copy(os.path.join(full.data, "Saves.xml"), with_log.data)
            with_log.write_day_log(args.log_megabytes << 20)
            startup_benchmark(args, screen, root,
                              "exec to main window mapped / a bare Qt 6 window program",
                              lambda: startup_time(args, screen, empty),
                              lambda: bare_startup_time(args, screen), args.pairs + 2, 1.5)
            # The first launch's defaults open the favourites panel: both windows count.
            first = Sandbox(root, "home-first-launch")
            startup_benchmark(args, screen, root,
                              "first launch: exec to main window and panel mapped / a bare Qt 6 "
                              "window",
                              lambda: first_launch_shown_times(args, screen, first),
                              lambda: bare_shown_times(args, screen), args.pairs + 2, 1.5,
                              painted_too=True)
            full_open = Sandbox(root, "home-favourites-panel")
            full_open.write_settings(panel_open=True)
            shutil.copy(os.path.join(full.data, "Saves.xml"), full_open.data)
            startup_benchmark(args, screen, root,
                              f"start-up with {args.favourites:,} favourites to windows painted: "
                              f"the panel open / closed",
                              lambda: program_shown_times(args, screen, full_open, windows=2)[1],
                              lambda: program_shown_times(args, screen, full, windows=1)[1],
                              args.pairs, 1.5)
            startup_benchmark(args, screen, root,
                              f"start-up with {args.favourites:,} favourites / with none",
                              lambda: startup_time(args, screen, full),
                              lambda: startup_time(args, screen, empty), args.pairs, 2)
            startup_benchmark(args, screen, root,
                              f"start-up with {args.favourites:,} favourites and a "
                              f"{args.log_megabytes} MB day log / with none",
                              lambda: startup_time(args, screen, with_log),
                              lambda: startup_time(args, screen, empty), args.pairs, 2)
        if "memory" in wanted:
            many = os.path.join(root, "many")
            make_small_files(many, args.memory_files)
            memory_benchmark(args, screen, root, many, 10, 20)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("\nSummary (figure, goal):")
    for line in Report.rows:
        print(line)


if __name__ == "__main__":
    sys.exit(main())
