#!/usr/bin/env python3
"""Writes the demonstration species database (data/DB) and the demonstration tables
(data/Demo.tab, data/DemoAlpen.tab) from the species in demo_species.py.

The species list has the compiled-list layout the program reads: "$ " header lines, then
one record per line with nine TAB fields; taxon IDs are the record positions, genera and
families are records of their own placed after the taxa. The trait tables hold invented,
illustrative values; only the names and the local names are real.

Run from anywhere: python3 tools/make_demo_db.py"""

import hashlib
import os
import random

from demo_species import AGGREGATES, FAMILIES, SECTIONS, SPECIES, SUBSPECIES, SYNONYMS

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DB = os.path.join(TOP, "data", "DB")
RANK_CODES = "1 frm.;1 var.;1 subsp.;1 spec.;0 aggr.;1 sect.;9 sensu;8 cf.;7 \u00d7"
DEMO_NOTE = ("$ Illustrative demonstration values: invented for trying out the program, "
             "not taken from any published source.")
HEADER = [("taxname", "Taxon_name", "s"), ("plain", "Taxon_plain", "s"),
          ("hitax", "High_Taxa", "s"), ("status", "Status", "s"), ("taxnr", "Taxon_ID", "i"),
          ("rank", "Taxon_rank", "i"), ("partof", "Part_of", "s"),
          ("synto", "Synonym_to", "i"), ("layer", "Taxon_layer", "s")]


def rows(text):
    return [line.split("|") for line in text.strip().splitlines()]


def stable(name, salt, modulo):
    """A number 0..modulo-1 that depends only on the name and the salt."""
    digest = hashlib.md5((salt + name).encode("utf-8")).hexdigest()
    return int(digest[:8], 16) % modulo


class Record:
    def __init__(self, taxname, plain, status, rank, layer):
        self.taxname, self.plain, self.status = taxname, plain, status
        self.rank, self.layer = str(rank), str(layer)
        self.hitax = self.partof = self.synto = ""
        self.taxnr = ""

    def line(self):
        return "\t".join([self.taxname, self.plain, self.hitax, self.status, self.taxnr,
                          self.rank, self.partof, self.synto, self.layer])


def build_records():
    records, by_plain, info = [], {}, {}

    def add(record):
        assert record.plain not in by_plain, "duplicate plain name " + record.plain
        record.taxnr = str(len(records))
        records.append(record)
        by_plain[record.plain] = record
        return record

    for name, authors, layer, habitat, de, fr, it in rows(SPECIES):
        add(Record(name + " " + authors, name, "A", 4, layer))
        info[name] = (habitat, layer, de, fr, it)
    for species, epithet, authors, layer, habitat, de, fr, it in rows(SUBSPECIES):
        plain = species + " subsp. " + epithet
        sub = add(Record(plain + " " + authors, plain, "A", 3, layer))
        sub.partof = by_plain[species].taxnr
        info[plain] = (habitat, layer, de, fr, it)
    for aggregate, members in rows(AGGREGATES):
        members = members.split(",")
        layers = {by_plain[m].layer for m in members}
        record = add(Record(aggregate, aggregate, "A", 5, layers.pop() if len(layers) == 1 else 0))
        for member in members:
            by_plain[member].partof = record.taxnr
    for section, authors, members in rows(SECTIONS):
        record = add(Record(section + " " + authors, section, "A", 6, 3))
        for member in members.split(","):
            by_plain[member].partof = record.taxnr
    for name, authors, accepted in rows(SYNONYMS):
        target = by_plain[accepted]
        synonym = add(Record(name + " " + authors, name, "S", 4, target.layer))
        synonym.synto = target.taxnr

    def genus_of(record):
        if record.status == "S":
            return records[int(record.synto)].plain.split(" ")[0]
        return record.plain.split(" ")[0]

    taxa = list(records)
    family_of = {g: f for f, genera in FAMILIES.items() for g in genera.split()}
    genera = []
    for record in taxa:
        genus = genus_of(record)
        assert genus in family_of, "no family for " + genus
        if record.status == "A" and genus not in genera:
            genera.append(genus)
    genus_records = {}
    for genus in genera:
        layers = {r.layer for r in taxa if r.status == "A" and r.plain.split(" ")[0] == genus}
        genus_records[genus] = add(Record(genus + " spec.", genus + " spec.", "AAAA", 7,
                                          layers.pop() if len(layers) == 1 else 0))
    for record in taxa:
        record.hitax = genus_records[genus_of(record)].taxnr
    families = []
    for genus in genera:
        if family_of[genus] not in families:
            families.append(family_of[genus])
    for family in families:
        layers = {genus_records[g].layer for g in genera if family_of[g] == family}
        record = add(Record(family + " spec.", family + " spec.", "AAAA", 8,
                            layers.pop() if len(layers) == 1 else 0))
        record.hitax = "X"
        for genus in genera:
            if family_of[genus] == family:
                genus_records[genus].hitax = record.taxnr
    return records, info


