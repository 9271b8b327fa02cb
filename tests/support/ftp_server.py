#!/usr/bin/python3
"""A local FTP server for the upload tests.

Listens on 127.0.0.1 on a free port and prints "PORT <n>" once it accepts connections. One
user, whose password comes from the environment variable PAVELOR_FTP_PASSWORD, owns the root
folder. Modes:
  normal     uploads are stored
  read-only  the user may list and read but not store
  no-rename  the user may store and delete but not rename
  store-only the user may list and store, but neither rename nor delete (a drop box)
  no-rename-full
             as no-rename, and every stored file after the first fails with "No space left
             on device" after 64 KB
  no-space   a stored file fails with "No space left on device" after 64 KB
  full       every STOR is refused at once: "550 No space left on device."
  exit       the server process ends after 64 KB of a stored file
  stall      the server stops reading after 64 KB of a stored file
  hold       a stored file is received whole, but the whole server waits before it replies
             to it until a file named RELEASE appears in the root
TLS (--tls, RFC 4217 explicit TLS: AUTH TLS, PBSZ, PROT; never required by the server):
  off         plain FTP only: AUTH is an unknown command
  good        a certificate for 127.0.0.1 signed by the CA written to <work>/ca.pem
  untrusted   a certificate for 127.0.0.1 signed by another CA
  wrong-host  a certificate for another host name signed by the CA of <work>/ca.pem
The server ends itself after --lifetime seconds whatever happens. After the port, it prints
one line per event: "CONNECT" (a control connection), "LOGIN <user>", "STORED <name>" (a file
received completely), "RENAMED <from> <to>", "DELETED <name>" and "QUIT".

It logs every command it receives to <work>/commands.log, one line each: the verb, its argument
for AUTH, PBSZ, PROT, TYPE, STOR, RNFR, RNTO and DELE (never that of USER or PASS), and "@tls"
or "@clear" for the control channel it came on; a data connection adds "DATA @tls" once its
TLS handshake is done, or "DATA @clear".

Needs Debian's python3-pyftpdlib, python3-openssl and python3-cryptography: run with
/usr/bin/python3.
"""
import argparse
import datetime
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
SHOWN_ARGUMENTS = ("AUTH", "PBSZ", "PROT", "TYPE", "STOR", "RNFR", "RNTO", "DELE")


class LimitedFile:
    """A file being stored that misbehaves, as the mode says, past LIMIT bytes."""

    def __init__(self, file, mode, lifetime):
        self._file = file
        self._mode = mode
        self._lifetime = lifetime
        self._written = 0

    def write(self, data):
        if self._written + len(data) > LIMIT:
            if self._mode in ("no-space", "no-rename-full"):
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


