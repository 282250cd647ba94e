#!/usr/bin/env python3
"""Measures one run of a program, for tools/bench_figures.sh and tools/peers.sh.

  measure.py run [--marker TEXT [--stop-at-marker]] [--idle SETTLE SECONDS [--also PID]] [--rss] [--cwd DIR]
                 -- PROGRAM ARGS...
      Starts the program and prints, one per line:
        wall_ms      process start to exit
        cpu_ms       CPU time of the process (user and system, all its threads and the children
                     it waited for), start to exit; with --rss, GNU time's own is counted too
        marker_ms    process start to the first output line (stdout or stderr) containing TEXT;
                     with --stop-at-marker the program is then stopped (wall_ms then ends there too)
        marker_cpu_ms  CPU time of its threads still running when the marker was read (beside
                     marker_ms: on a busy machine the wall time waits for a core, the CPU time not)
        cpu_ms       user and system CPU time of the whole run, to exit
        cpu_pct      with --idle: CPU time of all its threads over SECONDS, after SETTLE seconds,
                     as a percentage of one core; the program is then stopped
        also_cpu_pct with --also: the same for process PID over the same seconds (the X server
                     that shows the program's window, say)
        maxrss_kb    with --rss: peak resident memory, taken by GNU time (/usr/bin/time), which
                     adds its own start to wall_ms; a child of this script would count the copy
                     of Python it was forked from
        rc           exit status (negative: killed by that signal)
        out LINE     each line it wrote to stdout
        err LINE     each line it wrote to stderr
  measure.py median VALUE...
      Prints the median of the numbers among the values ("n/a" when none).
"""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def thread_cpu_ns(pid):
    """CPU time of every thread of pid so far, in nanoseconds (from the scheduler's counters)."""
    total = 0
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return None
    for tid in tasks:
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass  # the thread ended
    return total


def child_of(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            kids = f.read().split()
        return int(kids[0]) if kids else None
    except OSError:
        return None


def stop(proc, target):
    for pid in {proc.pid, target}:
        try:
            os.kill(pid, signal.SIGKILL)
        except (ProcessLookupError, TypeError):
            pass


def run(argv):
    marker, idle, cwd, rss, stop_at_marker, also = None, None, None, False, False, None
    while argv and argv[0] != "--":
        opt = argv.pop(0)
        if opt == "--marker":
            marker = argv.pop(0)
        elif opt == "--idle":
            idle = (float(argv.pop(0)), float(argv.pop(0)))
        elif opt == "--also":
            also = int(argv.pop(0))
        elif opt == "--stop-at-marker":
            stop_at_marker = True
        elif opt == "--rss":
            rss = True
        elif opt == "--cwd":
            cwd = argv.pop(0)
        else:
            sys.exit(f"measure.py: unknown option {opt}")
    if not argv or len(argv) < 2:
        sys.exit("measure.py run: no program given")
    cmd = argv[1:]
    rss_file = None
    if rss:
        if not os.access("/usr/bin/time", os.X_OK):
            sys.exit("measure.py: --rss needs GNU time (apt-get install time)")
        fd, rss_file = tempfile.mkstemp(prefix="measure-rss-")
        os.close(fd)
        cmd = ["/usr/bin/time", "-q", "-f", "%M", "-o", rss_file] + cmd

    out_lines, err_lines, marker_at, marker_cpu = [], [], [], []
    began = time.perf_counter()
    proc = subprocess.Popen(
        cmd,
        stdin=subprocess.DEVNULL,
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        cwd=cwd,
        text=True,
        errors="replace",
    )

    def read(stream, keep):
        for line in stream:
            if marker is not None and not marker_at and marker in line:
                marker_at.append(time.perf_counter())
                target = child_of(proc.pid) if rss else proc.pid
                marker_cpu.append(thread_cpu_ns(target))
                if stop_at_marker:
                    try:
                        os.kill(target, signal.SIGTERM)
                    except (ProcessLookupError, TypeError):
                        pass
            keep.append(line.rstrip("\n"))

    readers = [
        threading.Thread(target=read, args=(proc.stdout, out_lines)),
        threading.Thread(target=read, args=(proc.stderr, err_lines)),
    ]
    for r in readers:
        r.start()

    cpu_pct, also_pct, killer = None, None, None
    if idle is not None:
        settle, seconds = idle
        time.sleep(settle)
        # Under GNU time the program is its child.
        target = child_of(proc.pid) if rss else proc.pid
        a0 = thread_cpu_ns(also) if also else None
        c0, t0 = thread_cpu_ns(target), time.perf_counter()
        time.sleep(seconds)
        c1, t1 = thread_cpu_ns(target), time.perf_counter()
        a1 = thread_cpu_ns(also) if also else None
        if c0 is not None and c1 is not None:
            cpu_pct = (c1 - c0) / ((t1 - t0) * 1e9) * 100
        if a0 is not None and a1 is not None:
            also_pct = (a1 - a0) / ((t1 - t0) * 1e9) * 100
        try:
            os.kill(target, signal.SIGTERM)
        except (ProcessLookupError, TypeError):
            pass
        # Killed outright if it does not stop within a few seconds.
        killer = threading.Timer(5, lambda: proc.returncode is None and stop(proc, target))
        killer.daemon = True
        killer.start()

    _, status, usage = os.wait4(proc.pid, 0)
    ended = time.perf_counter()
    proc.returncode = os.waitstatus_to_exitcode(status)
    if killer is not None:
        killer.cancel()
    for r in readers:
        r.join()

    print(f"wall_ms {(ended - began) * 1000:.3f}")
    print(f"cpu_ms {(usage.ru_utime + usage.ru_stime) * 1000:.3f}")
    if marker_at:
        print(f"marker_ms {(marker_at[0] - began) * 1000:.3f}")
        if marker_cpu and marker_cpu[0] is not None:
            print(f"marker_cpu_ms {marker_cpu[0] / 1e6:.3f}")
    print(f"cpu_ms {(usage.ru_utime + usage.ru_stime) * 1000:.3f}")
    if cpu_pct is not None:
        print(f"cpu_pct {cpu_pct:.3f}")
    if also_pct is not None:
        print(f"also_cpu_pct {also_pct:.3f}")
    if rss_file is not None:
        with open(rss_file) as f:
            kb = f.read().split()
        os.unlink(rss_file)
        print(f"maxrss_kb {kb[-1] if kb else 'n/a'}")
    print(f"rc {proc.returncode}")
    for line in out_lines:
        print(f"out {line}")
    for line in err_lines:
        print(f"err {line}")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    if sys.argv[1] == "run":
        run(sys.argv[2:])
    elif sys.argv[1] == "median":
        values = []
        for v in sys.argv[2:]:
            try:
                values.append(float(v))
            except ValueError:
                pass  # a run that gave no figure
        print(f"{statistics.median(values):.6g}" if values else "n/a")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
