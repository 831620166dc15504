#!/usr/bin/env python3
"""Writes level files (assets/text/data/levels/LevelNN.xml) from the level sheets in sheets.py.

    tools/levelmaker/levelmaker.py [LevelNN ...]

Every sheet names its junk, creatures, obstacles, thieves, enemies, generators and scenery;
this tool lays them out along the level the way the designers place them: junk spread
evenly over the stretch with some jitter, each kind at the depth it floats at (bed kinds
resting on the bed at y 728 - height), creatures in their own bands, generators just off the
left end; whatever would start on top of something else moves sideways to a free place. The layout is drawn from a random sequence seeded by the level's name, so a run
writes the same file again; change the sheet (or its seed) to move things. Sizes come from
the item sheets in assets/items/ (their data-box), kinds from DataBlocks.xml.
"""
import os
import random
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import sheets  # noqa: E402

DRAGABLE = "03C9212C-CC98-4752-89C0-A406FB6DF8C0"
ENEMY = "4EC81910-31CD-4254-8DBA-81C7EE4C9750"
SIMPLE = "C0803304-ED04-4007-98D1-40C94288EAC0"
BASE = "CE491A88-5318-4E21-A27D-00B48A06086C"
BED_LINE = 728
TYPE_EX = {"relic": "historical", "oddity": "bizarre", "hazard": "radioactive"}

# Depth bands (y of the top edge) of the creatures, thieves and obstacles.
CREATURE_Y = {
    "duck": (194, 194), "frog": (238, 246), "perch": (300, 580), "carp": (320, 550),
    "turtle": (320, 420), "gull": (184, 184), "otter": (196, 202), "scrap_raft": (162, 162),
    "floating_log": (205, 205), "channel_buoy": (172, 172),
}
ENEMY_SPEED = {"pike": 90, "catfish": 55, "eel": 130, "sludge_blob": 35}
ENEMY_Y = {"pike": (440, 520), "catfish": (480, 540), "eel": (400, 480), "sludge_blob": (500, 560)}


def read_kinds():
    tree = ET.parse(os.path.join(ROOT, "assets/text/data/properties/DataBlocks.xml"))
    kinds = {}
    for e in tree.getroot():
        k = dict(e.attrib)
        k["weight"] = sum(float(m.get("weight")) for m in e.findall("Material"))
        kinds[k["name"]] = k
    return kinds


def read_sizes():
    """Width and height of every picture of the item sheets (their data-box)."""
    sizes = {}
    folder = os.path.join(ROOT, "assets/items")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".svg"):
            continue
        text = open(os.path.join(folder, name), encoding="utf-8").read()
        for m in re.finditer(r'data-(?:layer|anim)="images/[a-z]+/([a-z_]+)"', text):
            box = re.search(r'<rect data-box=""[^>]*?width="([\d.]+)" height="([\d.]+)"', text[m.end():m.end() + 3000])
            if box and m.group(1) not in sizes:
                sizes[m.group(1)] = (float(box.group(1)), float(box.group(2)))
    return sizes


def num(v):
    return ("%g" % v) if isinstance(v, float) else str(v)


def dragable(kind, x, y, vel, amp, z=1, flip=False, extra=()):
    attrs = [("id", DRAGABLE), ("x", x), ("y", y), ("parallax", 1), ("z_order", z), ("image", kind["image"]),
             ("scale", 1), ("color", "FFFFFFFF"), ("is_flip", 1 if flip else 0), ("data_block", kind["guid"]),
             ("vel_x", vel), ("vel_y", y), ("amplitude", amp)]
    attrs += list(extra)
    return "  <Dragable " + " ".join('%s="%s"' % (k, num(v)) for k, v in attrs) + "/>"


def background(cls, image, x, y, parallax, mod=None):
    attrs = [("id", cls), ("x", x), ("y", y), ("parallax", parallax), ("z_order", 1), ("image", image),
             ("scale", 1), ("color", "FFFFFFFF"), ("is_flip", 0)]
    if mod is not None:
        attrs.append(("is_mod_draw", mod))
    tag = "SimpleBackground" if cls == SIMPLE else "BackgroundBaseLayer"
    return "  <%s %s/>" % (tag, " ".join('%s="%s"' % (k, num(v)) for k, v in attrs))


def junk_y(rng, kind, size, band):
    """The resting height of a piece of junk: its sheet's band, or the kind's own depth."""
    h = size[1]
    if float(kind["base_x_vel"]) == 0:
        return int(BED_LINE - h)
    if band == "surface":
        return rng.randint(200, 232)
    if band == "deep":
        return rng.randint(420, min(560, int(BED_LINE - h - 20)))
    if kind["weight"] >= 15:  # heavy things float low
        return rng.randint(360, min(560, int(BED_LINE - h - 20)))
    if rng.random() < 0.4:
        return rng.randint(200, 232)
    return rng.randint(300, min(540, int(BED_LINE - h - 20)))


