"""The costume description of one hero (tools/roster/heroes/<Name>.json):
its fields, defaults and loading."""
import json
import os

from . import schema as s

ROSTER = ["Flash", "SpiderMan", "Hulk", "IronMan", "SuperMan", "CaptainAmerica", "Thor",
          "BatMan", "Thanos", "WonderWomen", "BatSpider", "BatWomen", "Cyborg"]

EMBLEM_SHAPES = ["bolt", "star", "spider", "bat", "shield_s", "w", "reactor", "discs",
                 "chevron", "muscles", "bat_spider"]
BACKGROUND_SHAPES = ["none", "circle", "oval", "diamond", "pentagon"]
ACCESSORIES = ["hammer", "shield", "gauntlet", "arm_cannon", "lasso"]

# Body regions whose colour can differ from the suit; "skin" as a value means
# bare skin there.
REGIONS = ["chest", "abdomen", "pelvis", "upper_arms", "lower_arms", "thighs", "shins",
           "neck", "sides"]

_EYES = s.group({
    "color": s.color("#1a1a1a"),
    "shape": s.choice(["dots", "lenses", "slits", "visor"], "dots"),
    "glow": s.flag(False),
})

_HAIR = s.group({
    "color": s.color(required=True),
    "style": s.choice(["short", "long", "curl", "slick"], "short"),
}, nullable=True)

_HEAD = s.group({
    "style": s.choice(["bare", "cowl", "full_mask", "helmet", "armored"], "bare"),
    "color": s.color(),
    "faceplate": s.color(),
    "ears": s.choice(["none", "bat", "wings", "bolt_wings", "fins"], "none"),
    "ears_color": s.color(),
    "crest": s.color(),
    "split": s.color(),      # metal colour over the fighter's left half of the face
    "split_eye": s.color(),  # glowing eye on that metal half
    "eyes": _EYES,
    "hair": _HAIR,
    "brow": s.flag(False),   # heavy brow ridge
    "chin_ridges": s.flag(False),
})

_BELT = s.group({
    "color": s.color(required=True),
    "buckle": s.color(),
    "pouches": s.flag(False),
}, nullable=True)

_GLOVES = s.group({
    "color": s.color(required=True),
    "cuffs": s.flag(False),
    "fins": s.flag(False),
}, nullable=True)

_BOOTS = s.group({
    "color": s.color(required=True),
    "height": s.choice(["ankle", "mid", "knee"], "mid"),
    "cuffs": s.flag(False),
    "stripe": s.color(),
}, nullable=True)

_CAPE = s.group({
    "color": s.color(required=True),
    "inner": s.color(),
    "length": s.number(0.3, 1.0, 0.8),
    "hem": s.choice(["straight", "scalloped", "tattered"], "straight"),
}, nullable=True)

_EMBLEM = s.group({
    "shape": s.choice(EMBLEM_SHAPES, required=True),
    "color": s.color(required=True),
    "background": s.choice(BACKGROUND_SHAPES, "none"),
    "background_color": s.color(),
    "glow": s.flag(False),
    "size": s.number(0.4, 2.0, 1.0),
}, nullable=True)

_STRIPES = s.group({
    "color": s.color(required=True),
    "count": s.number(1, 6, 3),
}, nullable=True)

_PADS = s.group({
    "color": s.color(required=True),
    "size": s.number(0.5, 2.0, 1.0),
}, nullable=True)

_ACCESSORY = s.group({
    "type": s.choice(ACCESSORIES, required=True),
    "color": s.color(required=True),
    "trim": s.color(),
    "glow": s.color(),
}, nullable=True)

HERO_FIELDS = {
    "name": s.text(required=True),
    "title": s.text(""),
    "build": s.choice(["slim", "athletic", "huge"], required=True),
    "figure": s.choice(["male", "female"], "male"),
    "skin": s.color("#e2b38f"),
    "suit": s.color(required=True),
    "accent": s.color(required=True),
    "regions": s.group({r: s.color() for r in REGIONS}),
    "head": _HEAD,
    "belt": _BELT,
    "gloves": _GLOVES,
    "boots": _BOOTS,
    "bracers": s.color(),
    "cape": _CAPE,
    "emblem": _EMBLEM,
    "stripes": _STRIPES,
    "shoulder_pads": _PADS,
    "accessory": _ACCESSORY,
    "shorts": s.number(0.0, 0.8, 0.1),  # how far down the thighs the pelvis colour reaches
}


def parse(data, source):
    hero = s.check(data, HERO_FIELDS, source)
    if hero["name"] not in ROSTER:
        raise s.DescriptionError("%s: name %r is not in the roster (%s)"
                                 % (source, hero["name"], ", ".join(ROSTER)))
    stem = os.path.splitext(os.path.basename(source))[0]
    if source != "<memory>" and stem != hero["name"]:
        raise s.DescriptionError("%s: name %r does not match the file name %r"
                                 % (source, hero["name"], stem))
    bg = hero["emblem"]
    if bg and bg["background"] != "none" and bg["background_color"] is None:
        raise s.DescriptionError("%s: emblem.background is %r but emblem.background_color is missing"
                                 % (source, bg["background"]))
    return hero


def load(path):
    try:
        with open(path, "r", encoding="utf-8") as f:
            data = json.load(f)
    except OSError as e:
        raise s.DescriptionError("%s: cannot read: %s" % (path, e.strerror))
    except ValueError as e:
        raise s.DescriptionError("%s: not valid JSON: %s" % (path, e))
    return parse(data, path)


def load_roster(folder):
    """All thirteen descriptions in roster order; a missing one is an error."""
    heroes = []
    for name in ROSTER:
        path = os.path.join(folder, name + ".json")
        if not os.path.exists(path):
            raise s.DescriptionError("%s: missing costume description for %s" % (path, name))
        heroes.append(load(path))
    return heroes
