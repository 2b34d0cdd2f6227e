"""The body: pelvis, abdomen, chest, neck, arms, legs and feet, each built in
its joint's frame (the joint at the origin, limbs hanging along -Y, the
figure facing +Z, its left at +X)."""
from . import geometry as geo
from . import vecmath as vm
from .parts import mat, ring_y

SIDES = (("_L", 1.0), ("_R", -1.0))


def build(fp):
    _pelvis(fp)
    _abdomen(fp)
    _chest(fp)
    _neck(fp)
    for suffix, side in SIDES:
        _upper_arm(fp, suffix, side)
        _lower_arm(fp, suffix, side)
        _hand(fp, suffix, side)
        _upper_leg(fp, suffix, side)
        _lower_leg(fp, suffix, side)
        _foot(fp, suffix, side)


def _height_ratio(p):
    return p.hips_height / 0.98


def _pelvis(fp):
    p, hero = fp.p, fp.hero
    h = _height_ratio(p)
    rings = [ring_y(-0.13 * h, p.pelvis_width * 0.45, p.pelvis_depth * 0.6, cz=0.005),
             ring_y(-0.075 * h, p.pelvis_width * 0.96, p.pelvis_depth),
             ring_y(0.0, p.pelvis_width, p.pelvis_depth),
             ring_y(0.11 * h, p.waist_width * 1.02, p.waist_depth * 1.02)]
    fp.add("Hips", geo.loft(rings, sides=10), fp.suit_mat("pelvis"))
    belt = hero["belt"]
    if belt:
        bw, bd = p.waist_width * 1.09, p.waist_depth * 1.1
        band = [ring_y(0.05 * h, bw * 0.99, bd * 0.99), ring_y(0.105 * h, bw, bd)]
        fp.add("Hips", geo.loft(band, sides=10), mat("belt", belt["color"]))
        buckle = belt["buckle"] or belt["color"]
        fp.add("Hips", geo.box((0.0, 0.078 * h, bd + 0.008), (0.032, 0.03 * h, 0.012)),
               mat("buckle", buckle, metal=True))
        if belt["pouches"]:
            for x in (-0.7, -0.4, 0.4, 0.7):
                z = bd * (1.0 - x * x * 0.5) + 0.004
                fp.add("Hips", geo.box((x * bw, 0.07 * h, z), (0.022, 0.03 * h, 0.014)),
                       mat("buckle", buckle, metal=True))


def _abdomen(fp):
    p, hero = fp.p, fp.hero
    h = _height_ratio(p)
    rings = [ring_y(-0.03 * h, p.waist_width, p.waist_depth, square=2.3),
             ring_y(0.08 * h, p.waist_width * 1.05, p.waist_depth * 1.06, cz=0.004, square=2.4),
             ring_y(0.19 * h, p.chest_width * 0.9, p.chest_depth * 0.96, cz=0.004, square=2.5)]
    faces = geo.loft(rings, sides=12)
    rules = []
    stripes = hero["stripes"]
    if stripes:
        count = int(stripes["count"])
        width = 2.0 * p.waist_width / (2 * count + 1)
        stripe = mat("stripes", stripes["color"])

        def on_stripe(x, y, z):
            if z <= 0.0:
                return False
            k = int((x + p.waist_width) / width)
            return k % 2 == 1
        rules.append((on_stripe, stripe))
    if hero["regions"].get("sides"):
        rules.append((lambda x, y, z: abs(x) > p.waist_width * 0.72, fp.suit_mat("sides")))
    fp.add_painted("Spine", faces, fp.suit_mat("abdomen"), rules)


def _chest(fp):
    p, hero = fp.p, fp.hero
    h = _height_ratio(p)
    cw, cd = p.chest_width, p.chest_depth
    rings = [ring_y(-0.03 * h, cw * 0.9, cd * 0.96, cz=0.004, square=2.5),
             ring_y(0.08 * h, cw * 0.98, cd, cz=0.008, square=2.6),
             ring_y(0.16 * h, cw, cd, cz=0.006, square=2.6),
             ring_y(0.215 * h, cw * 0.93, cd * 0.86, square=2.5),
             ring_y(0.255 * h, cw * 0.72, cd * 0.66, cz=-0.01, square=2.4),
             ring_y(0.285 * h, cw * 0.4, cd * 0.5, cz=-0.012, square=2.2)]
    faces = geo.loft(rings, sides=12)
    rules = []
    if hero["regions"].get("sides"):
        rules.append((lambda x, y, z: abs(x) > cw * 0.74 and y < 0.17 * h, fp.suit_mat("sides")))
    fp.add_painted("Chest", faces, fp.suit_mat("chest"), rules)
    if p.bust > 0.0:
        for side in (-1.0, 1.0):
            fp.add("Chest", geo.ellipsoid((side * cw * 0.42, 0.11 * h, cd * 0.72),
                                          (p.bust, p.bust * 0.95, p.bust * 1.05), sides=8, bands=4),
                   fp.suit_mat("chest"), smooth=True)


