#!/usr/bin/python3
"""Stands in for the running instance's D-Bus service: records each method call in a file.

Usage: fake_dikto_service.py CALL_LOG [--fail | --refuse]  (with --fail every call answers an
error; with --refuse every call answers that the dictation cannot start).
Prints "ready" once the name is owned.
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "se.brightquill.dikto"
PATH = "/se/brightquill/dikto"


class FakeService(dbus.service.Object):
    def __init__(self, bus, call_log, mode):
        super().__init__(bus, PATH)
        self.call_log = call_log
        self.mode = mode

    def record(self, method):
        with open(self.call_log, "a") as log:
            log.write(method + "\n")
        if self.mode == "--fail":
            raise dbus.exceptions.DBusException("refused", name="se.brightquill.dikto.Error.Failed")
        if self.mode == "--refuse":
            raise dbus.exceptions.DBusException(
                "No speech model installed\nDownload a model first.",
                name="se.brightquill.dikto.Error.CannotStart")

    @dbus.service.method(NAME)
    def Toggle(self):
        self.record("Toggle")

    @dbus.service.method(NAME)
    def StartListening(self):
        self.record("StartListening")

    @dbus.service.method(NAME)
    def StopListening(self):
        self.record("StopListening")

    @dbus.service.method(NAME)
    def Cancel(self):
        self.record("Cancel")

    @dbus.service.method(NAME)
    def ShowSettings(self):
        self.record("ShowSettings")


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(NAME, bus)
    service = FakeService(bus, sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "")
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