def write(path, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines))


def write_species_list(records):
    lines = ["$ lstaggrsub\t" + RANK_CODES]
    lines += ["$ %s\t%s\t%s" % h for h in HEADER]
    lines += [r.line() for r in records]
    write(os.path.join(DB, "SpeciesListCH.txt"), lines)


INDICATOR_BASE = {  # F R N L T K by habitat
    "F": (3, 3, 3, 2, 3, 3), "M": (3, 3, 4, 4, 3, 3), "D": (2, 4, 2, 4, 4, 3),
    "W": (5, 3, 3, 4, 3, 3), "A": (3, 3, 2, 4, 1, 3), "R": (3, 3, 5, 4, 4, 3)}
PROTECTED = {"Pulsatilla", "Gentiana", "Leontopodium", "Drosera", "Stipa", "Ophrys", "Orchis",
             "Gymnadenia", "Dactylorhiza", "Cephalanthera", "Epipactis", "Neottia", "Daphne",
             "Taxus"}
REGIONS = ["Jura", "Mittelland", "Alpennordflanke", "Zentralalpen", "Alpensüdflanke"]
PRESENCE = {  # chance in percent of each region by habitat
    "F": (95, 95, 90, 60, 80), "M": (90, 95, 90, 70, 80), "D": (90, 60, 60, 80, 70),
    "W": (60, 85, 80, 50, 60), "A": (40, 5, 95, 95, 90), "R": (80, 95, 80, 70, 85)}


def write_traits(info):
    names = list(info)
    zw = [DEMO_NOTE, "Taxon\tF\tR\tN\tL\tT\tK"]
    for name in names:
        habitat, layer = info[name][0], info[name][1]
        values = []
        for i, base in enumerate(INDICATOR_BASE[habitat]):
            value = base + stable(name, "zw%d" % i, 3) - 1
            if i == 3 and layer == "1":
                value -= 1
            values.append(str(min(5, max(1, value))))
        zw.append("\t".join([name] + values))
    write(os.path.join(DB, "IndicatorValuesCH.txt"), zw)

    red = [DEMO_NOTE, "Taxon\tKategorie\tGeschützt"]
    for name in names:
        draw = stable(name, "red", 100)
        category = "EN" if draw < 2 else "VU" if draw < 7 else "NT" if draw < 17 else "LC"
        protected = "ja" if name.split(" ")[0] in PROTECTED else "nein"
        red.append("\t".join([name, category, protected]))
    write(os.path.join(DB, "RedListCH.txt"), red)

    local = [DEMO_NOTE, "Taxon\tDeutsch\tFrançais\tItaliano"]
    for name in names:
        local.append("\t".join([name] + list(info[name][2:5])))
    write(os.path.join(DB, "LocalNamesCH.txt"), local)

    distrib = [DEMO_NOTE, "Taxon\t" + "\t".join(REGIONS)]
    for name in names:
        chances = PRESENCE[info[name][0]]
        cells = ["1" if stable(name, region, 100) < chances[i] else "0"
                 for i, region in enumerate(REGIONS)]
        distrib.append("\t".join([name] + cells))
    write(os.path.join(DB, "DistribListCH.txt"), distrib)


COVERS = ["r", "+", "+", "1", "1", "1", "2", "2", "3", "4", "5"]


def cover(rng, dominant=False):
    return rng.choice(["3", "4", "5"] if dominant else COVERS[:8])


def demo_table(path, plots, header_rows, pools, seed, extra_names=(), leads=None):
    """plots: list of habitat letters; pools: habitat -> (trees, shrubs, herbs); leads:
    (habitat, layer) -> the species that dominates that layer in every plot of the habitat."""
    leads = leads or {}
    rng = random.Random(seed)
    layers = {"Baumschicht": {}, "Strauchschicht": {}, "Krautschicht": {}}
    for column, habitat in enumerate(plots):
        trees, shrubs, herbs = pools[habitat]
        for layer, pool, count in (("Baumschicht", trees, 3), ("Strauchschicht", shrubs, 4),
                                   ("Krautschicht", herbs, 18)):
            if not pool:
                continue
            chosen = rng.sample(pool, min(count, len(pool)))
            lead = leads.get((habitat, layer))
            if lead:
                chosen = [lead] + [n for n in chosen if n != lead][:count - 1]
            for k, name in enumerate(chosen):
                cells = layers[layer].setdefault(name, [""] * len(plots))
                cells[column] = cover(rng, dominant=(k == 0 and layer != "Krautschicht"))
    for name, column, value in extra_names:
        layers["Krautschicht"].setdefault(name, [""] * len(plots))[column] = value
    lines = ["\t".join([kind, label, ""] + values) for kind, label, values in header_rows]
    for layer, species in layers.items():
        if not species:
            continue
        lines.append("\t".join(["K", layer, ""] + [""] * len(plots)))
        for name, cells in species.items():
            lines.append("\t".join(["A", name, ""] + cells))
    write(path, lines)


