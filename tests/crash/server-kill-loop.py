#!/usr/bin/env python3
"""Kills the game server with SIGKILL while a player buys product sets and adds elements, and
checks after every restart that each acknowledged change is there and that the request in
flight at the kill was applied whole or not at all (coins spent exactly when its elements were
granted); the request is then sent again with its Idempotency-Key, and the totals must count it
exactly once.

    tests/crash/server-kill-loop.py BUILD_DIR SOURCE_DIR [KILLS] [SECONDS]

Runs until KILLS kills (default 100) or SECONDS (default 600) have passed; prints the counts and
exits non-zero when a check failed. Plain HTTP on a loopback port, a SQLite file in a scratch
folder."""

import http.client
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import uuid

IntervalTimeId = 1248  # a time element: any add that keeps it at 0 or more is allowed


def main():
    build, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    kills = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    limit = float(sys.argv[4]) if len(sys.argv) > 4 else 600.0
    catalogue = json.load(open(os.path.join(source, "content/server/catalogue.json")))
    products = {p["product_id"]: p for p in catalogue["products"]}
    sets = {s["set_id"]: s for s in catalogue["product_sets"]}
    # Item sets only: their elements are plain counters that nothing else changes.
    item_ids = {e["element_id"] for e in catalogue["elements"] if e["type"] == "item"}
    buyable = [s for s in sets.values()
               if all(products[p]["element_id"] in item_ids for p in s["product_ids"])]
    work = tempfile.mkdtemp(prefix="tobirune-kill-")
    world = World(build, source, work)
    try:
        return world.run(kills, limit, buyable, products, sorted(item_ids) + [IntervalTimeId])
    finally:
        world.stop()
        shutil.rmtree(work, ignore_errors=True)


