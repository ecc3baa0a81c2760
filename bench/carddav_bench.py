"""The measurements of bench/carddav_bench.sh (see there)."""

import os
import re
import shutil
import signal
import socket
import statistics
import subprocess
import tempfile
import time

RECORDIA = os.environ["RECORDIA"]
CONTACTS = int(os.environ.get("CONTACTS", "10000"))
RUNS = int(os.environ.get("RUNS", "5"))
USER, PASSWORD = "ann", "bench-word"
FIRST = ["Ann", "Bob", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jo"]
LAST = ["Lee", "Stone", "Young", "Fox", "Marsh", "Reed", "Hart", "Cole", "Wade", "Lane"]
CITIES = [("Denver", "CO", "802"), ("Austin", "TX", "787"), ("Reno", "NV", "895"),
          ("Miami", "FL", "331"), ("Boise", "ID", "837")]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def card(n):
    first, last = FIRST[n % 10], LAST[(n // 10) % 10]
    city, region, zip3 = CITIES[n % 5]
    lines = ["BEGIN:VCARD", "VERSION:3.0", f"UID:bench-{n}", f"FN:{first} {last} {n}",
             f"N:{last};{first} {n};;;", f"ADR;TYPE=home:;;{n} Main St;{city};{region};"
             f"{zip3}{n % 100:02d};"]
    if n % 5 == 0:
        lines += [f"EMAIL:{first.lower()}{n}@example.org", f"TEL:+1 555 {n % 10000:04d}",
                  "NOTE:met at the fair"]
    if n % 3 == 0:
        lines.append(f"ORG:{last} and Sons")
    lines.append("END:VCARD")
    return "\r\n".join(lines) + "\r\n"


def stats(values):
    return f"{min(values):7.3f} / {statistics.median(values):7.3f} / {max(values):7.3f}"


def main():
    scratch = tempfile.mkdtemp(prefix="recordia-carddav-bench-")
    port = free_port()
    book = f"http://127.0.0.1:{port}/{USER}/contacts/"
    store = os.path.join(scratch, "store")
    folder = os.path.join(store, "collection-root", USER, "contacts")
    os.makedirs(folder)
    with open(os.path.join(folder, ".Radicale.props"), "w") as f:
        f.write('{"D:displayname": "Contacts", "tag": "VADDRESSBOOK"}')
    for n in range(CONTACTS):
        with open(os.path.join(folder, f"bench-{n}.vcf"), "w", newline="") as f:
            f.write(card(n))
    with open(os.path.join(scratch, "users"), "w") as f:
        f.write(f"{USER}:{PASSWORD}\n")
    config = os.path.join(scratch, "radicale.conf")
    with open(config, "w") as f:
        f.write(f"[server]\nhosts = 127.0.0.1:{port}\n[auth]\ntype = htpasswd\n"
                f"htpasswd_filename = {scratch}/users\nhtpasswd_encryption = plain\n"
                f"[storage]\nfilesystem_folder = {store}\n[rights]\ntype = owner_only\n"
                "[logging]\nlevel = warning\n")
    home = os.path.join(scratch, "home")
    work = os.path.join(scratch, "work")
    os.makedirs(home)
    os.makedirs(work)
    netrc = os.path.join(home, ".netrc")
    with open(netrc, "w") as f:
        f.write(f"machine 127.0.0.1 login {USER} password {PASSWORD}\n")
    os.chmod(netrc, 0o600)
    env = {k: v for k, v in os.environ.items() if not k.startswith("RECORDIA_")}
    env.update(HOME=home, XDG_STATE_HOME=os.path.join(scratch, "state"), LANG="C.UTF-8",
               RECORDIA_COUNTRY="US")
    with open(os.path.join(scratch, "radicale.log"), "w") as log:
        server = subprocess.Popen(["radicale", "--config", config], stdout=log,
                                  stderr=subprocess.STDOUT, start_new_session=True)
    try:
        for _ in range(200):
            try:
                socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
                break
            except OSError:
                time.sleep(0.05)
        print(f"{CONTACTS} contacts on Radicale "
              f"{subprocess.run(['radicale', '--version'], capture_output=True, text=True).stdout.strip()}"
              f", best of {RUNS}")
        # Warm the server's cache of the book (its first listing parses every card).
        curl_report(book, "", netrc)

        def sync(*words):
            start = time.monotonic()
            result = subprocess.run([RECORDIA, "--sync", "LIST", *words], cwd=work, env=env,
                                    capture_output=True, text=True)
            wall = time.monotonic() - start
            assert result.returncode == 0, result.stderr
            m = re.search(r"\((\d+) requests?, (\d+) bytes sent, (\d+) received\)", result.stderr)
            return wall, (int(m.group(1)), int(m.group(2)), int(m.group(3)))

        first, counts = [], None
        for _ in range(RUNS):
            for name in os.listdir(work):
                os.remove(os.path.join(work, name))
            wall, counts = sync(book)
            first.append(wall)
        records = os.path.getsize(os.path.join(work, "LIST")) // 300
        assert records == CONTACTS, records
        line("recordia first sync", counts, first)
        again = []
        for _ in range(RUNS):
            wall, counts_again = sync()
            again.append(wall)
        line("recordia nothing changed", counts_again, again)

        floor_first, floor_again = [], []
        for _ in range(RUNS):
            start = time.monotonic()
            token, hrefs, c1 = curl_report(book, "", netrc)
            c2 = curl_multiget(book, hrefs, netrc)
            floor_first.append(time.monotonic() - start)
            floor_counts = tuple(a + b for a, b in zip(c1, c2))
            start = time.monotonic()
            _, _, c3 = curl_report(book, token, netrc)
            floor_again.append(time.monotonic() - start)
        line("curl report + multiget (floor)", floor_counts, floor_first)
        line("curl report from token (floor)", c3, floor_again)
    finally:
        os.killpg(server.pid, signal.SIGTERM)
        server.wait()
        shutil.rmtree(scratch, ignore_errors=True)


def line(label, counts, walls):
    requests, sent, received = counts
    print(f"{label:32} {requests:6} requests {sent:10} B sent {received:11} B received  "
          f"wall s {stats(walls)}")


def curl(url, method, body, netrc, headers):
    command = ["curl", "-s", "--netrc-file", netrc, "-X", method, "-o", "-", "-w",
               "\n%{size_upload} %{size_download}", url, "--data-binary", "@-"]
    for header in headers:
        command += ["-H", header]
    result = subprocess.run(command, input=body.encode(), capture_output=True, check=True)
    out = result.stdout
    cut = out.rfind(b"\n")
    sent, received = (int(x) for x in out[cut + 1:].split())
    return out[:cut].decode(), (1, sent, received)


def curl_report(book, token, netrc):
    body = ('<?xml version="1.0" encoding="utf-8"?>\n<D:sync-collection xmlns:D="DAV:">'
            f'<D:sync-token>{token}</D:sync-token><D:sync-level>1</D:sync-level><D:prop>'
            '<D:getetag/></D:prop></D:sync-collection>')
    text, counts = curl(book, "REPORT", body, netrc,
                        ["Depth: 0", "Content-Type: application/xml; charset=utf-8"])
    token = re.search(r"<[^>]*sync-token>([^<]*)<", text).group(1)
    hrefs = [h for h in re.findall(r"<[^>]*href>([^<]*)<", text) if h.endswith(".vcf")]
    return token, hrefs, counts


def curl_multiget(book, hrefs, netrc):
    total = (0, 0, 0)
    for start in range(0, len(hrefs), 250):
        body = ('<?xml version="1.0" encoding="utf-8"?>\n<C:addressbook-multiget '
                'xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav"><D:prop><D:getetag/>'
                '<C:address-data/></D:prop>' +
                "".join(f"<D:href>{h}</D:href>" for h in hrefs[start:start + 250]) +
                "</C:addressbook-multiget>")
        _, counts = curl(book, "REPORT", body, netrc,
                         ["Depth: 1", "Content-Type: application/xml; charset=utf-8"])
        total = tuple(a + b for a, b in zip(total, counts))
    return total


if __name__ == "__main__":
    main()
