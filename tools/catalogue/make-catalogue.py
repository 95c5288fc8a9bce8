#!/usr/bin/env python3
"""The server's catalogue, written from the game's master tables so that the two never part.

Reads content/tables (ElementTable, ItemData, ShopData, InitialItemTable) and writes
content/server/catalogue.json: every element with its range rule, one product per item (one of
the item's counting element), every shop set (a set holding an after-story ticket has product
type 1, any other 0) and the starting gift. Edit the tables, then run from the repository root:

    python3 tools/catalogue/make-catalogue.py           # writes the catalogue
    python3 tools/catalogue/make-catalogue.py --check   # fails when the catalogue is out of date
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLES = ROOT / "content" / "tables"
CATALOGUE = ROOT / "content" / "server" / "catalogue.json"

ELEMENT_TYPES = {"None": "none", "Favorability": "favorability", "Time": "time", "Item": "item"}
TICKET_PRODUCT_TYPE = 1
ORDINARY_PRODUCT_TYPE = 0


def read(name):
    path = TABLES / name
    try:
        return json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        sys.exit(f"make-catalogue: cannot read {path}: {error}")


def fail(where, message):
    sys.exit(f"make-catalogue: {where}: {message}")


def build():
    elements = []
    for row in read("ElementTable.json"):
        kind = ELEMENT_TYPES.get(row.get("type"))
        if kind is None:
            fail(f"ElementTable.json {row.get('key')}", f"unknown type {row.get('type')!r}")
        elements.append({"element_id": row["elementId"], "type": kind})

    products, tickets = [], set()
    for row in read("ItemData.json"):
        if not row.get("productId"):
            continue
        if not row.get("numElementId"):
            fail(f"ItemData.json item {row['id']}", "sold (productId) but counted by no element")
        products.append({"product_id": row["productId"], "element_id": row["numElementId"],
                         "count": 1})
        if row.get("type") == "AfterStoryTicket":
            tickets.add(row["productId"])

    known = {product["product_id"] for product in products}
    sets = []
    for row in read("ShopData.json"):
        unknown = [p for p in row["productIds"] if p not in known]
        if unknown:
            fail(f"ShopData.json set {row['setId']}", f"products {unknown} are no item's")
        kind = TICKET_PRODUCT_TYPE if tickets & set(row["productIds"]) else ORDINARY_PRODUCT_TYPE
        sets.append({"set_id": row["setId"], "product_type": kind, "price": row["price"],
                     "product_ids": row["productIds"]})

    gift = [{"element_id": row["elementId"], "count": row["value"]}
            for row in read("InitialItemTable.json") if row["value"] > 0]
    return {"elements": elements, "products": products, "product_sets": sets,
            "starting_gift": gift}


def write(catalogue):
    """One record a line, as the file has always been laid out."""
    def record(value):
        return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))

    parts = []
    for name, rows in catalogue.items():
        body = ",\n".join("    " + record(row) for row in rows)
        parts.append(f'  "{name}": [\n{body}\n  ]')
    return "{\n" + ",\n".join(parts) + "\n}\n"


def main():
    text = write(build())
    if "--check" in sys.argv[1:]:
        current = CATALOGUE.read_text(encoding="utf-8") if CATALOGUE.exists() else ""
        if current != text:
            sys.exit(f"make-catalogue: {CATALOGUE.relative_to(ROOT)} is not what the tables "
                     "make; run python3 tools/catalogue/make-catalogue.py")
        return
    CATALOGUE.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
