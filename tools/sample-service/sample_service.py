#!/usr/bin/env python3
"""Sample data service for development and tests.

Answers, on a loopback address, every request the program makes of the data
service, the data feed and the price-quote service, for the fictional
companies of sample-data.json:

  /ZAVOquarrin/verify/ZAVOqninitialstatus.asp      status file (qninfo.ini)
  /datafeed/download.aspx?username=&password=&ticker=   company record
  /d/quotes.csv?s=TICKER&f=sl1d1t1c1ohgv&e=.csv     price-quote line
  /updates/ZAVO/companydb/company.ini               finder update announcement
  /updates/ZAVO/companydb/company.zip               finder update archive (company.log)
  /                                                 a small page (connection test)

Requests that name an absolute URL (as sent to a proxy) are answered the same
way, so the service also stands in for a proxy. With --proxy-login USER:PASSWORD
it is a proxy that asks for that login (407) before it answers them.

Faults, for the next COUNT requests (0: until changed), through the control
endpoint /_control?mode=MODE&count=COUNT&delay=SECONDS&status=CODE[&path=END]
[&size=MB] or the command line (--mode, --delay, --status, --size); with a
path, only requests whose path ends with END (any letter case) meet the fault
and count:

  normal    answer
  slow      headers after DELAY seconds, then the body in eight pieces DELAY apart
  stall     headers and half the body, then nothing until the client goes away
  cut       headers and half the body, then the connection is closed
  drip      headers with the body's real Content-Length, then the body one
            byte every DELAY seconds (a 3 KB record at 1 s lasts an hour)
  huge      the answer without a Content-Length, followed by SIZE MB (default
            200) of number lines at full speed, ended by closing
  silent    read the request and never answer
  error     answer with status CODE (default 500) and an error page
  empty     answer 200 without a body
  garbage   answer 200 with binary junk
  close     close the connection without an answer
  to-close  the body without a Content-Length, ended by closing the connection
  to-close-cut  the same, half of the body, then the connection is closed
  chunked   the body in four chunks
  chunked-cut  the body in chunks, the connection closed inside the chunk
            that holds the middle of the body
  gzip      the body gzip-encoded with its Content-Length, whatever the
            request's Accept-Encoding
  gzip-cut  the same, 70 % of it, then the connection is closed
  deflate   the body deflate-encoded without a Content-Length, whole, ended by
            closing the connection, whatever the request's Accept-Encoding
  deflate-cut  the body deflate-encoded without a Content-Length, 70 % of it,
            then the connection is closed

A sample company's "quote" may carry a "symbol": the quote line then names it
in place of the company's ticker (a service answering for another company).

/_control/requests gives, as JSON, every request received (control requests
aside): method, target and headers. /_control/clear forgets them.

The service prints "READY <port>" once it listens and ends by itself when its
parent process goes away. --dump TICKER prints a company record and exits.
"""

import argparse
import base64
import gzip
import http.server
import io
import json
import os
import random
import socketserver
import sys
import threading
import time
import urllib.parse
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PARENT = os.getppid()
RECORD_LINES = 256
HUGE_MB = 200
MODES = ("normal", "slow", "stall", "cut", "drip", "huge", "silent", "error", "empty", "garbage", "close", "to-close",
         "to-close-cut", "chunked", "chunked-cut", "gzip", "gzip-cut", "deflate", "deflate-cut")
FINDER_SEPARATOR = b"\x80"


def number_text(value):
    if value is None:
        return ""
    if isinstance(value, int) or float(value).is_integer():
        return str(int(value))
    return ("%.4f" % value).rstrip("0").rstrip(".")


