#!/usr/bin/env python3
"""Writes docs/examples/big-zoo.json: the big zoo that the benchmarks, the soak
and the tests wanting a large zoo share.

The zoo grounds are enlarged to (15, 60)..(135, 135). A grid of gravel paths
(columns every 14 cells from the entrance's column 75, rows every 14 cells from
y = 62) cuts them into 8 x 5 blocks of 13 x 13 cells; each block holds one cage
in its top-left corner, touching the path above and the path to its left, and
the strips beside the paths to its right and below hold vendors, scenery and
the zoo's buildings. Every cage has a pond, a food place for its species, two
to four habitat items of its continent and, in the larger ones, a shelter or a
toy. 300 animals of all the species, 40 keepers in four large resource centres
and 1,500 guests on the paths.

Run it from the repository's root: python3 bench/common/make_big_zoo.py
"""
import json
import os

SPECIES = [  # name, continent, foods (the first is the cage's food place)
    ("African Buffalo", "Africa", "Hay"), ("Lion", "Africa", "Meat"), ("Giraffe", "Africa", "Leaves"),
    ("Zebra", "Africa", "Hay"), ("African Elephant", "Africa", "Hay"), ("Giant Panda", "Asia", "Bamboo"),
    ("Tapir", "Asia", "Fruit"), ("Tiger", "Asia", "Meat"), ("Moose", "America", "Leaves"),
    ("Black Bear", "America", "Fruit"), ("Puma", "America", "Meat"), ("Koala", "Australia", "Eucalyptus"),
    ("Red Kangaroo", "Australia", "Hay"), ("Emu", "Australia", "Seeds"), ("Reindeer", "Arctic", "Lichen"),
    ("Polar Bear", "Arctic", "Fish"), ("Emperor Penguin", "Arctic", "Fish"),
]
HABITAT = {
    "Africa": ["Acacia Tree", "Savanna Grass", "Kopje Rocks", "Baobab Tree"],
    "Asia": ["Bamboo Grove", "Fern Clump", "Mossy Boulder", "Plum Blossom Tree"],
    "America": ["Pine Tree", "Berry Bush", "Granite Boulder", "Birch Tree"],
    "Australia": ["Eucalyptus Tree", "Spinifex Grass", "Red Rock", "Saltbush"],
    "Arctic": ["Snowy Fir", "Lichen Rock", "Ice Block", "Arctic Willow"],
}
SHELTER = {"Arctic": "Ice Den", "America": "Rock Cave"}
# Fences (strength, height): a cage gets, in turn, one of those its species cannot break or climb.
FENCES = [("Bamboo Fence", 2, 3), ("Wire Mesh Fence", 3, 4), ("Stone Wall", 5, 3), ("Electric Fence", 4, 5),
          ("Glass Wall", 5, 5)]
STRENGTH = {"African Buffalo": (3, 2), "Lion": (4, 3), "Giraffe": (3, 4), "Zebra": (2, 2),
            "African Elephant": (5, 3), "Giant Panda": (2, 2), "Tapir": (2, 1), "Tiger": (5, 4), "Moose": (3, 3),
            "Black Bear": (4, 3), "Puma": (3, 5), "Koala": (1, 2), "Red Kangaroo": (2, 4), "Emu": (1, 2),
            "Reindeer": (2, 3), "Polar Bear": (5, 3), "Emperor Penguin": (1, 1)}
# Cage sizes (width, height) in turn; at most 11 so that the strips stay free.
SIZES = [(10, 10), (8, 8), (11, 9), (9, 11), (7, 7), (11, 11), (8, 10), (10, 7)]
VENDORS = ["Snackbar", "Drinks Stand", "Toilets", "Hotdog Stand", "Icecream Stand", "Newspaper Stand",
           "Drinking Well"]
SCENERY = ["Park Bench", "Flower Bed", "Trash Bin", "Street Lamp", "Topiary Bush", "Bird Bath",
           "Recycling Bin", "Palm Planter"]

COLUMNS = [19 + 14 * i for i in range(9)]  # 19 .. 131; 75 is the entrance's path
ROWS = [62 + 14 * j for j in range(6)]  # 62 .. 132
ENTRANCE_PATH = {(75, y) for y in range(130, 141)}  # laid by the new zoo
ANIMALS = 300
GUESTS = 1500