def write_certificates(work, tls):
    """Makes a throwaway CA and a server certificate as the TLS setting says; writes the CA the
    client is to trust to <work>/ca.pem and returns the path of the server's certificate and
    key."""
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID
    import ipaddress

    now = datetime.datetime.utcnow()

    def name(text):
        return x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, text)])

    def authority(title):
        key = ec.generate_private_key(ec.SECP256R1())
        cert = (x509.CertificateBuilder().subject_name(name(title)).issuer_name(name(title))
                .public_key(key.public_key()).serial_number(x509.random_serial_number())
                .not_valid_before(now - datetime.timedelta(hours=1))
                .not_valid_after(now + datetime.timedelta(days=1))
                .add_extension(x509.BasicConstraints(ca=True, path_length=0), critical=True)
                .add_extension(x509.KeyUsage(False, False, False, False, False, True, True,
                                             False, False), critical=True)
                .sign(key, hashes.SHA256()))
        return key, cert

    trusted_key, trusted = authority("Pavelor test CA")
    issuer_key, issuer = (authority("Another test CA") if tls == "untrusted"
                          else (trusted_key, trusted))
    if tls == "wrong-host":
        names = [x509.DNSName("elsewhere.invalid")]
    else:
        names = [x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]
    key = ec.generate_private_key(ec.SECP256R1())
    cert = (x509.CertificateBuilder().subject_name(name("order server"))
            .issuer_name(issuer.subject).public_key(key.public_key())
            .serial_number(x509.random_serial_number())
            .not_valid_before(now - datetime.timedelta(hours=1))
            .not_valid_after(now + datetime.timedelta(days=1))
            .add_extension(x509.SubjectAlternativeName(names), critical=False)
            .sign(issuer_key, hashes.SHA256()))
    pem = serialization.Encoding.PEM
    with open(os.path.join(work, "ca.pem"), "wb") as f:
        f.write(trusted.public_bytes(pem))
    server = os.path.join(work, "server.pem")
    with open(server, "wb") as f:
        f.write(cert.public_bytes(pem))
        f.write(key.private_bytes(pem, serialization.PrivateFormat.PKCS8,
                                  serialization.NoEncryption()))
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--user", default="pavelor")
    parser.add_argument("--mode", default="normal",
                        choices=["normal", "read-only", "no-rename", "store-only",
                                 "no-rename-full", "no-space", "full", "exit", "stall", "hold"])
    parser.add_argument("--tls", default="off", choices=["off", "good", "untrusted", "wrong-host"])
    parser.add_argument("--lifetime", type=float, default=60.0)
    args = parser.parse_args()
    password = os.environ.get("PAVELOR_FTP_PASSWORD")
    if not password:
        sys.exit("ftp_server: PAVELOR_FTP_PASSWORD is not set")

    ender = threading.Timer(args.lifetime, lambda: os._exit(0))
    ender.daemon = True
    ender.start()

    mode = args.mode
    if args.tls == "off":
        base_handler, base_data = FTPHandler, DTPHandler
    else:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
        base_handler, base_data = TLS_FTPHandler, TLS_DTPHandler
        base_handler.certfile = write_certificates(args.work, args.tls)

    log = open(os.path.join(args.work, "commands.log"), "a", buffering=1)

    stores = [0]  # files opened for storing so far, in every session

    class FileSystem(AbstractedFS):
        def open(self, filename, open_mode):
            file = super().open(filename, open_mode)
            if "w" not in open_mode:
                return file
            stores[0] += 1
            if mode in ("no-space", "exit", "stall", "hold") or (
                    mode == "no-rename-full" and stores[0] > 1):
                return LimitedFile(file, mode, args.lifetime)
            return file

    class DataHandler(base_data):
        def __init__(self, sock, cmd_channel):
            if mode == "stall":
                # A small receive buffer, so that the client soon feels the stall.
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16 * 1024)
            super().__init__(sock, cmd_channel)
            if not getattr(cmd_channel, "_prot", False):
                log.write("DATA @clear\n")

        def handle_ssl_established(self):
            log.write("DATA @tls\n")

        def readable(self):
            # A client may start the TLS handshake of a passive data connection as soon as it
            # is connected, before its transfer command; pyftpdlib would take the early read
            # for a client that went away and close the connection. Servers in use wait.
            if getattr(self, "_ssl_requested", False) and not self._initialized:
                return self._ssl_accepting or self._ssl_want_read
            return super().readable()

    authorizer = DummyAuthorizer()
    permissions = {"read-only": "elr", "no-rename": "elradmw", "store-only": "elw",
                   "no-rename-full": "elradmw"}.get(mode, "elradfmw")
    authorizer.add_user(args.user, password, args.root, perm=permissions)

    def event(text):
        print(text, flush=True)

    class Handler(base_handler):
        def on_connect(self):
            event("CONNECT")

        def on_login(self, username):
            event("LOGIN " + username)

        def on_file_received(self, file):
            event("STORED " + os.path.basename(file))

        def pre_process_command(self, line, cmd, arg):
            channel = "@tls" if getattr(self, "_ssl_established", False) else "@clear"
            shown = " " + arg if cmd in SHOWN_ARGUMENTS and arg else ""
            log.write("%s%s %s\n" % (cmd, shown, channel))
            return super().pre_process_command(line, cmd, arg)

        def ftp_STOR(self, file, mode="w"):
            if args.mode == "full":
                self.respond("550 No space left on device.")
                return None
            return super().ftp_STOR(file, mode)

        def ftp_RNTO(self, path):
            renamed = super().ftp_RNTO(path)
            if renamed:
                event("RENAMED %s %s" % tuple(os.path.basename(p) for p in renamed))
            return renamed

        def ftp_DELE(self, path):
            deleted = super().ftp_DELE(path)
            if deleted:
                event("DELETED " + os.path.basename(deleted))
            return deleted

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
