#!/usr/bin/python3
"""Stands in for the running instance's D-Bus service: records each method call in a file.

Usage: fake_dikto_service.py CALL_LOG [--fail]  (with --fail every call answers an error).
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
    def __init__(self, bus, call_log, fail):
        super().__init__(bus, PATH)
        self.call_log = call_log
        self.fail = fail

    def record(self, method):
        with open(self.call_log, "a") as log:
            log.write(method + "\n")
        if self.fail:
            raise dbus.exceptions.DBusException("refused", name="se.brightquill.dikto.Error.Failed")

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
    def ShowSettings(self):
        self.record("ShowSettings")


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(NAME, bus)
    service = FakeService(bus, sys.argv[1], "--fail" in sys.argv)
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