def chest_front(fp):
    """Depth of the chest's front surface around the emblem, in the Chest frame."""
    return fp.p.chest_depth + 0.006 + fp.p.bust * 0.6


def _neck(fp):
    p, hero = fp.p, fp.hero
    h = _height_ratio(p)
    covered = hero["head"]["style"] in ("cowl", "full_mask", "armored")
    color = hero["regions"].get("neck") or (hero["head"]["color"] or hero["suit"] if covered
                                            else hero["skin"])
    r = p.neck_radius
    rings = [ring_y(-0.03 * h, r * 1.25, r * 1.15), ring_y(0.05 * h, r, r * 1.02),
             ring_y(0.11 * h, r * 0.95, r, cz=-0.004)]
    fp.add("Neck", geo.loft(rings, sides=8), mat("neck", color), smooth=True)


def _upper_arm(fp, suffix, side):
    p, hero = fp.p, fp.hero
    node = "UpperArm" + suffix
    r, length = p.upper_arm_radius, p.upper_arm
    color = fp.suit_mat("upper_arms")
    fp.add(node, geo.ellipsoid((side * 0.004, -0.012, 0.0), (r * 1.18, r * 1.2, r * 1.22),
                               sides=8, bands=5), color, smooth=True)
    rings = [ring_y(-0.02, r * 1.08, r * 1.05),
             ring_y(-0.36 * length, r * 1.1, r * 1.12, cz=0.006),
             ring_y(-0.78 * length, r * 0.92, r * 0.95),
             ring_y(-1.0 * length, r * 0.8, r * 0.82)]
    fp.add(node, geo.loft(rings, sides=8), color, smooth=True)
    pads = hero["shoulder_pads"]
    if pads:
        k = pads["size"]
        fp.add(node, geo.ellipsoid((side * r * 0.25, 0.0, 0.0), (r * 1.25 * k, r * 1.55 * k, r * 1.6 * k),
                                   sides=8, bands=4), mat("pads", pads["color"], metal=True))


def _lower_arm(fp, suffix, side):
    p, hero = fp.p, fp.hero
    node = "LowerArm" + suffix
    r, length = p.lower_arm_radius, p.lower_arm
    color = fp.suit_mat("lower_arms")
    fp.add(node, geo.ellipsoid((0.0, 0.0, 0.0), (r * 1.12, r * 1.12, r * 1.12), sides=8, bands=4),
           color, smooth=True)
    rings = [ring_y(0.0, r * 1.02, r * 1.02),
             ring_y(-0.3 * length, r * 1.14, r * 1.1),
             ring_y(-0.85 * length, r * 0.8, r * 0.78),
             ring_y(-1.0 * length, r * 0.72, r * 0.7)]
    fp.add(node, geo.loft(rings, sides=8), color, smooth=True)
    gloves = hero["gloves"]
    if gloves and gloves["cuffs"]:
        cuff = [ring_y(-0.5 * length, r * 1.02, r * 1.0), ring_y(-0.98 * length, r * 1.28, r * 1.22)]
        fp.add(node, geo.loft(cuff, sides=8), mat("gloves", gloves["color"]))
    if hero["bracers"]:
        band = [ring_y(-0.45 * length, r * 1.14, r * 1.12), ring_y(-0.95 * length, r * 0.9, r * 0.88)]
        fp.add(node, geo.loft(band, sides=8), mat("bracers", hero["bracers"], metal=True))
    if gloves and gloves["fins"]:
        fin_mat = mat("gloves", gloves["color"])
        fins = []
        for k in range(3):
            tri = [(0.0, 0.0), (0.0, -0.06), (0.05, 0.03)]
            # Out of the little-finger edge (the back of a hanging arm), sweeping up.
            fins += geo.transform_faces(geo.extrude(tri, 0.012, back=True),
                                        vm.quat_axis_angle((0, 1, 0), 90),
                                        (-0.006, -length * (0.42 + 0.16 * k), -r * 0.85))
        fp.add(node, fins, fin_mat)


def _hand(fp, suffix, side):
    hero = fp.hero
    node = "Hand" + suffix
    accessory = hero["accessory"]
    if accessory and accessory["type"] == "gauntlet" and suffix == "_L":
        return  # the gauntlet replaces the hand (see gear)
    fist_faces(fp, node, side, scale=1.0, material=hand_material(fp))