def company_record(c):
    """The line-numbered company record, lines joined by CR LF."""
    lines = [""] * RECORD_LINES
    a = c["annual"]

    def series(base, values, conv=number_text):
        for i, v in enumerate(values):
            lines[base + i] = conv(v)

    series(0, a["high"])
    series(10, a["low"])
    series(20, a["sales"])
    series(30, a["taxRate"])
    series(50, a["netProfit"])
    series(60, a["bookValue"])
    series(70, a["eps"])
    series(80, a["dividends"])
    lines[92] = number_text(c["currentDividend"])
    lines[93] = str(c["latestFiscalYear"])
    lines[95] = number_text(c["weekHigh52"])
    lines[96] = number_text(c["weekLow52"])
    lines[97] = number_text(c["commonIssued"])
    lines[101] = number_text(c["totalDebt"])
    series(174, a["shares"], lambda v: "" if v is None else str(int(round(v))))
    series(201, c["quarterly"]["sales"])
    series(209, c["quarterly"]["eps"])
    lines[225] = number_text(c["insidersPercent"])
    # The record holds institutional holdings in thousands of shares, beside
    # the common shares in millions: a percent of 72.4 of 45.8 M shares is
    # 33159.2.
    held, common = c["institutionalPercent"], c["commonIssued"]
    lines[226] = number_text(None if held is None or common is None else round(held * common * 10, 1))
    lines[227] = number_text(c["fullyDilutedShares"])
    lines[228] = number_text(c["analystGrowth"])
    lines[231] = str(c["fiscalYearEndMonth"])
    lines[235] = c["name"]
    lines[236] = c["ticker"]
    lines[237] = c["exchange"]
    lines[239] = c["dataDate"]
    lines[240] = c["reference"]
    lines[243] = c["industry"]
    lines[245] = number_text(c["preferredStock"])
    month, day, year = c["latestQuarterEnd"].split("/")
    lines[254] = c["latestQuarterEnd"]
    lines[255] = month + day + year
    return "\r\n".join(lines) + "\r\n"


def quote_line(c):
    q = c["quote"]
    return '"%s",%s,"%s","%s",%+.2f,%s,%s,%s,%d\r\n' % (
        q.get("symbol", c["ticker"].replace(".", "")), number_text(q["last"]), q["date"], q["time"], q["change"],
        number_text(q["open"]), number_text(q["high"]), number_text(q["low"]), q["volume"])


def status_file(s):
    if "raw" in s:  # a test's own status text, sent as it is
        return s["raw"]
    return "[Data]\r\nBond_Rate=%s\r\n\r\n[Version]\r\nexe=%s\r\ndata_date=%s\r\n" % (
        s["Bond_Rate"], s["exe"], s["data_date"])


def finder_log(finder):
    out = bytearray()
    for section in finder["sections"]:
        out += b"V" + section["version"].encode("cp1252") + b"\r\n"
        if section["delete"]:
            out += b"D" + ",".join("'%s'" % t for t in section["delete"]).encode("cp1252") + b"\r\n"
        for e in section["add"]:
            fields = [e["ticker"], e["name"], e["exchange"], e["industry"]]
            out += b"A" + FINDER_SEPARATOR.join(f.encode("cp1252") for f in fields) + b"\r\n"
    return bytes(out)


def finder_zip(finder):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("company.log", finder_log(finder))
    return buf.getvalue()


