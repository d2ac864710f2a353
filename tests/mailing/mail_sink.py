#!/usr/bin/env python3
"""Mail for the mailing tests.

serve DIR [auth] [tls CERT KEY]: an SMTP server on 127.0.0.1 (aiosmtpd) that stores each
message it accepts as DIR/N.eml with its envelope in DIR/N.json, prints its port on the first
line and stops when its standard input closes. With "auth" it offers AUTH and records each
sign-on it is given as a line "login password" in DIR/auth.log; without "tls" it offers AUTH
over the plain connection. With "tls" it offers STARTTLS with that certificate and requires it;
with "smtps" instead it speaks TLS from the first byte.

summarise FILE: prints one JSON object for a stored message: its header lines (name, raw value),
the decoded subject, the text part and each attachment's file name and bytes (base64).
"""
import base64
import json
import os
import socket
import sys
import threading


def serve(folder, auth, tls, implicit):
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

    # Over implicit TLS aiosmtpd does not count the connection as TLS: the whole connection is.
    options = {"authenticator": record, "auth_require_tls": bool(tls) and not implicit} if auth else {}
    if tls:
        import ssl
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(tls[0], tls[1])
        if implicit:
            options.update({"ssl_context": context})
        else:
            options.update({"tls_context": context, "require_starttls": True})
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
        flags = sys.argv[3:]
        mode = "tls" if "tls" in flags else "smtps" if "smtps" in flags else None
        tls = flags[flags.index(mode) + 1:flags.index(mode) + 3] if mode else None
        serve(sys.argv[2], "auth" in flags, tls, mode == "smtps")
    else:
        summarise(sys.argv[2])