def hand_material(fp):
    gloves = fp.hero["gloves"]
    return mat("gloves", gloves["color"]) if gloves else fp.skin()


def fist_faces(fp, node, side, scale, material):
    """A closed fist: knuckles down at rest (so forward in a punch), its wide
    side along depth so a straight punch shows a vertical fist."""
    f = fp.p.fist * scale
    rings = [ring_y(0.012, f * 0.62, f * 0.82, square=3.0),
             ring_y(-0.035 * scale, f * 0.78, f * 1.02, square=3.2),
             ring_y(-0.095 * scale, f * 0.8, f * 1.0, cz=0.004, square=3.2),
             ring_y(-0.125 * scale, f * 0.5, f * 0.75, cz=0.004, square=2.6)]
    fp.add(node, geo.loft(rings, sides=8), material, smooth=True)
    thumb = geo.box((-side * f * 0.55, -0.06 * scale, f * 0.75), (f * 0.3, f * 0.5, f * 0.32))
    fp.add(node, thumb, material)


def _upper_leg(fp, suffix, side):
    p, hero = fp.p, fp.hero
    node = "UpperLeg" + suffix
    r, length = p.thigh_radius, p.upper_leg
    rings = [ring_y(0.06, r * 0.9, r * 0.92, cx=-side * 0.01),
             ring_y(-0.14 * length, r, r * 1.02, cz=0.008),
             ring_y(-0.6 * length, r * 0.84, r * 0.86, cz=0.004),
             ring_y(-1.0 * length, r * 0.64, r * 0.66)]
    faces = geo.loft(rings, sides=8)
    reach = -hero["shorts"] * length
    trunks = fp.suit_mat("pelvis")
    fp.add_painted(node, faces, fp.suit_mat("thighs"), [(lambda x, y, z: y > reach, trunks)],
                   smooth=True)


def boot_top(fp):
    """Height (in the LowerLeg frame) where the boot starts, or None."""
    boots = fp.hero["boots"]
    if not boots:
        return None
    return {"knee": -0.05, "mid": -0.42, "ankle": -0.86}[boots["height"]] * fp.p.lower_leg


def _lower_leg(fp, suffix, side):
    p, hero = fp.p, fp.hero
    node = "LowerLeg" + suffix
    r, length = p.calf_radius, p.lower_leg
    shin = fp.suit_mat("shins")
    fp.add(node, geo.ellipsoid((0.0, 0.0, 0.004), (r * 1.02, r * 1.05, r * 1.0), sides=8, bands=4),
           shin, smooth=True)
    rings = [ring_y(0.0, r * 0.95, r * 0.95),
             ring_y(-0.24 * length, r * 1.04, r * 1.08, cz=-0.01),
             ring_y(-0.7 * length, r * 0.72, r * 0.74),
             ring_y(-1.0 * length, r * 0.62, r * 0.64)]
    faces = geo.loft(rings, sides=8)
    top = boot_top(fp)
    boots = hero["boots"]
    if top is None:
        fp.add(node, faces, shin, smooth=True)
        return
    boot = mat("boots", boots["color"])
    fp.add_painted(node, faces, shin, [(lambda x, y, z: y < top, boot)], smooth=True)
    if boots["cuffs"]:
        cuff = [ring_y(top - 0.05, r * 0.98, r * 1.0), ring_y(top + 0.02, r * 1.25, r * 1.25)]
        fp.add(node, geo.loft(cuff, sides=8), boot)
    if boots["stripe"]:
        band = [ring_y(top - 0.025, r * 1.0, r * 1.02), ring_y(top, r * 1.02, r * 1.05)]
        fp.add(node, geo.loft(band, sides=8), mat("stripe", boots["stripe"]))


def _foot(fp, suffix, side):
    p, hero = fp.p, fp.hero
    node = "Foot" + suffix
    a, fl = p.ankle, p.foot_length
    w = p.calf_radius * 0.78
    rings = [geo.Ring((0.0, -a * 0.5, -fl * 0.22), w * 0.85, a * 0.5, 2.6),
             geo.Ring((0.0, -a * 0.42, 0.0), w * 1.0, a * 0.58, 2.8),
             geo.Ring((0.0, -a * 0.62, fl * 0.5), w * 0.98, a * 0.38, 2.8),
             geo.Ring((0.0, -a * 0.72, fl * 0.76), w * 0.7, a * 0.28, 2.4)]
    boots = hero["boots"]
    color = mat("boots", boots["color"]) if boots else fp.skin()
    fp.add(node, geo.loft(rings, axis="z", sides=8), color)