class Faults:
    def __init__(self, mode, delay, status, size):
        self.lock = threading.Lock()
        self.mode, self.delay, self.status, self.count, self.path = mode, delay, status, 0, ""
        self.size = size
        self.requests = []

    def set(self, mode, count, delay, status, path="", size=HUGE_MB):
        with self.lock:
            self.mode, self.count, self.delay, self.status, self.path = mode, count, delay, status, path.lower()
            self.size = size

    def take(self, path):
        with self.lock:
            if self.path and not path.lower().endswith(self.path):
                return ("normal", self.delay, self.status, self.size)
            current = (self.mode, self.delay, self.status, self.size)
            if self.count > 0:
                self.count -= 1
                if self.count == 0:
                    self.mode = "normal"
            return current


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body leave in separate writes: without this each answer on a
    # kept-alive connection waits out the client's delayed acknowledgement.
    disable_nagle_algorithm = True
    server_version = "SampleService/1.0"

    def log_message(self, fmt, *args):
        pass  # request lines carry the feed's password

    def do_GET(self):
        target = self.path
        parts = urllib.parse.urlsplit(target)
        path = parts.path or "/"
        query = urllib.parse.parse_qs(parts.query, keep_blank_values=True)
        if path.startswith("/_control"):
            return self.control(path, query)
        with self.server.faults.lock:
            self.server.faults.requests.append(
                {"method": self.command, "target": target, "headers": [[k, v] for k, v in self.headers.items()]})
        if self.server.proxy_login is not None and target.lower().startswith("http://"):
            expected = "Basic " + base64.b64encode(self.server.proxy_login.encode()).decode()
            if self.headers.get("Proxy-Authorization") != expected:
                self.send_response(407)
                self.send_header("Proxy-Authenticate", 'Basic realm="sample proxy"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
        mode, delay, status, size = self.server.faults.take(path)
        if mode == "silent":
            return self.hold()
        if mode == "close":
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if mode == "error":
            return self.send(status or 500, b"<html><body><h1>%d Server Error</h1></body></html>" % (status or 500),
                             "text/html")
        if mode == "empty":
            return self.send(200, b"", "text/plain")
        if mode == "garbage":
            rnd = random.Random(len(target))
            return self.send(200, bytes(rnd.randrange(256) for _ in range(rnd.randrange(1024, 4096))))
        code, body, ctype = self.answer(path, query)
        if mode == "slow":
            return self.send_slowly(code, body, ctype, delay)
        if mode == "stall":
            return self.send_stalled(code, body, ctype)
        if mode == "cut":
            return self.send_cut(code, body, ctype)
        if mode == "drip":
            return self.send_dripping(code, body, ctype, delay)
        if mode == "huge":
            return self.send_huge(code, body, ctype, size)
        if mode in ("to-close", "to-close-cut"):
            return self.send_to_close(code, body if mode == "to-close" else body[:len(body) // 2], ctype)
        if mode in ("chunked", "chunked-cut"):
            return self.send_chunked(code, body, ctype, mode == "chunked-cut")
        if mode in ("gzip", "gzip-cut"):
            return self.send_encoded(code, gzip.compress(body, mtime=0), ctype, "gzip", mode == "gzip-cut", True)
        if mode in ("deflate", "deflate-cut"):
            return self.send_encoded(code, zlib.compress(body), ctype, "deflate", mode == "deflate-cut", False)
        self.send(code, body, ctype)

    def answer(self, path, query):
        data = self.server.data
        lower = path.lower()
        if lower == "/":
            return 200, b"<html><body>Sample data service</body></html>", "text/html"
        if lower == "/zavoquarrin/verify/zavoqninitialstatus.asp":
            return 200, status_file(data["status"]).encode(), "text/plain"
        if lower == "/datafeed/download.aspx":
            user = query.get("username", [""])[0]
            password = query.get("password", [""])[0]
            if self.server.feed_user is not None and (user, password) != (self.server.feed_user,
                                                                           self.server.feed_password):
                return 403, b"ACCESS DENIED", "text/plain"
            ticker = query.get("ticker", [""])[0]
            c = self.find(ticker, lambda t: t)
            if c is None:
                return 200, ("Ticker %s was not found" % ticker).encode("cp1252", "replace"), "text/plain"
            return 200, company_record(c).encode("cp1252"), "text/plain"
        if lower == "/d/quotes.csv":
            symbol = query.get("s", [""])[0]
            c = self.find(symbol, lambda t: t.replace(".", ""))
            if c is None:
                line = '"%s",0.00,"N/A","N/A",N/A,N/A,N/A,N/A,N/A\r\n' % symbol.upper()
                return 200, line.encode("cp1252", "replace"), "text/csv"
            return 200, quote_line(c).encode(), "text/csv"
        if lower == "/updates/zavo/companydb/company.ini":
            finder = data["finder"]
            if "ini" in finder:  # a test's own announcement, sent as it is
                return 200, finder["ini"].encode(), "text/plain"
            text = "[CompanyDB]\r\nVersion=%s\r\n" % finder["version"]
            return 200, text.encode(), "text/plain"
        if lower == "/updates/zavo/companydb/company.zip":
            return 200, finder_zip(data["finder"]), "application/zip"
        return 404, b"<html><body><h1>404 Not Found</h1></body></html>", "text/html"

    def find(self, ticker, key):
        for c in self.server.data["companies"]:
            if key(c["ticker"]).upper() == ticker.upper():
                return c
        return None

    def control(self, path, query):
        faults = self.server.faults
        if path == "/_control/requests":
            with faults.lock:
                body = json.dumps(faults.requests).encode()
            return self.send(200, body, "application/json")
        if path == "/_control/clear":
            with faults.lock:
                faults.requests = []
            return self.send(200, b"OK")
        mode = query.get("mode", ["normal"])[0]
        if mode not in MODES:
            return self.send(400, b"unknown mode")
        faults.set(mode, int(query.get("count", ["0"])[0]), float(query.get("delay", ["0"])[0]),
                   int(query.get("status", ["0"])[0]), query.get("path", [""])[0],
                   float(query.get("size", [str(HUGE_MB)])[0]))
        self.send(200, b"OK")

    def headers_for(self, code, length, ctype):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(length))
        self.end_headers()

    def send(self, code, body, ctype="application/octet-stream"):
        self.headers_for(code, len(body), ctype)
        self.wfile.write(body)

    def send_slowly(self, code, body, ctype, delay):
        time.sleep(delay)
        self.headers_for(code, len(body), ctype)
        self.wfile.flush()
        step = max(1, (len(body) + 7) // 8)
        for at in range(0, len(body), step):
            time.sleep(delay)
            self.wfile.write(body[at:at + step])
            self.wfile.flush()

    def send_stalled(self, code, body, ctype):
        self.headers_for(code, len(body), ctype)
        self.wfile.write(body[:len(body) // 2])
        self.wfile.flush()
        self.hold()

    def send_cut(self, code, body, ctype):
        self.headers_for(code, len(body), ctype)
        self.wfile.write(body[:len(body) // 2])
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(2)

    def send_dripping(self, code, body, ctype, delay):
        self.headers_for(code, len(body), ctype)
        self.wfile.flush()
        try:
            for at in range(len(body)):
                time.sleep(delay)
                self.wfile.write(body[at:at + 1])
                self.wfile.flush()
        except OSError:
            self.close_connection = True  # the client went away

    def send_huge(self, code, body, ctype, size):
        self.close_connection = True
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Connection", "close")
        self.end_headers()
        block = b"".join(b"%d\r\n" % n for n in range(10000))
        left = int(size * 1024 * 1024)
        try:
            self.wfile.write(body)
            while left > 0:
                self.wfile.write(block[:left])
                left -= len(block)
            self.wfile.flush()
        except OSError:
            pass  # the client stopped reading

    def close_now(self):
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(2)

    def send_to_close(self, code, body, ctype):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_now()

    def send_chunked(self, code, body, ctype, cut):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        step = max(1, (len(body) + 3) // 4)
        middle = len(body) // 2
        for at in range(0, len(body), step):
            piece = body[at:at + step]
            if cut and at + len(piece) > middle:
                self.wfile.write(b"%x\r\n" % len(piece) + piece[:middle - at])
                return self.close_now()
            self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
        self.wfile.write(b"0\r\n\r\n")

    def send_encoded(self, code, encoded, ctype, encoding, cut, with_length):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Encoding", encoding)
        if with_length:
            self.send_header("Content-Length", str(len(encoded)))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        if not cut:
            self.wfile.write(encoded)
            if not with_length:
                self.close_now()
            return
        self.wfile.write(encoded[:len(encoded) * 7 // 10])
        self.close_now()

    def hold(self):
        self.close_connection = True
        try:
            while self.connection.recv(4096):
                pass
        except OSError:
            pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def watch_parent():
    while os.getppid() == PARENT:
        time.sleep(0.2)
    os._exit(0)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    p.add_argument("--port", type=int, default=0, help="port (default 0: a free one)")
    p.add_argument("--data", default=os.path.join(HERE, "sample-data.json"), help="sample companies file")
    p.add_argument("--feed-user", help="the data feed's user name to require")
    p.add_argument("--feed-password", help="the data feed's password to require")
    p.add_argument("--proxy-login", metavar="USER:PASSWORD", help="the login to ask of requests made to a proxy")
    p.add_argument("--mode", default="normal", help="fault mode for every request (see above)")
    p.add_argument("--delay", type=float, default=1.0, help="seconds between pieces in slow and drip mode")
    p.add_argument("--status", type=int, default=500, help="status code in error mode")
    p.add_argument("--size", type=float, default=HUGE_MB, help="megabytes after the answer in huge mode")
    p.add_argument("--dump", metavar="TICKER", help="print the company record of TICKER and exit")
    args = p.parse_args()

    with open(args.data, encoding="utf-8") as f:
        data = json.load(f)
    if args.dump:
        for c in data["companies"]:
            if c["ticker"].upper() == args.dump.upper():
                sys.stdout.buffer.write(company_record(c).encode("cp1252"))
                return 0
        print("no sample company %s" % args.dump, file=sys.stderr)
        return 1
    if args.host not in ("127.0.0.1", "localhost", "::1"):
        print("the sample service listens on loopback addresses only", file=sys.stderr)
        return 2

    server = Server((args.host, args.port), Handler)
    server.data = data
    server.faults = Faults(args.mode, args.delay, args.status, args.size)
    server.proxy_login = args.proxy_login
    server.feed_user = args.feed_user
    server.feed_password = args.feed_password if args.feed_user is not None else None
    threading.Thread(target=watch_parent, daemon=True).start()
    print("READY %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
