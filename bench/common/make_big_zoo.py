#!/usr/bin/env python3
"""Writes docs/examples/big-zoo.json: the big zoo that the benchmarks, the soak
and the tests wanting a large zoo share.

The zoo grounds are enlarged to (15, 60)..(135, 135). A grid of gravel paths
(columns every 14 cells from the entrance's column 75, rows every 14 cells from
y = 62) cuts them into 8 x 5 blocks of 13 x 13 cells; each block holds one cage
in its top-left corner, touching the path above and the path to its left, and
the strips beside the paths to its right and below hold vendors, scenery and
the zoo's buildings (four large resource centres, ten research stations, gift
shops).

The cages are built to keep their animals for a year: each has the water its
animals drink, rocks of its continent whose points match its size (rocks never
age, so the habitat items keep their full score), a shelter, a toy and its
food place, and starts with animals that need at most START_SPACE of its
cells, all grown up and of mixed ages. Their habitat then rates 95 or more and
they breed; what keeps them well beyond that is the player's part (research,
cures, keepers), which the soak plays. 300 animals of all the species, 40
keepers and 1,500 guests on the paths.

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
# Habitat items that never age (rocks carry their own name as their dead form),
# with their points: a cage scores full habitat items when their points reach
# its size, and these keep that score all year.
ROCKS = {"Africa": [("Kopje Rocks", 12), ("Termite Mound", 8)], "Asia": [("Mossy Boulder", 10)],
         "America": [("Granite Boulder", 10), ("Fallen Log", 6)], "Australia": [("Red Rock", 12)],
         "Arctic": [("Ice Block", 10), ("Snowy Boulder", 10), ("Lichen Rock", 8)]}
TOYS = ["Play Ball", "Log Pile", "Tyre Swing", "Scratching Post", "Climbing Frame"]
RESEARCH = {"Africa": "African Research Station", "Asia": "Asian Research Station",
            "America": "American Research Station", "Australia": "Australian Research Station",
            "Arctic": "Arctic Research Station"}
CONTINENTS = ["Africa", "Asia", "America", "Australia", "Arctic"]
# What each species needs (space and water per animal, from its definition).
NEEDS = {"African Buffalo": (12, 4), "Lion": (16, 0), "Giraffe": (20, 0), "Zebra": (12, 0),
         "African Elephant": (25, 6), "Giant Panda": (12, 2), "Tapir": (10, 6), "Tiger": (16, 4),
         "Moose": (16, 4), "Black Bear": (14, 2), "Puma": (12, 0), "Koala": (6, 0), "Red Kangaroo": (12, 0),
         "Emu": (10, 0), "Reindeer": (12, 2), "Polar Bear": (18, 8), "Emperor Penguin": (6, 8)}
# Fences (strength, height): a cage gets, in turn, one of those its species cannot break or climb.
FENCES = [("Bamboo Fence", 2, 3), ("Wire Mesh Fence", 3, 4), ("Stone Wall", 5, 3), ("Electric Fence", 4, 5),
          ("Glass Wall", 5, 5)]
STRENGTH = {"African Buffalo": (3, 2), "Lion": (4, 3), "Giraffe": (3, 4), "Zebra": (2, 2),
            "African Elephant": (5, 3), "Giant Panda": (2, 2), "Tapir": (2, 1), "Tiger": (5, 4), "Moose": (3, 3),
            "Black Bear": (4, 3), "Puma": (3, 5), "Koala": (1, 2), "Red Kangaroo": (2, 4), "Emu": (1, 2),
            "Reindeer": (2, 3), "Polar Bear": (5, 3), "Emperor Penguin": (1, 1)}
# Cage sizes (width, height) in turn; at most 11 so that the strips stay free.
SIZES = [(11, 11), (11, 10), (10, 11), (11, 11), (10, 10), (11, 9), (9, 11)]
VENDORS = ["Snackbar", "Drinks Stand", "Toilets", "Hotdog Stand", "Icecream Stand", "Newspaper Stand",
           "Drinking Well"]
SCENERY = ["Park Bench", "Flower Bed", "Trash Bin", "Street Lamp", "Topiary Bush", "Bird Bath",
           "Recycling Bin", "Palm Planter"]

COLUMNS = [19 + 14 * i for i in range(9)]  # 19 .. 131; 75 is the entrance's path
ROWS = [62 + 14 * j for j in range(6)]  # 62 .. 132
ENTRANCE_PATH = {(75, y) for y in range(130, 141)}  # laid by the new zoo
ANIMALS = 300
GUESTS = 1500
# How full a cage starts: its animals need up to this share of its cells (the
# space then rates 87 of 100, the habitat 95) and all of its water. Breeding
# goes on while the habitat rates 90 or more, so the cages have room for about
# a tenth more animals before it stops, and again as the old ones die.
START_SPACE = 1.15


def cage_plan(k, w, h):
    """What cage k of w x h cells holds: the species, and the land rows (from
    the fence at the bottom up) that the items, the shelter and the walkers
    need, the rest of the inside being the pond; and how many animals fit."""
    name, continent, food = SPECIES[k % len(SPECIES)]
    space, water = NEEDS[name]
    inner_w, inner_h = w - 2, h - 2
    rocks, points = 0, 0
    while points < w * h:
        points += ROCKS[continent][rocks % len(ROCKS[continent])][1]
        rocks += 1
    items = 2 + rocks + 1  # the food place, a toy, the rocks and a plant
    land = 4
    while (inner_w * land) // 2 - 2 < items:  # every other cell, less the shelter's
        land += 1
    assert land < inner_h, (name, w, h)
    cap = int(START_SPACE * w * h / space)
    if water:
        cap = min(cap, inner_w * (inner_h - land) // water)
    return name, continent, food, space, water, cap, land


def main():
    cages, objects, animals = [], [], []
    taken = set()
    n = 0
    blocks = [(i, j) for j in range(len(ROWS) - 1) for i in range(len(COLUMNS) - 1)]
    centres = {(1, 1), (5, 1), (2, 3), (6, 3)}  # blocks with a large resource centre
    research = [k for k in range(len(blocks)) if k % 4 == 3]  # blocks with a research station
    sizes = []
    for k, (i, j) in enumerate(blocks):
        w, h = SIZES[k % len(SIZES)]
        if (i, j) in centres:
            w, h = min(w, 9), min(h, 9)
        sizes.append((w, h))
    # The animals shared out over the cages by what each can hold.
    caps = [cage_plan(k, w, h)[5] for k, (w, h) in enumerate(sizes)]
    assert sum(caps) >= ANIMALS, sum(caps)
    share = [max(2, ANIMALS * c // sum(caps)) for c in caps]
    k = 0
    while sum(share) < ANIMALS:
        if share[k % len(share)] < caps[k % len(share)]:
            share[k % len(share)] += 1
        k += 1
    while sum(share) > ANIMALS:
        k = max(range(len(share)), key=lambda c: share[c])
        share[k] -= 1
    assert all(2 <= s <= c for s, c in zip(share, caps)), list(zip(share, caps))

    def put(name, x, y, size=1):
        cells = {(x + a, y + b) for a in range(size) for b in range(size)}
        assert not cells & taken, (name, x, y)
        taken.update(cells)
        objects.append({"name": name, "at": [x, y]})

    for k, (i, j) in enumerate(blocks):
        x0, y0 = COLUMNS[i] + 1, ROWS[j] + 1
        w, h = sizes[k]
        name, continent, food, space, water, cap, land = cage_plan(k, w, h)
        x1, y1 = x0 + w - 1, y0 + h - 1
        strength, height = STRENGTH[name]
        fits = [f for f, s, hh in FENCES if s >= strength and hh >= height]
        fence = fits[k % len(fits)]
        taken.update((x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1))
        # The land at the bottom: a shelter in its right-hand corner and items
        # on every other cell like the dark squares of a board (animals walk
        # past items, not over water): the food place first, then a toy, rocks
        # until their points reach the cage's size, and a plant of the
        # continent. The pond above it, filled row by row from the top-left, as
        # large as the animals' water needs.
        land = cage_plan(k, w, h)[6]
        shelter = SHELTER.get(continent, "Wooden Shelter")
        used = {(x1 - 1 - a, y1 - 1 - b) for a in range(2) for b in range(2)}
        objects.append({"name": shelter, "at": [x1 - 2, y1 - 2]})
        lattice = [(x, y) for y in range(y1 - 1, y1 - 1 - land, -1) for x in range(x1 - 1, x0, -1)
                   if (x + y - x1 - y1) % 2 == 0 and (x, y) not in used]
        things = [food, TOYS[k % len(TOYS)]]
        points, r = 0, 0
        while points < w * h:
            rock, worth = ROCKS[continent][r % len(ROCKS[continent])]
            things.append(rock)
            points += worth
            r += 1
        things += HABITAT[continent][:1]
        assert len(things) <= len(lattice), (name, len(things), len(lattice))
        for thing, spot in zip(things, lattice):
            objects.append({"name": thing, "at": list(spot)})
            used.add(spot)
        wanted = share[k] * water
        pond = [[x, y] for y in range(y0 + 1, y1 - land) for x in range(x0 + 1, x1)][:wanted]
        assert len(pond) == wanted, (name, len(pond), wanted)
        used |= {tuple(c) for c in pond}
        cages.append({"from": [x0, y0], "to": [x1, y1], "fence": fence, "soil": continent, "water": pond})
        inside = {(x, y) for x in range(x0 + 1, x1) for y in range(y0 + 1, y1)}
        free = sorted(inside - used, key=lambda c: (c[1], c[0]))
        for a in range(share[k]):
            at = free[a * len(free) // share[k]]
            # Grown-ups of mixed ages, so that they breed at once and do not all
            # grow old together.
            animals.append({"species": name, "female": a % 2 == 1, "at": list(at), "age": 20 + (a * 13) % 40})
        # The strips: beside the path to the right (x = x0 + 12) and the one below (y = y0 + 12).
        right, below = x0 + 12, y0 + 12
        if (i, j) in centres:
            put("Large Resource Centre", x0 + 10, y0 + 10, 3)
        elif k in research:
            put(RESEARCH[CONTINENTS[research.index(k) % len(CONTINENTS)]], x0 + 11, y0 + 11, 2)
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
    print("capacity", sum(caps), "shares", share)


if __name__ == "__main__":
    main()