def habitat_pools(info):
    pools = {}
    for habitat in "FMDWAR":
        names = [n for n, v in info.items() if v[0] == habitat and " subsp. " not in n]
        pools[habitat] = tuple([n for n in names if info[n][1] == layer] for layer in "123")
    return pools


def write_demo_tables(info):
    pools = habitat_pools(info)
    forest_trees, forest_shrubs, forest_herbs = pools["F"]
    shrub_layer = forest_shrubs + ["Fagus sylvatica/S", "Acer pseudoplatanus/S"]
    plots = list("FFFFMMMMDDWW")
    table_pools = {"F": (forest_trees, shrub_layer, forest_herbs),
                   "M": ([], [], pools["M"][2] + pools["R"][2][:4]),
                   "D": ([], pools["D"][1], pools["D"][2]),
                   "W": ([], [], pools["W"][2])}
    header = [
        ("T", "Aufnahme", ["A%02d" % (i + 1) for i in range(len(plots))]),
        ("D", "Datum", ["%02d.06.2023" % (5 + i) for i in range(len(plots))]),
        ("T", "Ort", ["Uetliberg", "Albis", "Lägern", "Zürichberg", "Reppischtal", "Hirzel",
                      "Sihltal", "Hütten", "Gubrist", "Lägern Grat", "Robenhuserriet",
                      "Pfäffikersee"]),
        ("F", "Höhe m ü. M.", ["812.5", "790", "845", "640", "520", "735", "560", "690", "600",
                               "850", "540", "545"]),
        ("I", "Fläche m2", ["200"] * 4 + ["25"] * 4 + ["16"] * 4),
        ("P", "Deckung Baumschicht %", ["85", "90", "75", "80"] + ["0"] * 8),
        ("P", "Deckung Krautschicht %", ["40", "25", "60", "35", "95", "90", "100", "85", "70",
                                         "65", "100", "95"]),
        ("I", "Neigung Grad", ["15", "20", "30", "10", "5", "0", "3", "8", "25", "30", "0", "0"]),
        ("Z", "Uhrzeit", ["09:30", "11:15", "14:00", "16:45", "09:10", "10:40", "13:20", "15:05",
                          "10:00", "12:30", "09:45", "11:30"]),
        ("B", "Gemäht", ["false"] * 4 + ["true", "true", "false", "true"] + ["false"] * 2
         + ["true", "false"]),
        ("U", "Beweidet", ["false"] * 4 + ["unsure", "false", "true", "false", "true", "unsure",
                                           "false", "NA"]),
        ("C", "Bemerkung", ["Buchenwald", "", "Hangwald", "", "Fettwiese", "", "Weide", "",
                            "Trockenrasen", "", "Flachmoor", ""]),
    ]
    demo_table(os.path.join(TOP, "data", "Demo.tab"), plots, header, table_pools, 20230605,
               extra_names=[("Carex cf. flava", 10, "1")],
               leads={("F", "Baumschicht"): "Fagus sylvatica",
                      ("M", "Krautschicht"): "Arrhenatherum elatius",
                      ("D", "Krautschicht"): "Bromus erectus",
                      ("W", "Krautschicht"): "Carex davalliana"})

    alpine = list("AAAAAAAA")
    alpine_pools = {"A": (["Larix decidua", "Pinus cembra"], pools["A"][1], pools["A"][2])}
    header = [
        ("T", "Aufnahme", ["B%02d" % (i + 1) for i in range(len(alpine))]),
        ("D", "Datum", ["%02d.07.2022" % (10 + i) for i in range(len(alpine))]),
        ("F", "Höhe m ü. M.", ["1820", "1950", "2080", "2150", "2230", "2310", "2440", "2580"]),
        ("I", "Fläche m2", ["16"] * len(alpine)),
        ("P", "Deckung total %", ["90", "85", "80", "95", "70", "60", "55", "40"]),
        ("T", "Exposition", ["N", "NE", "E", "SE", "S", "SW", "W", "NW"]),
        ("B", "Beweidet", ["true", "true", "false", "true", "false", "false", "true", "false"]),
    ]
    demo_table(os.path.join(TOP, "data", "DemoAlpen.tab"), alpine, header, alpine_pools, 20220710,
               extra_names=[("Polygonum viviparum", 2, "+"), ("Carex cf. sempervirens", 5, "1")],
               leads={("A", "Krautschicht"): "Sesleria caerulea"})


def main():
    records, info = build_records()
    os.makedirs(DB, exist_ok=True)
    write_species_list(records)
    write_traits(info)
    write_demo_tables(info)
    print("%d records, %d trait rows" % (len(records), len(info)))


if __name__ == "__main__":
    main()