class World:
    def __init__(self, build, source, work):
        self.build, self.source, self.work = build, source, work
        self.server = None
        self.port = None

    def start(self):
        out = open(os.path.join(self.work, "server.out"), "w")
        self.server = subprocess.Popen(
            [os.path.join(self.build, "bin/tobirune-server"), "serve", "--listen", "127.0.0.1:0",
             "--insecure-http", "--db", "sqlite:" + os.path.join(self.work, "server.db"),
             "--catalogue", os.path.join(self.source, "content/server/catalogue.json"),
             "--access-log", "off"],
            stdout=out, stderr=open(os.path.join(self.work, "server.log"), "a"))
        deadline = time.time() + 20
        while time.time() < deadline:
            text = open(os.path.join(self.work, "server.out")).read()
            match = re.search(r"listening on \w+://[^:]+:(\d+)", text)
            if match:
                self.port = int(match.group(1))
                return
            if self.server.poll() is not None:
                break
            time.sleep(0.02)
        raise RuntimeError("the server did not start: " +
                           open(os.path.join(self.work, "server.log")).read()[-2000:])

    def kill(self):
        self.server.send_signal(signal.SIGKILL)
        self.server.wait()

    def stop(self):
        if self.server and self.server.poll() is None:
            self.kill()

    def call(self, method, path, body=None, key=None, who=None, timeout=5):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        headers = {"APP-VERSION": "1.0.0", "PLATFORM": "2"}
        if who:
            headers["USER-ID"], headers["ACCESS-KEY"] = who
        if key:
            headers["Idempotency-Key"] = key
        payload = None
        if method == "POST":
            boundary = "kill" + uuid.uuid4().hex
            payload = ("--%s\r\nContent-Disposition: form-data; name=\"post_data\"\r\n\r\n%s\r\n--%s--\r\n"
                       % (boundary, json.dumps(body or {}), boundary)).encode()
            headers["Content-Type"] = "multipart/form-data; boundary=" + boundary
        elif method == "PUT":
            payload = json.dumps(body or {}).encode()
            headers["Content-Type"] = "application/json"
        connection.request(method, path, body=payload, headers=headers)
        answer = json.loads(connection.getresponse().read())
        connection.close()
        return answer

    def grant(self, user_id, coins):
        subprocess.run([os.path.join(self.build, "bin/tobirune-server"), "admin", "--db",
                        "sqlite:" + os.path.join(self.work, "server.db"), "grant-coins", user_id,
                        str(coins)], check=True, stdout=subprocess.DEVNULL)

    def totals(self, who, item_ids):
        coin = self.call("GET", "/coin", who=who)["coin"]
        elements = {e["element_id"]: e["count"]
                    for e in self.call("GET", "/element", who=who)["elements"]}
        return coin["coin"] + coin["coin_free"], {i: elements.get(i, 0) for i in item_ids}

    def run(self, kills, limit, buyable, products, item_ids):
        self.start()
        user = self.call("POST", "/user", {})["user"]
        who = (user["user_id"], user["access_key"])
        self.grant(user["user_id"], 10_000_000)
        coins, counts = self.totals(who, item_ids)
        started = time.time()
        done = 0
        lost = torn = double = acknowledged = 0
        rng = random.Random(2026)
        while done < kills and time.time() - started < limit:
            # One player keeps buying and adding while the server is killed at a random moment.
            stop_at = time.time() + rng.uniform(0.02, 0.4)
            killer = threading.Timer(max(0.0, stop_at - time.time()), self.kill)
            killer.start()
            in_flight = None
            while True:
                request = self.next_request(rng, buyable, products, item_ids, counts)
                in_flight = request
                try:
                    answer = self.call(*request["call"], who=who, timeout=3)
                except (OSError, http.client.HTTPException, ValueError):
                    break
                if answer.get("result") != 0:
                    print("refused:", request["call"], answer, file=sys.stderr)
                    return 1
                acknowledged += 1
                coins -= request["price"]
                for element, count in request["adds"].items():
                    counts[element] += count
                in_flight = None
            killer.join()
            self.server.wait()
            done += 1
            self.start()
            now_coins, now_counts = self.totals(who, item_ids)
            applied = None
            if (now_coins, now_counts) == (coins, counts):
                applied = False
            elif in_flight:
                after_coins = coins - in_flight["price"]
                after_counts = dict(counts)
                for element, count in in_flight["adds"].items():
                    after_counts[element] += count
                if (now_coins, now_counts) == (after_coins, after_counts):
                    applied = True
            if applied is None:
                # Neither before nor after the request in flight: lost or half-applied.
                print("kill %d: totals %s %s, acknowledged %s %s, in flight %s" %
                      (done, now_coins, now_counts, coins, counts, in_flight), file=sys.stderr)
                if now_coins > coins or any(now_counts[i] < counts[i] for i in item_ids):
                    lost += 1
                else:
                    torn += 1
                coins, counts = now_coins, now_counts
                continue
            if in_flight:
                # The player's retry: the same key, answered once whatever happened before.
                answer = self.call(*in_flight["call"], who=who)
                if answer.get("result") != 0:
                    print("retry refused:", answer, file=sys.stderr)
                    return 1
                coins -= in_flight["price"]
                for element, count in in_flight["adds"].items():
                    counts[element] += count
                if self.totals(who, item_ids) != (coins, counts):
                    double += 1
                    coins, counts = self.totals(who, item_ids)
        print("server kills: %d in %.0f s; acknowledged changes %d; lost %d, half-applied %d, "
              "applied twice on retry %d" % (done, time.time() - started, acknowledged, lost, torn,
                                             double))
        return 1 if lost or torn or double or done < min(kills, 1) else 0

    @staticmethod
    def next_request(rng, buyable, products, item_ids, counts):
        """A purchase, an add to the interval time, or a list that adds time and uses up one
        owned item, each with a fresh Idempotency-Key."""
        key = uuid.uuid4().hex
        if rng.random() < 0.5:
            chosen = rng.choice(buyable)
            adds = {}
            for product_id in chosen["product_ids"]:
                product = products[product_id]
                adds[product["element_id"]] = adds.get(product["element_id"], 0) + product["count"]
            return {"call": ("POST", "/product_set/%d" % chosen["set_id"], {}, key),
                    "price": chosen["price"], "adds": adds}
        amount = rng.randint(1, 60000)
        owned = [i for i in item_ids if counts[i] > 1]
        if rng.random() < 0.5 or not owned:
            return {"call": ("POST", "/element/%d/%d" % (IntervalTimeId, amount), {}, key),
                    "price": 0, "adds": {IntervalTimeId: amount}}
        used = rng.choice(owned)
        adds = {IntervalTimeId: amount, used: -1}
        return {"call": ("POST", "/element", {"elements": [{"element_id": e, "count": c}
                                                           for e, c in adds.items()]}, key),
                "price": 0, "adds": adds}

if __name__ == "__main__":
    sys.exit(main())