def spread(rng, count, left, right):
    """count x positions over [left, right): one per equal slot with jitter."""
    if count == 0:
        return []
    slot = (right - left) / count
    return [int(left + slot * (i + 0.15 + 0.7 * rng.random())) for i in range(count)]


def covers(a, b):
    """Whether a hides much of b or b of a where the level starts: over 30 % of the smaller one,
    or any real overlap of two things that never move (they would sit in each other for good)."""
    ox = min(a["x"] + a["w"], b["x"] + b["w"]) - max(a["x"], b["x"])
    oy = min(a["y"] + a["h"], b["y"] + b["h"]) - max(a["y"], b["y"])
    if ox <= 0 or oy <= 0:
        return False
    if a["vel"] == 0 and b["vel"] == 0:
        return ox > 4 and oy > 4
    return ox * oy > 0.3 * min(a["w"] * a["h"], b["w"] * b["h"])


def unclutter(pieces, fixed, left, width, keep_order=False):
    """Moves each piece that would start on top of something of `fixed` or an earlier piece
    sideways to the nearest free place (steps of 24 px, at most 480 away); the rest keep the
    places the random sequence gave them."""
    placed = list(fixed)
    for piece in pieces if keep_order else sorted(pieces, key=lambda i: (i["x"], i["y"])):
        home = piece["x"]
        for step in [0] + [s * d for s in range(24, 481, 24) for d in (1, -1)]:
            x = home + step
            if x < left or x > width - piece["w"] - 10:
                continue
            piece["x"] = x
            if not any(covers(piece, o) for o in placed):
                break
        else:
            piece["x"] = home
        placed.append(piece)


def tiles(width, parallax):
    reach = 1024 + (width - 1024) * parallax
    x, out = 0, []
    while x < reach:
        out.append(x)
        x += 1024
    return out


