#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A stand-in for the desktop portal's RemoteDesktop interface on the session bus. It answers
every request through a Request object's Response signal at the documented path, as the real
portal does, and records every key event. A control interface lets a test choose Start's answer,
close the session from the desktop's side and read what happened. Prints "ready" once it owns
the portal's name.

Usage: fake_remote_desktop_portal.py"""
import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
REMOTE_DESKTOP = "org.freedesktop.portal.RemoteDesktop"
CONTROL = "org.dikto.test.FakePortal"


def sender_part(sender):
    return sender[1:].replace(".", "_")


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, code, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path, portal):
        super().__init__(bus, path)
        self.path = path
        self.portal = portal

    @dbus.service.method("org.freedesktop.portal.Session")
    def Close(self):
        self.portal.closes += 1
        self.portal.end_session()

    @dbus.service.signal("org.freedesktop.portal.Session", signature="a{sv}")
    def Closed(self, details):
        pass


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.session = None
        self.started = False
        self.start_answer = 0
        self.starts = 0
        self.closes = 0
        self.keys = []
        self.keys_left = None  # key events taken before the portal starts refusing them

    def answer(self, sender, token, code, results):
        path = "%s/request/%s/%s" % (PATH, sender_part(sender), token)
        request = Request(self.bus, path)

        def respond():
            request.Response(dbus.UInt32(code), dbus.Dictionary(results, signature="sv"))
            request.remove_from_connection()
            return False

        GLib.idle_add(respond)
        return dbus.ObjectPath(path)

    def end_session(self):
        if self.session is not None:
            self.session.remove_from_connection()
        self.session = None
        self.started = False

    def own_session(self, handle):
        return self.session is not None and str(handle) == self.session.path

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == REMOTE_DESKTOP and name == "version":
            return dbus.UInt32(1, variant_level=1)
        raise dbus.exceptions.DBusException(
            "no such property", name="org.freedesktop.DBus.Error.InvalidArgs")

    @dbus.service.method(REMOTE_DESKTOP, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender):
        self.end_session()
        path = "%s/session/%s/%s" % (PATH, sender_part(sender), options["session_handle_token"])
        self.session = Session(self.bus, path, self)
        return self.answer(sender, options["handle_token"], 0, {"session_handle": path})

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}", out_signature="o",
                         sender_keyword="sender")
    def SelectDevices(self, session, options, sender):
        code = 0 if self.own_session(session) and options.get("types") == 1 else 2
        return self.answer(sender, options["handle_token"], code, {})

    @dbus.service.method(REMOTE_DESKTOP, in_signature="osa{sv}", out_signature="o",
                         sender_keyword="sender")
    def Start(self, session, parent_window, options, sender):
        self.starts += 1
        code = self.start_answer if self.own_session(session) else 2
        self.started = code == 0
        results = {"devices": dbus.UInt32(1)} if code == 0 else {}
        return self.answer(sender, options["handle_token"], code, results)

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}iu")
    def NotifyKeyboardKeysym(self, session, options, keysym, state):
        if self.keys_left is not None:
            if self.keys_left == 0:
                raise dbus.exceptions.DBusException(
                    "keyboard gone", name="org.freedesktop.DBus.Error.Failed")
            self.keys_left -= 1
        if not (self.own_session(session) and self.started):
            raise dbus.exceptions.DBusException(
                "no started session", name="org.freedesktop.DBus.Error.AccessDenied")
        self.keys.append((int(keysym), int(state)))

    @dbus.service.method(CONTROL, in_signature="u")
    def SetStartAnswer(self, code):
        self.start_answer = int(code)

    @dbus.service.method(CONTROL, in_signature="u")
    def RefuseKeysAfter(self, count):
        self.keys_left = int(count)

    @dbus.service.method(CONTROL)
    def CloseSession(self):
        if self.session is not None:
            self.session.Closed({})
        self.end_session()

    @dbus.service.method(CONTROL, out_signature="s")
    def SessionPath(self):
        return self.session.path if self.session is not None else ""

    @dbus.service.method(CONTROL, out_signature="a(iu)")
    def TakeKeys(self):
        keys, self.keys = self.keys, []
        return dbus.Array(keys, signature="(iu)")

    @dbus.service.method(CONTROL, out_signature="uu")
    def Counts(self):
        return dbus.UInt32(self.starts), dbus.UInt32(self.closes)


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus)
    name = dbus.service.BusName(NAME, bus)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del portal, name


if __name__ == "__main__":
    main()
