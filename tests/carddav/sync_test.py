#!/usr/bin/env python3
"""--sync against real address-book servers (Radicale and Xandikos) started on 127.0.0.1 in a
scratch folder, each with a storage folder of its own, and stopped at the end.

Usage: sync_test.py RECORDIA_BINARY [unittest arguments]
"""

import http.client
import http.server
import os
import shutil
import signal
import socket
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

import vobject

BINARY = None
RECORD = 300
FIELD = 50


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, process, log):
    for _ in range(200):
        if process.poll() is not None:
            raise RuntimeError("the server ended at once:\n" + open(log).read())
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("the server did not start:\n" + open(log).read())


class Server:
    """One server of the tests: its process, its address book and plain HTTP access to it."""

    def __init__(self, kind, folder):
        self.kind = kind
        self.port = free_port()
        self.folder = folder
        self.log = os.path.join(folder, kind + ".log")
        self.user, self.password = "ann", "s3cret-word"
        if kind == "radicale":
            users = os.path.join(folder, "users")
            with open(users, "w") as f:
                f.write(f"{self.user}:{self.password}\n")
            config = os.path.join(folder, "radicale.conf")
            with open(config, "w") as f:
                f.write(f"[server]\nhosts = 127.0.0.1:{self.port}\n"
                        f"[auth]\ntype = htpasswd\nhtpasswd_filename = {users}\n"
                        "htpasswd_encryption = plain\n"
                        f"[storage]\nfilesystem_folder = {folder}/store\n"
                        "[rights]\ntype = owner_only\n[logging]\nlevel = warning\n")
            command = ["radicale", "--config", config]
            self.book_path = f"/{self.user}/contacts/"
        else:
            command = ["xandikos", "--defaults", "-d", os.path.join(folder, "store"),
                       "-l", "127.0.0.1", "-p", str(self.port)]
            self.book_path = "/user/contacts/addressbook/"
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                                            start_new_session=True)
        wait_for_port(self.port, self.process, self.log)
        if kind == "radicale":
            body = ('<?xml version="1.0"?><D:mkcol xmlns:D="DAV:" '
                    'xmlns:C="urn:ietf:params:xml:ns:carddav"><D:set><D:prop><D:resourcetype>'
                    '<D:collection/><C:addressbook/></D:resourcetype>'
                    '<D:displayname>Contacts</D:displayname></D:prop></D:set></D:mkcol>')
            status, _, _ = self.request("MKCOL", self.book_path, body)
            assert status == 201, status

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=10)

    def request(self, method, path, body=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        all_headers = dict(headers or {})
        if self.kind == "radicale":
            import base64
            token = base64.b64encode(f"{self.user}:{self.password}".encode()).decode()
            all_headers["Authorization"] = "Basic " + token
        connection.request(method, path, body=body, headers=all_headers)
        reply = connection.getresponse()
        data = reply.read()
        connection.close()
        return reply.status, dict((k.lower(), v) for k, v in reply.getheaders()), data

    def put(self, name, card):
        status, _, _ = self.request("PUT", self.book_path + name, card.encode(),
                                    {"Content-Type": "text/vcard"})
        assert status in (200, 201, 204), status

    def delete(self, name):
        status, _, _ = self.request("DELETE", self.book_path + name)
        assert status in (200, 204), status

    def cards(self):
        """The book's cards, by file name, read with vobject."""
        body = ('<?xml version="1.0"?><D:propfind xmlns:D="DAV:"><D:prop><D:getetag/>'
                '</D:prop></D:propfind>')
        status, _, data = self.request("PROPFIND", self.book_path, body,
                                       {"Depth": "1", "Content-Type": "application/xml"})
        assert status == 207, status
        import xml.etree.ElementTree as ET
        cards = {}
        for response in ET.fromstring(data).findall("{DAV:}response"):
            href = urllib.parse.unquote(response.find("{DAV:}href").text)
            if href.rstrip("/") == self.book_path.rstrip("/"):
                continue
            status, _, text = self.request("GET", href)
            assert status == 200, (href, status)
            cards[href.rsplit("/", 1)[1]] = vobject.readOne(text.decode())
        return cards


def card(uid, fn, family, given, street="", city="", region="", code="", country="",
         org="", extra=""):
    lines = ["BEGIN:VCARD", "VERSION:3.0", "UID:" + uid, "FN:" + fn,
             f"N:{family};{given};;;"]
    if org:
        lines.append("ORG:" + org)
    if street or city:
        lines.append(f"ADR;TYPE=home:;;{street};{city};{region};{code};{country}")
    if extra:
        lines.extend(extra.split("\n"))
    lines.append("END:VCARD")
    return "\r\n".join(lines) + "\r\n"


# A contact with properties the records do not hold: all of them must outlive a change.
RICH_EXTRA = ("EMAIL;TYPE=work:ann@example.org\nTEL;TYPE=cell:+1 555 0100\n"
              "NOTE:met at the fair\nX-PET:cat\nTITLE:Engineer\n"
              "ADR;TYPE=postal:;;9 Works Rd;Boulder;CO;80301;\n"
              "PHOTO;ENCODING=b;TYPE=PNG:iVBORw0KGgoAAAANSUhEUg==")


class Proxy:
    """A proxy between the program and the server that can cut the program off: kill it at the
    nth request (before or after handing the request on), stop answering, or change a contact on
    the server just before the program's conditional PUT reaches it."""

    def __init__(self, server):
        self.server = server
        self.count = 0
        self.kill_at = None
        self.kill_after_forwarding = False
        self.stall = False
        self.refuse_reports = False  # a server without the sync and multiget reports
        self.digest = None           # (user, password): the proxy asks for Digest itself
        self.methods = []
        self.before_put = None
        self.victim = None
        proxy = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def handle_any(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length) if length else None
                if proxy.digest is not None and not proxy.digest_accepts(self):
                    self.send_response(401)
                    self.send_header("WWW-Authenticate",
                                     'Digest realm="tests", nonce="n0nce42", qop="auth", '
                                     'algorithm=MD5')
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                proxy.count += 1
                proxy.methods.append(self.command)
                if proxy.refuse_reports and self.command == "REPORT":
                    self.send_response(501)
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                if proxy.stall:
                    time.sleep(30)
                    return
                cut = proxy.kill_at == proxy.count
                if cut and not proxy.kill_after_forwarding:
                    proxy.kill()
                    return
                if (self.command == "PUT" and "If-Match" in self.headers and
                        proxy.before_put is not None):
                    action, proxy.before_put = proxy.before_put, None
                    action()
                headers = {k: v for k, v in self.headers.items()
                           if k.lower() not in ("host", "content-length", "connection",
                                                "authorization")}
                if proxy.server.kind == "radicale":
                    import base64
                    token = base64.b64encode(
                        f"{proxy.server.user}:{proxy.server.password}".encode()).decode()
                    headers["Authorization"] = "Basic " + token
                connection = http.client.HTTPConnection("127.0.0.1", proxy.server.port, timeout=20)
                connection.request(self.command, self.path, body=body, headers=headers)
                reply = connection.getresponse()
                data = reply.read()
                connection.close()
                if cut:
                    proxy.kill()
                    return
                self.send_response(reply.status)
                for k, v in reply.getheaders():
                    if k.lower() not in ("content-length", "connection", "transfer-encoding",
                                         "date", "server"):
                        self.send_header(k, v)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_OPTIONS = handle_any

        class ThreadingServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
            daemon_threads = True

        self.httpd = ThreadingServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def digest_accepts(self, request):
        """True when the request carries a right Digest answer to this proxy's challenge."""
        import hashlib
        import re as regex
        given = request.headers.get("Authorization", "")
        if not given.startswith("Digest "):
            return False
        fields = dict(regex.findall(r'(\w+)="?([^",]*)"?', given[7:]))
        user, password = self.digest
        md5 = lambda text: hashlib.md5(text.encode()).hexdigest()
        ha1 = md5(f"{user}:tests:{password}")
        ha2 = md5(f"{request.command}:{fields.get('uri', '')}")
        expected = md5(f"{ha1}:n0nce42:{fields.get('nc', '')}:{fields.get('cnonce', '')}:"
                       f"auth:{ha2}")
        return fields.get("username") == user and fields.get("response") == expected

    def kill(self):
        if self.victim is not None and self.victim.poll() is None:
            self.victim.kill()
            self.victim.wait()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class SyncTests:
    """The cases, run against each server kind (a subclass sets KIND)."""
    KIND = None

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="recordia-sync-")
        self.home = os.path.join(self.scratch, "home")
        self.work = os.path.join(self.scratch, "work")
        os.makedirs(self.home)
        os.makedirs(self.work)
        os.makedirs(os.path.join(self.scratch, "server"))
        self.server = Server(self.KIND, os.path.join(self.scratch, "server"))
        with open(os.path.join(self.home, ".netrc"), "w") as f:
            f.write(f"machine 127.0.0.1 login {self.server.user} password {self.server.password}\n")
        os.chmod(os.path.join(self.home, ".netrc"), 0o600)
        self.proxies = []

    def tearDown(self):
        for proxy in self.proxies:
            proxy.close()
        self.server.stop()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def environment(self, **extra):
        env = {k: v for k, v in os.environ.items() if not k.startswith("RECORDIA_")}
        env.update(HOME=self.home, XDG_STATE_HOME=os.path.join(self.scratch, "state"),
                   LANG="C.UTF-8", RECORDIA_COUNTRY="US")
        env.update(extra)
        return env

    def sync(self, *words, env=None, victim_of=None):
        process = subprocess.Popen([BINARY, "--sync", "LIST", *words], cwd=self.work,
                                   env=env or self.environment(), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if victim_of is not None:
            victim_of.victim = process
        out, err = process.communicate(timeout=120)
        return process.returncode, out + err

    def synced(self, *words, **kwargs):
        rc, text = self.sync(*words, **kwargs)
        self.assertEqual(rc, 0, text)
        return text

    def records(self):
        with open(os.path.join(self.work, "LIST"), "rb") as f:
            data = f.read()
        return [[data[i + k * FIELD:i + (k + 1) * FIELD].decode("cp437").rstrip()
                 for k in range(6)] for i in range(0, len(data) - RECORD + 1, RECORD)]

    def set_field(self, number, field, text):
        path = os.path.join(self.work, "LIST")
        with open(path, "r+b") as f:
            f.seek((number - 1) * RECORD + (field - 1) * FIELD)
            f.write(text.encode("cp437").ljust(FIELD))

    def blank_record(self, number):
        for field in range(1, 7):
            self.set_field(number, field, "")

    def import_cards(self, text):
        path = os.path.join(self.work, "new.vcf")
        with open(path, "w") as f:
            f.write(text)
        result = subprocess.run([BINARY, "--import", "LIST", path], cwd=self.work,
                                env=self.environment(), capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    def names(self):
        return sorted(r[0] for r in self.records() if any(r))

    def server_names(self):
        return sorted(str(c.fn.value) for c in self.server.cards().values())

    def start_with_two(self):
        self.server.put("ann.vcf", card("ann-1", "Ann Lee", "Lee", "Ann", "1 Main St", "Denver",
                                        "CO", "80202", extra=RICH_EXTRA))
        self.server.put("bob.vcf", card("bob-2", "Bob Stone", "Stone", "Bob", "5 Elm St",
                                        "Austin", "TX", "73301", org="Stone Ltd"))
        self.synced(self.server.url)

    # The cases.

    def test_first_sync_makes_the_records_and_remembers_the_server(self):
        self.start_with_two()
        self.assertEqual(self.records(), [
            ["Ann Lee", "", "1 Main St", "Denver, CO", "80202", "Lee"],
            ["Bob Stone", "Stone Ltd", "5 Elm St", "Austin, TX", "73301", "Stone"]])
        with open(os.path.join(self.work, "LIST.SYN")) as f:
            state = f.read()
        self.assertIn("url\t" + self.server.url + "\n", state)
        self.assertIn("record\t1\tann-1\t", state)
        self.assertNotIn(self.server.password, state)
        # The next sync needs no URL and finds nothing to do.
        self.assertIn("nothing to change on either side", self.synced())

    def test_changes_on_each_side_reach_the_other_and_unmapped_properties_stay(self):
        self.start_with_two()
        self.set_field(1, 3, "2 Oak Ave")                      # here: Ann moved
        self.server.put("bob.vcf", card("bob-2", "Bob Stone", "Stone", "Bob", "5 Elm St",
                                        "Austin", "TX", "78701", org="Stone Ltd"))
        self.import_cards("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Cy Young\r\nN:Young;Cy;;;\r\n"
                          "ADR:;;3 Pine Rd;Reno;NV;89501;\r\nEND:VCARD\r\n")
        self.server.put("dee.vcf", card("dee-4", "Dee Fox", "Fox", "Dee", "8 Bay St", "Miami",
                                        "FL", "33101"))
        text = self.synced()
        self.assertIn("here 1 record added, 1 changed", text)
        self.assertIn("on the server 1 contact added, 1 changed", text)
        records = self.records()
        self.assertEqual(records[1][4], "78701")
        self.assertEqual(records[3], ["Dee Fox", "", "8 Bay St", "Miami, FL", "33101", "Fox"])
        cards = self.server.cards()
        ann = cards["ann.vcf"]
        self.assertEqual(ann.uid.value, "ann-1")
        self.assertEqual(ann.email.value, "ann@example.org")
        self.assertEqual(ann.tel.value, "+1 555 0100")
        self.assertEqual(ann.note.value, "met at the fair")
        self.assertEqual(ann.contents["x-pet"][0].value, "cat")
        self.assertIn("photo", ann.contents)
        addresses = sorted(a.value.street for a in ann.contents["adr"])
        self.assertEqual(addresses, ["2 Oak Ave", "9 Works Rd"])
        home = [a for a in ann.contents["adr"] if a.value.street == "2 Oak Ave"][0]
        self.assertEqual([t.lower() for t in home.params["TYPE"]], ["home"])
        young = [c for c in cards.values() if c.fn.value == "Cy Young"]
        self.assertEqual(len(young), 1)
        self.assertEqual((young[0].n.value.family, young[0].n.value.given), ("Young", "Cy"))
        self.assertIn("nothing to change on either side", self.synced())

    def test_a_name_longer_than_its_field_stays_whole_on_the_server_through_a_change(self):
        long_name = "Alexandra Konstantinopoulou-Papadimitriou Vanderbilt"   # 52 characters
        self.server.put("alex.vcf", card("alex-1", long_name, "Vanderbilt", "Alexandra",
                                         "1 Main St", "Denver", "CO", "80202"))
        self.synced(self.server.url)
        self.assertEqual(self.records()[0][0], long_name[:50])
        self.set_field(1, 3, "2 Oak Ave")
        self.synced()
        alex = self.server.cards()["alex.vcf"]
        self.assertEqual(alex.fn.value, long_name)
        self.assertEqual(alex.adr.value.street, "2 Oak Ave")
        # A change of the name itself does go over.
        self.set_field(1, 1, "Alex Vanderbilt")
        self.synced()
        self.assertEqual(self.server.cards()["alex.vcf"].fn.value, "Alex Vanderbilt")
        self.assertIn("nothing to change on either side", self.synced())

    def test_a_sync_is_one_step_of_the_history_that_undo_takes_back(self):
        self.start_with_two()
        self.server.put("bob.vcf", card("bob-2", "Bob Stone", "Stone", "Bob", "5 Elm St",
                                        "Austin", "TX", "78701", org="Stone Ltd"))
        self.server.put("dee.vcf", card("dee-4", "Dee Fox", "Fox", "Dee"))
        before = self.records()
        self.synced()
        self.assertEqual(len(self.records()), 3)
        run = lambda *words: subprocess.run([BINARY, *words], cwd=self.work,
                                            env=self.environment(), capture_output=True,
                                            text=True, stdin=subprocess.DEVNULL)
        listing = run("--history", "LIST")
        self.assertEqual(listing.returncode, 0, listing.stderr)
        self.assertIn("sync with " + self.server.url + self.server.book_path.lstrip("/"),
                      listing.stdout + listing.stderr)
        undone = run("--undo", "LIST")
        self.assertEqual(undone.returncode, 0, undone.stderr)
        self.assertEqual(self.records(), before)
        # Taken back here, the records are as the user had them before: the next sync carries
        # that to the server as changes made here.
        self.assertIn("on the server 1 contact changed, 1 deleted", self.synced())
        self.assertEqual(self.server_names(), ["Ann Lee", "Bob Stone"])
        self.assertEqual(self.server.cards()["bob.vcf"].adr.value.code, "73301")

    def test_a_conflict_keeps_both_versions_on_both_sides_and_fails(self):
        self.start_with_two()
        self.set_field(1, 3, "2 Oak Ave")
        self.server.put("ann.vcf", card("ann-1", "Ann Lee", "Lee", "Ann", "7 Lake Dr", "Denver",
                                        "CO", "80202", extra=RICH_EXTRA))
        rc, text = self.sync()
        self.assertEqual(rc, 1, text)
        self.assertIn("record 1: changed here and on the server; the server's version is "
                      "record 3, and record 1 goes to the server as a new contact", text)
        self.assertIn("1 conflict: both versions kept", text)
        streets = sorted(r[2] for r in self.records())
        self.assertEqual(streets, ["2 Oak Ave", "5 Elm St", "7 Lake Dr"])
        server_streets = sorted(a.value.street for c in self.server.cards().values()
                                for a in c.contents.get("adr", []))
        self.assertEqual(server_streets, ["2 Oak Ave", "5 Elm St", "7 Lake Dr", "9 Works Rd"])
        # Both sides are in step now.
        self.assertIn("nothing to change on either side", self.synced())

    def test_deletes_go_across_only_where_the_other_side_is_unchanged(self):
        self.start_with_two()
        self.server.put("cy.vcf", card("cy-3", "Cy Young", "Young", "Cy", "3 Pine Rd", "Reno",
                                       "NV", "89501"))
        self.synced()
        self.blank_record(1)                 # deleted here, unchanged there: goes
        self.server.delete("bob.vcf")        # deleted there, unchanged here: goes
        self.blank_record(3)                 # deleted here, but changed there: comes back
        self.server.put("cy.vcf", card("cy-3", "Cy Young", "Young", "Cy", "4 Pine Rd", "Reno",
                                       "NV", "89501"))
        rc, text = self.sync()
        self.assertEqual(rc, 1, text)
        self.assertIn("record 3: deleted here, changed on the server; brought back", text)
        self.assertEqual(self.records()[0], [""] * 6)
        self.assertEqual(self.records()[1], [""] * 6)
        self.assertEqual(self.records()[2][2], "4 Pine Rd")
        self.assertEqual(sorted(self.server.cards()), ["cy.vcf"])
        self.assertIn("nothing to change on either side", self.synced())

    def test_a_stale_etag_meets_412_and_nothing_is_lost(self):
        self.start_with_two()
        proxy = Proxy(self.server)
        self.proxies.append(proxy)
        self.set_field(1, 3, "2 Oak Ave")
        # Another client changes Ann between the listing and the program's PUT.
        proxy.before_put = lambda: self.server.put(
            "ann.vcf", card("ann-1", "Ann Lee", "Lee", "Ann", "7 Lake Dr", "Denver", "CO",
                            "80202", extra=RICH_EXTRA))
        with open(os.path.join(self.work, "LIST.SYN")) as f:
            state = f.read()
        with open(os.path.join(self.work, "LIST.SYN"), "w") as f:
            f.write(state.replace(self.server.url, proxy.url))
        rc, text = self.sync()
        self.assertEqual(rc, 1, text)
        self.assertIn("record 1: changed here and on the server", text)
        self.assertEqual(sorted(r[2] for r in self.records()), ["2 Oak Ave", "5 Elm St", "7 Lake Dr"])
        server_streets = sorted(a.value.street for c in self.server.cards().values()
                                for a in c.contents.get("adr", []))
        self.assertEqual(server_streets, ["2 Oak Ave", "5 Elm St", "7 Lake Dr", "9 Works Rd"])

    def test_a_server_that_stops_answering_is_an_error_after_the_time_limit(self):
        self.start_with_two()
        proxy = Proxy(self.server)
        self.proxies.append(proxy)
        proxy.stall = True
        before = self.records()
        with open(os.path.join(self.work, "LIST.SYN")) as f:
            state = f.read()
        with open(os.path.join(self.work, "LIST.SYN"), "w") as f:
            f.write(state.replace(self.server.url, proxy.url))
        rc, text = self.sync("--time-limit", "0.5")
        self.assertEqual(rc, 1, text)
        self.assertIn("no answer within 0.5 seconds; the next sync takes up where this one "
                      "stopped", text)
        self.assertEqual(self.records(), before)

    def test_a_sync_killed_at_any_request_is_taken_up_without_loss_or_double(self):
        # The sync to cut: changes on both sides, a delete each way and a new contact each way.
        def prepare():
            self.set_field(1, 3, "2 Oak Ave")
            self.server.put("bob.vcf", card("bob-2", "Bob Stone", "Stone", "Bob", "5 Elm St",
                                            "Austin", "TX", "78701", org="Stone Ltd"))
            self.import_cards("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Cy Young\r\nN:Young;Cy;;;\r\n"
                              "END:VCARD\r\n")
            self.server.put("dee.vcf", card("dee-4", "Dee Fox", "Fox", "Dee"))
        self.start_with_two()
        prepare()
        proxy = Proxy(self.server)
        self.proxies.append(proxy)
        self.point_at(proxy)
        self.synced()
        requests = proxy.count
        expected_records, expected_cards = self.names(), self.server_names()
        self.assertEqual(expected_records, ["Ann Lee", "Bob Stone", "Cy Young", "Dee Fox"])
        self.assertEqual(expected_cards, expected_records)
        for after in (False, True):
            for n in range(1, requests + 1):
                with self.subTest(request=n, after_forwarding=after):
                    self.tearDown()
                    self.setUp()
                    self.start_with_two()
                    prepare()
                    proxy = Proxy(self.server)
                    self.proxies.append(proxy)
                    self.point_at(proxy)
                    proxy.kill_at, proxy.kill_after_forwarding = n, after
                    rc, _ = self.sync(victim_of=proxy)
                    self.assertEqual(rc, -signal.SIGKILL)
                    proxy.kill_at = None
                    text = self.synced()
                    self.assertIn("nothing to change on either side", self.synced(), text)
                    self.assertEqual(self.names(), expected_records, text)
                    self.assertEqual(self.server_names(), expected_cards, text)
                    self.assertEqual(self.records()[0][2], "2 Oak Ave")
                    self.assertEqual(self.records()[1][4], "78701")

    def test_a_server_without_the_reports_is_synced_by_etags_and_one_get_a_contact(self):
        self.start_with_two()
        proxy = Proxy(self.server)
        self.proxies.append(proxy)
        proxy.refuse_reports = True
        self.point_at(proxy)
        self.set_field(1, 3, "2 Oak Ave")
        self.server.put("bob.vcf", card("bob-2", "Bob Stone", "Stone", "Bob", "5 Elm St",
                                        "Austin", "TX", "78701", org="Stone Ltd"))
        self.server.delete("ann.vcf")
        self.server.put("ann2.vcf", card("ann-9", "Ann Lee", "Lee", "Ann", "2 Oak Ave",
                                         "Denver", "CO", "80202"))
        text = self.synced()
        self.assertIn("PROPFIND", proxy.methods)
        self.assertIn("GET", proxy.methods)
        records = self.records()
        self.assertEqual(records[1][4], "78701")
        # Ann's record, changed here, lost its contact on the server, but the contact new
        # there holds the same: it is that record's, and nothing is doubled.
        self.assertEqual(self.server_names(), ["Ann Lee", "Bob Stone"])
        self.assertEqual(self.names(), ["Ann Lee", "Bob Stone"])
        self.assertIn("here 1 record changed", text)
        # Changed here while the server deleted it, with no contact like it: sent again.
        self.set_field(2, 3, "6 Elm St")
        self.server.delete("bob.vcf")
        rc, text = self.sync()
        self.assertEqual(rc, 1, text)
        self.assertIn("record 2: changed here, deleted on the server; sent to the server again",
                      text)
        self.assertEqual(self.server_names(), ["Ann Lee", "Bob Stone"])
        self.assertIn("nothing to change on either side", self.synced())

    def point_at(self, proxy):
        path = os.path.join(self.work, "LIST.SYN")
        with open(path) as f:
            state = f.read()
        with open(path, "w") as f:
            f.write(state.replace(self.server.url, proxy.url))


class RadicaleSync(SyncTests, unittest.TestCase):
    KIND = "radicale"

    def test_the_password_command_serves_when_netrc_has_none_and_is_never_shown(self):
        os.remove(os.path.join(self.home, ".netrc"))
        self.server.put("ann.vcf", card("ann-1", "Ann Lee", "Lee", "Ann"))
        env = self.environment(RECORDIA_CARDDAV_PASSWORD_COMMAND="printf '%s\\n' " +
                               self.server.password)
        url = f"http://{self.server.user}@127.0.0.1:{self.server.port}/"
        rc, text = self.sync(url, env=env)
        self.assertEqual(rc, 0, text)
        self.assertNotIn(self.server.password, text)
        self.assertEqual(self.names(), ["Ann Lee"])
        env = self.environment(RECORDIA_CARDDAV_PASSWORD_COMMAND="false")
        rc, text = self.sync(env=env)
        self.assertEqual(rc, 1, text)
        self.assertIn("RECORDIA_CARDDAV_PASSWORD_COMMAND gave no password", text)
        self.assertIn("did not accept the user name and password", text)

    def test_the_password_is_asked_on_a_terminal_without_echo(self):
        import pty
        import select
        os.remove(os.path.join(self.home, ".netrc"))
        self.server.put("ann.vcf", card("ann-1", "Ann Lee", "Lee", "Ann"))
        master, slave = pty.openpty()
        url = f"http://{self.server.user}@127.0.0.1:{self.server.port}/"
        process = subprocess.Popen([BINARY, "--sync", "LIST", url], cwd=self.work,
                                   env=self.environment(), stdin=slave, stdout=slave,
                                   stderr=slave, close_fds=True)
        os.close(slave)
        seen = b""
        answered = False
        while True:
            ready, _, _ = select.select([master], [], [], 30)
            if not ready:
                break
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
            if not answered and b"Password for ann at 127.0.0.1: " in seen:
                os.write(master, self.server.password.encode() + b"\n")
                answered = True
        os.close(master)
        self.assertEqual(process.wait(timeout=30), 0, seen)
        self.assertTrue(answered, seen)
        self.assertNotIn(self.server.password.encode(), seen)
        self.assertEqual(self.names(), ["Ann Lee"])

    def test_a_data_file_that_holds_no_contacts_is_not_synced(self):
        with open(os.path.join(self.work, "LIST"), "wb") as f:
            f.write(b"A-100".ljust(300))
        with open(os.path.join(self.work, "LIST.FLD"), "wb") as f:
            f.write(b'""\r\n' * 6 + b"4\r\n")              # INVENTORY
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                                 "RCPR.DAT"), os.path.join(self.work, "LIST.DAT"))
        before = sorted(os.listdir(self.work))
        rc, text = self.sync(self.server.url)
        self.assertEqual(rc, 2, text)
        self.assertIn("LIST holds no contacts: its field names (INVENTORY) name no name, company "
                      "or address; nothing synced", text)
        self.assertNotIn("LIST.SYN", os.listdir(self.work))
        self.assertEqual(self.server.cards(), {})

    def test_a_server_that_asks_for_digest_gets_it(self):
        self.start_with_two()
        proxy = Proxy(self.server)
        self.proxies.append(proxy)
        proxy.digest = ("dora", "digest-word")
        self.point_at(proxy)
        with open(os.path.join(self.home, ".netrc"), "w") as f:
            f.write("machine 127.0.0.1 login dora password digest-word\n")
        self.set_field(1, 3, "2 Oak Ave")
        self.synced()
        self.assertIn("PUT", proxy.methods)
        self.assertEqual(self.server.cards()["ann.vcf"].adr.value.street, "2 Oak Ave")
        with open(os.path.join(self.home, ".netrc"), "w") as f:
            f.write("machine 127.0.0.1 login dora password wrong\n")
        rc, text = self.sync()
        self.assertEqual(rc, 1, text)
        self.assertIn("the server did not accept the user name and password", text)

    def test_the_command_line_refuses_what_it_cannot_serve_safely(self):
        cases = [
            (["http://dav.example.org/"], "plain HTTP would send the contacts and the password "
                                          "unprotected; use https, or --insecure to allow it"),
            (["https://ann:pw@dav.example.org/"], "a password does not belong in the URL"),
            (["ftp://dav.example.org/"], "only https (or http) URLs are served"),
            ([], "LIST has not been synced yet: give the address book server's URL"),
        ]
        for words, message in cases:
            with self.subTest(words=words):
                rc, text = self.sync(*words)
                self.assertEqual(rc, 2, text)
                self.assertIn(message, text)
                self.assertEqual(os.listdir(self.work), [])

    def test_exports_read_back_as_vcards_with_stable_uids(self):
        self.start_with_two()
        self.import_cards("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Dr. John Q. Appleseed Jr.\r\n"
                          "N:Appleseed;John;Q.;Dr.;Jr.\r\nADR:;;1 Infinite Loop;Cupertino;CA;"
                          "95014;USA\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:org\r\nFN:Acme Corp\r\n"
                          "ORG:Acme Corp\r\nEND:VCARD\r\n")
        self.set_field(3, 5, "95014 USA")   # a country typed on the postcode line
        def export():
            path = os.path.join(self.work, "out.vcf")
            result = subprocess.run([BINARY, "--export", "LIST", path], cwd=self.work,
                                    env=self.environment(), capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(path) as f:
                return list(vobject.readComponents(f.read()))
        first, second = export(), export()
        uids = [c.uid.value for c in first]
        self.assertEqual(uids, [c.uid.value for c in second])
        self.assertEqual(len(set(uids)), 4)
        self.assertEqual(uids[:2], ["ann-1", "bob-2"])   # the server's, once synced
        john = first[2]
        self.assertEqual((john.n.value.family, john.n.value.given, john.n.value.additional),
                         ("Appleseed", "John", "Q."))
        self.assertEqual(john.n.value.prefix, "Dr.")
        self.assertEqual(john.n.value.suffix, "Jr.")
        self.assertEqual((john.adr.value.code, john.adr.value.country), ("95014", "USA"))
        acme = first[3]
        self.assertEqual(acme.fn.value, "Acme Corp")
        self.assertEqual(acme.kind.value, "org")
        self.assertNotIn("n", acme.contents)
        # A terminal address book takes every card (one file a card, as its folders hold them).
        book = os.path.join(self.scratch, "khard-book")
        config = os.path.join(self.home, ".config", "khard")
        os.makedirs(book)
        os.makedirs(config)
        with open(os.path.join(self.work, "out.vcf"), newline="") as f:
            exported = f.read()
        for k, text in enumerate(exported.split("END:VCARD\r\n")[:-1]):
            with open(os.path.join(book, f"{k}.vcf"), "w", newline="") as f:
                f.write(text + "END:VCARD\r\n")
        with open(os.path.join(config, "khard.conf"), "w") as f:
            f.write(f"[addressbooks]\n[[list]]\npath = {book}\n[general]\ndefault_action = list\n"
                    "[contact table]\ndisplay = formatted_name\n")
        result = subprocess.run(["khard", "list"], env=self.environment(), capture_output=True,
                                text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        for name in ("Ann Lee", "Bob Stone", "Dr. John Q. Appleseed Jr.", "Acme Corp"):
            self.assertIn(name, result.stdout)


    def test_book_names_the_address_book_among_several(self):
        body = ('<?xml version="1.0"?><D:mkcol xmlns:D="DAV:" '
                'xmlns:C="urn:ietf:params:xml:ns:carddav"><D:set><D:prop><D:resourcetype>'
                '<D:collection/><C:addressbook/></D:resourcetype>'
                '<D:displayname>Work</D:displayname></D:prop></D:set></D:mkcol>')
        status, _, _ = self.server.request("MKCOL", f"/{self.server.user}/work/", body)
        self.assertEqual(status, 201)
        status, _, _ = self.server.request(
            "PUT", f"/{self.server.user}/work/w.vcf",
            card("w-1", "Wes Work", "Work", "Wes").encode(), {"Content-Type": "text/vcard"})
        self.assertIn(status, (200, 201))
        rc, text = self.sync(self.server.url, "--book", "Private")
        self.assertEqual(rc, 1, text)
        self.assertIn('no address book "Private" (there are:', text)
        self.assertFalse(os.path.exists(os.path.join(self.work, "LIST")))
        self.synced(self.server.url, "--book", "Work")
        self.assertEqual(self.names(), ["Wes Work"])
        with open(os.path.join(self.work, "LIST.SYN")) as f:
            self.assertIn(f"book\t{self.server.url}{self.server.user}/work/\n", f.read())


class XandikosSync(SyncTests, unittest.TestCase):
    KIND = "xandikos"


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
