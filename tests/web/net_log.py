"""Reads Chromium's net log (a browser started with --log-net-log=FILE): every
URL request of the browser, the page's and its service worker's alike, with
the origin that caused it, whether it reached the server or was answered by
the HTTP cache, the response's headers, and the bytes that crossed the
network. The page's DevTools log does not hold the service worker's
requests; this log does.
"""
import collections
import dataclasses
import json
from pathlib import Path


@dataclasses.dataclass
class Request:
    url: str
    initiator: str  # the origin that caused it, or "not an origin" for the browser's own
    from_network: bool  # sent to the server (False: answered by the HTTP cache)
    status: int = 0  # the server's status code (0 when it did not answer)
    headers: dict = dataclasses.field(default_factory=dict)  # lowercase name -> value
    body_bytes: int = 0  # the body as it came over the network (compressed when sent so)

    @property
    def path(self):
        """The URL's path and query, as the server saw it."""
        return "/" + self.url.split("/", 3)[3] if self.url.count("/") >= 3 else "/"


def load(path):
    """The log as JSON. A browser that ended before it finished the file
    leaves the event list open; every event written so far is complete."""
    text = Path(path).read_text()
    try:
        return json.loads(text)
    except json.JSONDecodeError:
        return json.loads(text.rstrip().rstrip(",") + "]}")


def _events_by_source(log, source_type):
    wanted = log["constants"]["logSourceType"][source_type]
    sources = collections.defaultdict(list)
    for event in log["events"]:
        if event["source"]["type"] == wanted:
            sources[event["source"]["id"]].append(event)
    return sources


def requests(log):
    """Every URL request of the log, in the order they started."""
    types = log["constants"]["logEventTypes"]
    start, send = types["URL_REQUEST_START_JOB"], types["HTTP_TRANSACTION_SEND_REQUEST"]
    response_headers = types["HTTP_TRANSACTION_READ_RESPONSE_HEADERS"]
    # Raw bytes are logged only for a body that is decoded (gzip); an
    # unencoded one has its bytes logged once, as the decoded ones.
    raw, decoded = types["URL_REQUEST_JOB_BYTES_READ"], types["URL_REQUEST_JOB_FILTERED_BYTES_READ"]
    found = []
    for events in _events_by_source(log, "URL_REQUEST").values():
        request = None
        counts = {raw: 0, decoded: 0}
        for event in events:
            params = event.get("params", {})
            if event["type"] == start and "url" in params:
                # A redirect starts a new job in the same request: the last one counts.
                request = Request(params["url"], params.get("initiator", ""), False)
                found.append(request)
            elif request is None:
                continue
            elif event["type"] == send:
                request.from_network = True
            elif event["type"] == response_headers:
                status_line, *lines = params["headers"]
                request.status = int(status_line.split()[1])
                request.headers = {name.strip().lower(): value.strip()
                                   for name, _, value in (line.partition(":") for line in lines)}
            elif event["type"] in counts and request.from_network:
                counts[event["type"]] += params["byte_count"]
        if request is not None:
            request.body_bytes = counts[raw] or counts[decoded]
    return found


def bytes_received_from(log, address):
    """All bytes that sockets connected to `address` ("127.0.0.1:8080")
    received: the responses' headers and bodies as they crossed the network."""
    types = log["constants"]["logEventTypes"]
    connect, received = types["TCP_CONNECT"], types["SOCKET_BYTES_RECEIVED"]
    total = 0
    for events in _events_by_source(log, "SOCKET").values():
        remote = {e.get("params", {}).get("remote_address") for e in events if e["type"] == connect}
        if address in remote:
            total += sum(e["params"]["byte_count"] for e in events if e["type"] == received)
    return total
