#!/usr/bin/env python3
"""A mail server on loopback for the tests.

  real                 aiosmtpd, accepts every mail
  scripted [options]   a small scripted server:
     --auth USER:PASS  offers AUTH PLAIN/LOGIN and answers 535 to other credentials
     --reject-rcpt     answers 550 to every recipient
     --silent          accepts the connection and never answers
     --silent-after-data  takes the message, then never answers again
     --silent-at-quit  takes the message, then never answers QUIT, and waits for the client to hang up
Every mail received is written to OUTDIR as N.json (envelope) and N.eml (the data as sent);
every QUIT received adds a line to OUTDIR/quit.log, and every time the server falls silent (at the
connection or after the message), a line to OUTDIR/silent.log; a client that hangs up on a QUIT
left unanswered, a line to OUTDIR/hangup.log.
Prints "PORT <n>" once it listens.
"""
import base64, json, os, socket, socketserver, sys, threading, time

outdir = sys.argv[1]
mode = sys.argv[2]
opts = sys.argv[3:]
count = [0]
lock = threading.Lock()


def save(mail_from, rcpts, data, auth=None):
    with lock:
        count[0] += 1
        n = count[0]
    with open(os.path.join(outdir, "%d.eml" % n), "wb") as f:
        f.write(data)
    with open(os.path.join(outdir, "%d.json" % n), "w") as f:
        json.dump({"from": mail_from, "rcpt": rcpts, "auth": auth}, f)


def note_silence():
    with lock:
        with open(os.path.join(outdir, "silent.log"), "a") as f:
            f.write("SILENT\n")


def note_quit():
    with lock:
        with open(os.path.join(outdir, "quit.log"), "a") as f:
            f.write("QUIT\n")


def note_hangup():
    with lock:
        with open(os.path.join(outdir, "hangup.log"), "a") as f:
            f.write("HANGUP\n")


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    p = s.getsockname()[1]
    s.close()
    return p


if mode == "real":
    from aiosmtpd.controller import Controller

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            save(envelope.mail_from, envelope.rcpt_tos, envelope.original_content or envelope.content)
            return "250 OK"

        async def handle_QUIT(self, server, session, envelope):
            note_quit()
            return "221 Bye"

    port = free_port()
    c = Controller(Handler(), hostname="127.0.0.1", port=port, decode_data=False)
    c.start()
    print("PORT %d" % port, flush=True)
    try:
        while True:
            time.sleep(3600)
    finally:
        c.stop()

auth = None
for i, o in enumerate(opts):
    if o == "--auth":
        auth = opts[i + 1]
reject_rcpt = "--reject-rcpt" in opts
silent = "--silent" in opts
silent_after_data = "--silent-after-data" in opts
silent_at_quit = "--silent-at-quit" in opts


class Session(socketserver.StreamRequestHandler):
    def send(self, line):
        self.wfile.write((line + "\r\n").encode())
        self.wfile.flush()

    def handle(self):
        if silent:
            note_silence()
            time.sleep(30)
            return
        self.send("220 scripted ESMTP")
        mail_from, rcpts, logged_in = None, [], auth is None
        who = None
        while True:
            raw = self.rfile.readline()
            if not raw:
                return
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            cmd = line.split(" ", 1)[0].upper()
            arg = line[len(cmd):].strip()
            if cmd in ("EHLO", "HELO"):
                if auth:
                    self.wfile.write(b"250-scripted\r\n250-AUTH PLAIN LOGIN\r\n250 SIZE 10000000\r\n")
                else:
                    self.wfile.write(b"250-scripted\r\n250 SIZE 10000000\r\n")
                self.wfile.flush()
            elif cmd == "AUTH":
                parts = arg.split()
                if parts[0].upper() == "PLAIN":
                    if len(parts) > 1:
                        token = parts[1]
                    else:
                        self.send("334 ")
                        token = self.rfile.readline().decode().strip()
                    fields = base64.b64decode(token).split(b"\0")
                    user, pw = fields[1].decode(), fields[2].decode()
                else:
                    if len(parts) > 1:
                        user = base64.b64decode(parts[1]).decode()
                    else:
                        self.send("334 VXNlcm5hbWU6")
                        user = base64.b64decode(self.rfile.readline().strip()).decode()
                    self.send("334 UGFzc3dvcmQ6")
                    pw = base64.b64decode(self.rfile.readline().strip()).decode()
                if "%s:%s" % (user, pw) == auth:
                    logged_in, who = True, user
                    self.send("235 2.7.0 Authentication successful")
                else:
                    self.send("535 5.7.8 Authentication credentials invalid")
            elif cmd == "MAIL":
                if not logged_in:
                    self.send("530 5.7.0 Authentication required")
                    continue
                mail_from = arg.split(":", 1)[1].strip().split(" ")[0].strip("<>")
                rcpts = []
                self.send("250 OK")
            elif cmd == "RCPT":
                if reject_rcpt:
                    self.send("550 5.1.1 No such user here")
                else:
                    rcpts.append(arg.split(":", 1)[1].strip().strip("<>"))
                    self.send("250 OK")
            elif cmd == "DATA":
                if not rcpts:
                    self.send("554 5.5.1 No valid recipients")
                    continue
                self.send("354 End data with <CR><LF>.<CR><LF>")
                data = b""
                while True:
                    l = self.rfile.readline()
                    if l in (b".\r\n", b".\n", b""):
                        break
                    if l.startswith(b".."):
                        l = l[1:]
                    data += l
                if silent_after_data:
                    note_silence()
                    time.sleep(300)
                    return
                save(mail_from, rcpts, data, who)
                self.send("250 OK queued")
            elif cmd == "RSET":
                mail_from, rcpts = None, []
                self.send("250 OK")
            elif cmd == "NOOP":
                self.send("250 OK")
            elif cmd == "QUIT":
                note_quit()
                if silent_at_quit:
                    # Until the client closes its end: reading ends there.
                    while self.rfile.read(4096):
                        pass
                    note_hangup()
                    return
                self.send("221 Bye")
                return
            else:
                self.send("502 5.5.2 Command not recognised")


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


server = Server(("127.0.0.1", 0), Session)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