def make(name, sheet, kinds, sizes):
    rng = random.Random(sheet.get("seed", name))
    width = sheet["width"]
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- %s: %s -->" % (sheet["title"], sheet["theme"]),
             "<!-- Made by tools/levelmaker from its sheet in tools/levelmaker/sheets.py. -->",
             '<Level width="%d" water_line="230" is_night_vision="%d">' % (width, 1 if sheet.get("night") else 0),
             "  <!-- Junk, creatures and obstacles (drawn over the scenery below them). -->"]

    # Junk: every piece with its marks (special, hidden/loot, two-crane, depth layer).
    pieces = []
    for entry in sheet["garbage"]:
        kname, count = entry[0], entry[1]
        opts = entry[2] if len(entry) > 2 else {}
        for i in range(count):
            pieces.append({"kind": kname, "two": i < opts.get("two", 0), "tag_ex": opts.get("tag_ex") if i < opts.get("tagged", count) else None,
                           "z": opts.get("z", 1), "band": opts.get("band")})
    for kname, fact in sheet.get("special", {}).items():
        for p in pieces:
            if p["kind"] == kname and "fact" not in p and not p["tag_ex"] == "hidden":
                p["fact"] = fact
                break
        else:
            for p in pieces:
                if p["kind"] == kname and "fact" not in p:
                    p["fact"] = fact
                    break
            else:
                raise SystemExit("%s: no %s for the special fact %s" % (name, kname, fact))
    rng.shuffle(pieces)
    left, right = sheet.get("junk_from", 60), width - 140
    xs = spread(rng, len(pieces), left, right)
    items = []
    for p, x in zip(pieces, xs):
        kind = kinds[p["kind"]]
        size = sizes[p["kind"]]
        x = min(x, int(width - size[0] - 10))
        y = junk_y(rng, kind, size, p["band"])
        base = float(kind["base_x_vel"])
        vel = 0 if base == 0 else int(round(base * rng.uniform(0.7, 1.35) * rng.choice((1, -1))))
        amp = int(float(kind["base_amplitude"]))
        extra = []
        if p["tag_ex"]:
            extra.append(("tag_ex", p["tag_ex"]))
        if "fact" in p:
            extra += [("special_fact", p["fact"]), ("parts_type", "sparkle"), ("parts_x", int(size[0] / 2)), ("parts_y", 10)]
        if p["two"]:
            extra.append(("dragged_by_2", 1))
        extra.append(("type_ex", TYPE_EX.get(kind["tag"], "none")))
        if "fact" in p:
            extra.append(("is_special", 1))
        items.append({"kind": kind, "x": x, "y": y, "w": size[0], "h": size[1], "vel": vel, "amp": amp, "z": p["z"],
                      "extra": extra})

    # Creatures, obstacles and thieves, each spread over the level on its own.
    others = []
    for group in ("living", "obstacles", "thieves"):
        for entry in sheet.get(group, []):
            kname, count = entry[0], entry[1]
            kind = kinds[kname]
            size = sizes[kname]
            for x in spread(rng, count, 80, width - size[0] - 40):
                base = float(kind["base_x_vel"])
                if kname == "river_rock":
                    y = int(BED_LINE - size[1])
                else:
                    lo, hi = CREATURE_Y[kname]
                    y = rng.randint(lo, hi)
                speed = 0 if base == 0 else int(round(base * rng.uniform(0.8, 1.3)))
                left_way = speed != 0 and rng.random() < 0.5
                flip = left_way and kind["type"] == "living" or (kname == "scrap_raft" and left_way)
                others.append({"kind": kind, "x": x, "y": y, "w": size[0], "h": size[1], "vel": -speed if left_way else speed,
                               "amp": int(float(kind["base_amplitude"])), "flip": flip})
    # Nothing starts on top of something else: creatures, obstacles and thieves apart first
    # (in their own order), then the junk off them all.
    unclutter(others, [], 80, width, keep_order=True)
    unclutter(items, others, left, width)
    lines += [dragable(i["kind"], i["x"], i["y"], i["vel"], i["amp"], z=i["z"], extra=i["extra"])
              for i in sorted(items, key=lambda i: (i["x"], i["y"]))]
    lines += [dragable(o["kind"], o["x"], o["y"], o["vel"], o["amp"], flip=o["flip"], extra=[("type_ex", "none")])
              for o in others]
    for kname, tmin, tmax, yrange, y in sheet.get("generators", []):
        kind = kinds[kname]
        size = sizes[kname]
        lines.append(dragable(kind, int(-size[0] - 20), y, int(float(kind["base_x_vel"])), int(float(kind["base_amplitude"])),
                              extra=[("is_generator", 1), ("gen_time_min", tmin), ("gen_time_max", tmax),
                                     ("y_gen_range", yrange), ("type_ex", "none")]))

    enemies = sheet.get("enemies", [])
    if enemies:
        lines.append("  <!-- What knocks the claw away. -->")
        flat = [k for k, n in enemies for _ in range(n)]
        for i, (kname, x) in enumerate(zip(flat, spread(rng, len(flat), 400, width - 300))):
            lo, hi = ENEMY_Y[kname]
            speed = ENEMY_SPEED[kname] * (1 if i % 2 else -1)
            lines.append('  <Enemy id="%s" x="%d" y="%d" parallax="1" z_order="1" image="data\\images\\enemies\\%s.anm" '
                         'scale="1" color="FFFFFFFF" is_flip="%d" speed="%d"/>' % (ENEMY, x, rng.randint(lo, hi), kname, 1 if speed < 0 else 0, speed))

    # Scenery, front to back.
    region = sheet["region"]
    look = sheet.get("look", {})
    night = "_night" if sheet.get("night") else ""
    pic = lambda n: "data\\images\\scenery\\" + n.replace("/", "\\")
    lines.append("  <!-- Scenery, front to back: river bed, water edge, near bank, far bank, underwater, sky.\n"
                 "       Only what lies under the water is drawn with the waves. -->")
    sites = sheet.get("sites", [])
    for s in [s for s in sites if s[3] == 1]:
        lines.append(background(SIMPLE, pic(s[0]), s[1], s[2], 1, 1))
    for x in tiles(width, 1):
        lines.append(background(SIMPLE, pic(look.get("bed", region + "/bed")), x, 600, 1, 1))
    for s in [s for s in sites if s[3] == 0.75]:
        lines.append(background(SIMPLE, pic(s[0]), s[1], s[2], 0.75, 0))
    if look.get("edge", "") is not None:
        for x in tiles(width, 0.75):
            lines.append(background(SIMPLE, pic(look.get("edge", region + "/edge")), x, 140, 0.75, 0))
    for s in [s for s in sites if s[3] == 0.5]:
        lines.append(background(SIMPLE, pic(s[0]), s[1], s[2], 0.5, 0))
    for x in tiles(width, 0.5):
        lines.append(background(SIMPLE, pic(look.get("near", region + "/near" + night)), x, 80, 0.5, 0))
    for s in [s for s in sites if s[3] == 0.25]:
        lines.append(background(SIMPLE, pic(s[0]), s[1], s[2], 0.25, 0))
    for x in tiles(width, 0.25):
        lines.append(background(SIMPLE, pic(look.get("far", region + "/far" + night)), x, 60, 0.25, 0))
    for s in [s for s in sites if s[3] == 0]:
        lines.append(background(SIMPLE, pic(s[0]), s[1], s[2], 0, 0))
    lines.append(background(BASE, pic(look.get("water", region + "/water")), 0, 228, 0))
    lines.append(background(SIMPLE, pic(look.get("sky", region + "/sky" + night)), 0, 0, 0, 0))
    lines.append("</Level>")
    return "\n".join(lines) + "\n"


def main(argv):
    kinds = read_kinds()
    sizes = read_sizes()
    names = argv or sorted(sheets.LEVELS)
    for name in names:
        out = os.path.join(ROOT, "assets/text/data/levels", name + ".xml")
        with open(out, "w", encoding="utf-8") as f:
            f.write(make(name, sheets.LEVELS[name], kinds, sizes))
        print("wrote", os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main(sys.argv[1:])
