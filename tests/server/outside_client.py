#!/usr/bin/env python3
"""outside_client.py CONNECTION_FILE: plays a new player against a running local server with nothing but Python's
standard library, as any third-party client would: it signs up, logs in to both servers, renames its club with a
name outside ASCII and reads the name back. It exits non-zero, naming the step, when anything is refused."""

import hashlib
import hmac
import json
import secrets
import sys
import time
import urllib.error
import urllib.request


class Client:
    def __init__(self, connection):
        self.connection = connection
        self.session = ""
        self.sequence_id = 0
        # The server's clock less this machine's, which the back end's time request measures.
        self.clock_offset = 0

    def key(self, server):
        # The secret exclusive-or the constant, bytes past the constant left zero, written out as hexadecimal text.
        secret = bytes.fromhex(self.connection[server + "_secret"])
        constant = bytes.fromhex(self.connection[server + "_constant"])
        mixed = bytes(s ^ constant[i] if i < len(constant) else 0 for i, s in enumerate(secret))
        return mixed.hex().encode("ascii")

    def send(self, method, url, headers, body):
        request = urllib.request.Request(url, data=body, method=method, headers=headers)
        try:
            with urllib.request.urlopen(request, timeout=10) as reply:
                return reply.status, json.loads(reply.read())
        except urllib.error.HTTPError as error:
            return error.code, json.loads(error.read() or b"{}")

    def back_end(self, path, arguments):
        nonce = secrets.token_hex(32)
        arguments = dict(arguments)
        if self.session:
            arguments["session_id"] = self.session
        arguments["app_version"] = self.connection["app_version"]
        arguments["nonce"] = nonce
        # A request without a session is refused unless it was signed within minutes of the server's time.
        arguments["sent_at"] = int(time.time()) + self.clock_offset
        message = json.dumps(arguments, separators=(",", ":"), ensure_ascii=False)
        signature = hmac.new(self.key("backend"), message.encode(), hashlib.sha1).hexdigest()
        body = '{"msg":%s,"key":%s,"hash":"%s"}' % (message, json.dumps(self.connection["app_key"]), signature)
        headers = {"content-type": "application/json", "nonce": nonce, "rhash": signature}
        return self.send("POST", self.connection["backend_url"] + path, headers, body.encode())

    def game(self, method, path, arguments=None):
        self.sequence_id += 1
        nonce = secrets.token_hex(32)
        url = self.connection["game_url"] + "/app/v1/" + path
        body = None
        if method in ("GET", "DELETE"):
            if arguments:
                url += "?" + "&".join("%s=%s" % (key, value) for key, value in arguments.items())
            signed = url[url.index("/vosk/"):]
        else:
            signed = json.dumps(arguments or {}, separators=(",", ":"), ensure_ascii=False)
            body = signed.encode()
        # The signature covers the session and the sequence id too, so that a captured request can only be sent again whole.
        text = signed + nonce + "\n" + self.session + "\n" + str(self.sequence_id)
        signature = hmac.new(self.key("game"), text.encode(), hashlib.sha256).hexdigest()
        headers = {"content-type": "application/json", "game-version": self.connection["app_version"],
                   "session": self.session, "sequence-id": str(self.sequence_id), "nonce": nonce, "rhash": signature}
        return self.send(method, url, headers, body)


def user_cats(client):
    return expect("Reading the cats", *client.game("POST", "users/relogin", {}), "cat_list")["cat_list"]


def expect(step, status, reply, *keys):
    if status != 200 or "error" in reply or any(key not in reply for key in keys):
        sys.exit("%s was refused: HTTP %d %s" % (step, status, json.dumps(reply)[:400]))
    return reply


def main():
    with open(sys.argv[1], encoding="utf-8") as file:
        client = Client(json.load(file))

    expect("The handshake", *client.back_end("/handshake", {}))
    client.clock_offset = expect("The time", *client.back_end("/time", {}), "utc")["utc"] - int(time.time())
    created = expect("Creating a player", *client.back_end("/user/login/create", {"login": {"type": "guid"}}), "user")
    token = next(service["token"] for service in created["user"]["services"] if service.get("primary"))
    login = {"platform": "android", "type": "guid", "token": token}
    logged_in = expect("Logging in", *client.back_end("/user/login/login", {"login": login}), "login")
    client.session = logged_in["login"]["session_id"]

    expect("Logging in to the game server", *client.game("GET", "users/login", {"ignore_version": -1}), "user")
    name = "Chat Noir · 猫の家"
    renamed = {"update_social_profile_details": True, "social_profile_name": name, "social_profile_icon_index": 2}
    expect("Renaming the club", *client.game("PATCH", "users", renamed), "user")

    user = expect("Reading the player back", *client.game("GET", "users/login", {"ignore_version": -1}), "user")["user"]
    if name not in json.dumps(user, ensure_ascii=False):
        sys.exit("The club kept its old name: " + json.dumps(user, ensure_ascii=False)[:400])

    honest_key = client.key
    client.key = lambda server: b"not the key"
    status, reply = client.game("PATCH", "users", dict(renamed, social_profile_name="Someone else"))
    client.key = honest_key
    user = expect("Reading the player again", *client.game("GET", "users/login", {"ignore_version": -1}), "user")["user"]
    if "error" not in reply or name not in json.dumps(user, ensure_ascii=False):
        sys.exit("A request with a wrong signature was obeyed: HTTP %d %s" % (status, json.dumps(reply)[:400]))

    # Forged claims, each refused: what the server can check it does not take from the client.
    cats = [cat["id"] for cat in user_cats(client) if cat["cat_type_id"] == 1]
    sofa = [{"s": 1, "p": 10011}, {"s": 2, "p": 10021}]
    node_photo = {"start": True, "reference_id": "1_1", "photo_cats": cats[:2], "compressed": False,
                  "data_version": 5, "photo_items": [10011, 10021, 10061, 10071],
                  "photo_data": json.dumps({"c": [{"c": cat} for cat in cats[:2]], "f": sofa})}
    forgeries = [
        ("A node's photo scored by props that it does not show", client.game("POST", "photo_node/submit", node_photo)),
        ("Fifty breeding tickets for the price of one",
         client.game("POST", "buy_missing_costs/breeding_currency", {"count": 50})),
        ("The achievement of a node never passed",
         client.back_end("/achievement/v2/user/add", {"achievement_name": "SagaMapNode-1_10"})),
    ]
    for step, (status, reply) in forgeries:
        if "error" not in reply:
            sys.exit("%s was granted: HTTP %d %s" % (step, status, json.dumps(reply)[:400]))
    earned = expect("Listing the achievements", *client.back_end("/achievement/v2/user/list", {}), "data")["data"]
    if earned:
        sys.exit("A refused achievement was kept: " + json.dumps(earned)[:400])
    print("Created player %s, logged in and renamed the club to %s" % (created["user"]["id"], name))


main()
