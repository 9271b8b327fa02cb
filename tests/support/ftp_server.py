#!/usr/bin/python3
"""A local FTP server for the upload tests.

Listens on 127.0.0.1 on a free port and prints "PORT <n>" once it accepts connections. One
user, whose password comes from the environment variable PAVELOR_FTP_PASSWORD, owns the root
folder. Modes:
  normal     uploads are stored
  read-only  the user may list and read but not store
  no-space   a stored file fails with "No space left on device" after 64 KB
  exit       the server process ends after 64 KB of a stored file
  stall      the server stops reading after 64 KB of a stored file
  hold       a stored file is received whole, but the whole server waits before it replies
             to it until a file named RELEASE appears in the root
The server ends itself after --lifetime seconds whatever happens. After the port, it prints
one line per event: "CONNECT" (a control connection), "LOGIN <user>", "STORED <name>" (a file
received completely) and "QUIT".

Needs Debian's python3-pyftpdlib: run with /usr/bin/python3.
"""
import argparse
import errno
import logging
import os
import socket
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

LIMIT = 64 * 1024


class LimitedFile:
    """A file being stored that misbehaves, as the mode says, past LIMIT bytes."""

    def __init__(self, file, mode, lifetime):
        self._file = file
        self._mode = mode
        self._lifetime = lifetime
        self._written = 0

    def write(self, data):
        if self._written + len(data) > LIMIT:
            if self._mode == "no-space":
                raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC))
            if self._mode == "exit":
                os._exit(3)
            if self._mode == "stall":
                # Nothing is read any more; the lifetime timer ends the process.
                time.sleep(self._lifetime + 5)
        self._written += len(data)
        return self._file.write(data)

    def close(self):
        if self._mode == "hold":
            release = os.path.join(os.path.dirname(self._file.name), "RELEASE")
            while not os.path.exists(release):
                time.sleep(0.01)
        return self._file.close()

    def __getattr__(self, name):
        return getattr(self._file, name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="pavelor")
    parser.add_argument("--mode", default="normal",
                        choices=["normal", "read-only", "no-space", "exit", "stall", "hold"])
    parser.add_argument("--lifetime", type=float, default=60.0)
    args = parser.parse_args()
    password = os.environ.get("PAVELOR_FTP_PASSWORD")
    if not password:
        sys.exit("ftp_server: PAVELOR_FTP_PASSWORD is not set")

    ender = threading.Timer(args.lifetime, lambda: os._exit(0))
    ender.daemon = True
    ender.start()

    mode = args.mode

    class FileSystem(AbstractedFS):
        def open(self, filename, open_mode):
            file = super().open(filename, open_mode)
            if "w" in open_mode and mode in ("no-space", "exit", "stall", "hold"):
                return LimitedFile(file, mode, args.lifetime)
            return file

    class DataHandler(DTPHandler):
        def __init__(self, sock, cmd_channel):
            if mode == "stall":
                # A small receive buffer, so that the client soon feels the stall.
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16 * 1024)
            super().__init__(sock, cmd_channel)

    authorizer = DummyAuthorizer()
    permissions = "elr" if mode == "read-only" else "elradfmw"
    authorizer.add_user(args.user, password, args.root, perm=permissions)

    def event(text):
        print(text, flush=True)

    class Handler(FTPHandler):
        def on_connect(self):
            event("CONNECT")

        def on_login(self, username):
            event("LOGIN " + username)

        def on_file_received(self, file):
            event("STORED " + os.path.basename(file))

        def ftp_QUIT(self, line):
            event("QUIT")
            return super().ftp_QUIT(line)

    Handler.authorizer = authorizer
    Handler.abstracted_fs = FileSystem
    Handler.dtp_handler = DataHandler
    Handler.auth_failed_timeout = 0
    Handler.banner = "test server ready"

    logging.basicConfig(level=logging.WARNING)
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
