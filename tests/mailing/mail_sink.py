#!/usr/bin/env python3
"""Mail for the mailing tests.

serve DIR [auth]: an SMTP server on 127.0.0.1 (aiosmtpd) that stores each message it accepts as
DIR/N.eml with its envelope in DIR/N.json, prints its port on the first line and stops when its
standard input closes. With "auth" it offers AUTH (over the plain connection: it offers no TLS)
and records each sign-on it is given as a line "login password" in DIR/auth.log.

summarise FILE: prints one JSON object for a stored message: its header lines (name, raw value),
the decoded subject, the text part and each attachment's file name and bytes (base64).
"""
import base64
import json
import os
import socket
import sys
import threading


def serve(folder, auth):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult

    lock = threading.Lock()

    class Sink:
        async def handle_DATA(self, server, session, envelope):
            with lock:
                n = len([f for f in os.listdir(folder) if f.endswith(".eml")])
                with open(os.path.join(folder, "%d.json" % n), "w") as f:
                    json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos}, f)
                with open(os.path.join(folder, "%d.eml" % n), "wb") as f:
                    f.write(envelope.original_content)
            return "250 OK"

    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    def record(server, session, envelope, mechanism, data):
        with lock, open(os.path.join(folder, "auth.log"), "a") as f:
            f.write("%s %s\n" % (data.login.decode(), data.password.decode()))
        return AuthResult(success=True)

    options = {"authenticator": record, "auth_require_tls": False} if auth else {}
    controller = Controller(Sink(), hostname="127.0.0.1", port=port, **options)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


def summarise(path):
    from email import policy
    from email.parser import BytesParser

    with open(path, "rb") as f:
        raw = f.read()
    head = raw.split(b"\r\n\r\n", 1)[0].split(b"\n\n", 1)[0]
    lines = []
    for line in head.replace(b"\r\n", b"\n").split(b"\n"):
        if line[:1] in (b" ", b"\t") and lines:
            lines[-1][1] += " " + line.decode("ascii", "replace").strip()
        elif b":" in line:
            name, value = line.split(b":", 1)
            lines.append([name.decode("ascii", "replace"), value.decode("ascii", "replace").strip()])
    msg = BytesParser(policy=policy.default).parsebytes(raw)
    text = ""
    attachments = []
    for part in msg.walk():
        if part.is_multipart():
            continue
        if part.get_filename():
            attachments.append({"filename": part.get_filename(),
                                "bytes": base64.b64encode(part.get_payload(decode=True)).decode()})
        elif part.get_content_type() == "text/plain" and not text:
            text = part.get_content()
    print(json.dumps({"headers": lines, "subject": str(msg["subject"] or ""), "text": text,
                      "attachments": attachments}))


if __name__ == "__main__":
    if sys.argv[1] == "serve":
        serve(sys.argv[2], len(sys.argv) > 3 and sys.argv[3] == "auth")
    else:
        summarise(sys.argv[2])
