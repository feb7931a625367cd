"""Waiting on X events rather than polling: on a machine of two cores a
polling loop takes one from the program watched."""

import select
import time

from Xlib import display


def open_display():
    """A connection that can watch windows being drawn to (DAMAGE)."""
    d = display.Display()
    d.damage_query_version()  # DAMAGE takes requests only once its version is asked
    return d


def next_event(d, deadline, what):
    """The next event on d; TimeoutError(what) once time.perf_counter()
    passes deadline."""
    while True:
        if d.pending_events():
            return d.next_event()
        remaining = deadline - time.perf_counter()
        if remaining <= 0:
            raise TimeoutError(what)
        select.select([d.fileno()], [], [], remaining)


def after(sequence_number, serial):
    """Whether an event numbered sequence_number was made once the server
    had handled our request numbered serial (16-bit numbers that wrap)."""
    return (sequence_number - serial) % 65536 < 32768