def main():
    cages, objects, animals = [], [], []
    taken = set()
    n = 0
    blocks = [(i, j) for j in range(len(ROWS) - 1) for i in range(len(COLUMNS) - 1)]
    # The animals shared out over the cages by their room.
    rooms = []
    for k, _ in enumerate(blocks):
        w, h = SIZES[k % len(SIZES)]
        rooms.append((w - 2) * (h - 2))
    share = [ANIMALS * r // sum(rooms) for r in rooms]
    for k in range(ANIMALS - sum(share)):
        share[k % len(share)] += 1

    def put(name, x, y, size=1):
        cells = {(x + a, y + b) for a in range(size) for b in range(size)}
        assert not cells & taken, (name, x, y)
        taken.update(cells)
        objects.append({"name": name, "at": [x, y]})

    centres = {(1, 1), (5, 1), (2, 3), (6, 3)}  # blocks with a large resource centre
    for k, (i, j) in enumerate(blocks):
        x0, y0 = COLUMNS[i] + 1, ROWS[j] + 1
        w, h = SIZES[k % len(SIZES)]
        if (i, j) in centres:
            w, h = min(w, 9), min(h, 9)
        name, continent, food = SPECIES[k % len(SPECIES)]
        x1, y1 = x0 + w - 1, y0 + h - 1
        strength, height = STRENGTH[name]
        fits = [f for f, s, hh in FENCES if s >= strength and hh >= height]
        fence = fits[k % len(fits)]
        water = [[x0 + 1 + a, y0 + 1 + b] for a in range(2) for b in range(2 if h > 7 else 1)]
        cages.append({"from": [x0, y0], "to": [x1, y1], "fence": fence, "soil": continent,
                      "water": water})
        inside = {(x, y) for x in range(x0 + 1, x1) for y in range(y0 + 1, y1)}
        taken.update((x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1))
        used = {tuple(c) for c in water}
        # Food place, habitat items and a shelter along the inner bottom-right edge.
        spots = [(x1 - 1, y1 - 1), (x1 - 1, y0 + 1), (x0 + 1, y1 - 1), (x1 - 2, y0 + 3), (x0 + 3, y1 - 2)]
        things = [food] + HABITAT[continent][: 2 + (w * h >= 80) + (w * h >= 100)]
        for thing, spot in zip(things, spots):
            objects.append({"name": thing, "at": list(spot)})
            used.add(spot)
        if w >= 9 and h >= 9:
            shelter = SHELTER.get(continent, "Wooden Shelter")
            sx, sy = x0 + (w - 2) // 2, y0 + (h - 2) // 2
            cells = {(sx + a, sy + b) for a in range(2) for b in range(2)}
            if not cells & used:
                objects.append({"name": shelter, "at": [sx, sy]})
                used |= cells
        free = sorted(inside - used, key=lambda c: (c[1], c[0]))
        assert len(free) >= share[k], (name, len(free), share[k])
        for a in range(share[k]):
            at = free[a * len(free) // share[k]]
            animals.append({"species": name, "female": a % 2 == 1, "at": list(at), "age": 2 + a % 9})
        # The strips: beside the path to the right (x = x0 + 12) and the one below (y = y0 + 12).
        right, below = x0 + 12, y0 + 12
        if (i, j) in centres:
            put("Large Resource Centre", x0 + 10, y0 + 10, 3)
        elif k % 5 == 2:
            put("Gift Shop", x0 + 11, y0 + 11, 2)
        for y in range(y0, y0 + 10, 3):
            if (right, y) not in taken:
                put(VENDORS[n % len(VENDORS)] if (y - y0) % 6 == 0 else SCENERY[n % len(SCENERY)], right, y)
                n += 1
        for x in range(x0 + 1, x0 + 10, 4):
            if (x, below) not in taken:
                put(SCENERY[n % len(SCENERY)], x, below)
                n += 1
    # The paths: every column from the top row to the bottom row, every row
    # across, each cell once, the entrance's path left as the new zoo laid it.
    cells = []
    for y in ROWS:
        cells += [[x, y] for x in range(COLUMNS[0], COLUMNS[-1] + 1)]
    for x in COLUMNS:
        cells += [[x, y] for y in range(ROWS[0], ROWS[-1] + 1) if y not in ROWS]
    cells = [c for c in cells if tuple(c) not in ENTRANCE_PATH]
    species = sorted({s for s, _, _ in SPECIES})
    zoo = {
        "money": 40000000,
        "unlocked": species,
        "cages": [{"from": [15, 60], "to": [135, 135], "fence": "Zoo Fence", "soil": "zoo"}] + cages,
        "pathways": [{"name": "Gravel Path", "cells": cells}],
        "objects": objects,
        "keepers": 40,
        "animals": animals,
        "mission": 255,
        "guests": GUESTS,
    }
    out = os.path.join("docs", "examples", "big-zoo.json")
    # One line per entry of a list, so that a change shows in a diff.
    lines = []
    for key, value in zoo.items():
        if isinstance(value, list) and key != "unlocked":
            items = ",\n    ".join(json.dumps(v, separators=(", ", ": ")) for v in value)
            lines.append(f'  "{key}": [\n    {items}\n  ]')
        else:
            lines.append(f'  "{key}": {json.dumps(value)}')
    with open(out, "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")
    print(out, len(cages), "cages,", len(animals), "animals,", len(objects), "objects,", len(cells), "path cells")


if __name__ == "__main__":
    main()
