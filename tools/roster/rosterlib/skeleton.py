"""The fighter skeleton: joint names, the tree, and rest translations per build.

Every model and the clip library share this tree; only the rest translations
differ, so clips authored on the athletic build play on every build. All
joints rest with identity rotation.
"""
from dataclasses import dataclass, replace

JOINT_TREE = [
    # (joint, parent)
    ("Root", None),
    ("Hips", "Root"),
    ("Spine", "Hips"),
    ("Chest", "Spine"),
    ("Neck", "Chest"),
    ("Head", "Neck"),
    ("UpperArm_L", "Chest"), ("LowerArm_L", "UpperArm_L"), ("Hand_L", "LowerArm_L"),
    ("UpperArm_R", "Chest"), ("LowerArm_R", "UpperArm_R"), ("Hand_R", "LowerArm_R"),
    ("UpperLeg_L", "Hips"), ("LowerLeg_L", "UpperLeg_L"), ("Foot_L", "LowerLeg_L"),
    ("UpperLeg_R", "Hips"), ("LowerLeg_R", "UpperLeg_R"), ("Foot_R", "LowerLeg_R"),
]
JOINTS = [name for name, _ in JOINT_TREE]
PARENT = dict(JOINT_TREE)


@dataclass(frozen=True)
class Proportions:
    """Lengths in metres. Heights are along +Y; the figure's left is +X."""
    hips_height: float
    spine: float          # hips joint -> spine joint
    chest: float          # spine joint -> chest joint
    neck: float           # chest joint -> neck joint
    head_offset: float    # neck joint -> head joint
    head_height: float
    head_width: float
    shoulder_x: float
    shoulder_y: float     # above the chest joint
    upper_arm: float
    lower_arm: float
    hand: float
    hip_x: float
    hip_y: float          # below the hips joint (negative)
    upper_leg: float
    lower_leg: float
    ankle: float          # ankle height above the ground at rest
    foot_length: float
    chest_width: float    # half widths / depths of the body sections
    chest_depth: float
    waist_width: float
    waist_depth: float
    pelvis_width: float
    pelvis_depth: float
    upper_arm_radius: float
    lower_arm_radius: float
    fist: float
    thigh_radius: float
    calf_radius: float
    neck_radius: float
    bust: float           # 0 for a flat chest

    def height(self):
        return (self.hips_height + self.spine + self.chest + self.neck + self.head_offset
                + self.head_height)


ATHLETIC = Proportions(
    hips_height=0.98, spine=0.10, chest=0.20, neck=0.22, head_offset=0.07,
    head_height=0.23, head_width=0.093,
    shoulder_x=0.215, shoulder_y=0.185, upper_arm=0.29, lower_arm=0.265, hand=0.1,
    hip_x=0.095, hip_y=-0.06, upper_leg=0.43, lower_leg=0.42, ankle=0.07,
    foot_length=0.24,
    chest_width=0.19, chest_depth=0.12, waist_width=0.128, waist_depth=0.094,
    pelvis_width=0.142, pelvis_depth=0.1,
    upper_arm_radius=0.06, lower_arm_radius=0.049, fist=0.054,
    thigh_radius=0.086, calf_radius=0.062, neck_radius=0.06, bust=0.0)


def _scaled(p, height, width):
    """Scale lengths by `height` and girths by `width`."""
    h = ("hips_height", "spine", "chest", "neck", "head_offset", "head_height", "shoulder_y",
         "upper_arm", "lower_arm", "hand", "hip_y", "upper_leg", "lower_leg", "ankle",
         "foot_length")
    values = {}
    for field in p.__dataclass_fields__:
        v = getattr(p, field)
        values[field] = v * (height if field in h else width)
    return Proportions(**values)


def proportions(build, figure="male"):
    """Rest proportions for a build ("slim", "athletic", "huge") and a figure
    ("male", "female")."""
    if build == "athletic":
        p = ATHLETIC
    elif build == "slim":
        p = _scaled(ATHLETIC, 1.75 / 1.8, 0.9)
        p = replace(p, head_width=ATHLETIC.head_width * 0.97)
    elif build == "huge":
        p = _scaled(ATHLETIC, 2.3 / 1.8, 1.55)
        # Big frames read through the shoulders and arms; legs stay shorter
        # and the head small so the torso dominates the silhouette.
        p = replace(p, head_width=ATHLETIC.head_width * 1.32,
                    head_height=ATHLETIC.head_height * 1.22,
                    chest_width=p.chest_width * 1.12, shoulder_x=p.shoulder_x * 1.15,
                    upper_arm_radius=p.upper_arm_radius * 1.2,
                    lower_arm_radius=p.lower_arm_radius * 1.25, fist=p.fist * 1.3,
                    waist_width=p.waist_width * 0.95)
        # Keep the total height at 2.3 m after the head change.
        extra = p.height() - 2.3
        p = replace(p, neck=p.neck - extra)
    else:
        raise ValueError("build %r is not one of slim, athletic, huge" % build)
    if figure == "female":
        p = replace(p, shoulder_x=p.shoulder_x * 0.88, chest_width=p.chest_width * 0.86,
                    waist_width=p.waist_width * 0.8, waist_depth=p.waist_depth * 0.9,
                    pelvis_width=p.pelvis_width * 1.02,
                    upper_arm_radius=p.upper_arm_radius * 0.82,
                    lower_arm_radius=p.lower_arm_radius * 0.82, fist=p.fist * 0.85,
                    thigh_radius=p.thigh_radius * 0.95, calf_radius=p.calf_radius * 0.92,
                    neck_radius=p.neck_radius * 0.8, bust=0.045)
    elif figure != "male":
        raise ValueError("figure %r is not one of male, female" % figure)
    return p


def rest_translations(p):
    """Joint name -> rest translation relative to its parent."""
    hand_y = -p.lower_arm
    return {
        "Root": (0.0, 0.0, 0.0),
        "Hips": (0.0, p.hips_height, 0.0),
        "Spine": (0.0, p.spine, 0.0),
        "Chest": (0.0, p.chest, 0.0),
        "Neck": (0.0, p.neck, 0.0),
        "Head": (0.0, p.head_offset, 0.0),
        "UpperArm_L": (p.shoulder_x, p.shoulder_y, 0.0),
        "LowerArm_L": (0.0, -p.upper_arm, 0.0),
        "Hand_L": (0.0, hand_y, 0.0),
        "UpperArm_R": (-p.shoulder_x, p.shoulder_y, 0.0),
        "LowerArm_R": (0.0, -p.upper_arm, 0.0),
        "Hand_R": (0.0, hand_y, 0.0),
        "UpperLeg_L": (p.hip_x, p.hip_y, 0.0),
        "LowerLeg_L": (0.0, -p.upper_leg, 0.0),
        "Foot_L": (0.0, -p.lower_leg, 0.0),
        "UpperLeg_R": (-p.hip_x, p.hip_y, 0.0),
        "LowerLeg_R": (0.0, -p.upper_leg, 0.0),
        "Foot_R": (0.0, -p.lower_leg, 0.0),
    }


def check_feet_on_ground(p):
    """The ankle must land at the authored ankle height so feet touch y = 0."""
    ankle = p.hips_height + p.hip_y - p.upper_leg - p.lower_leg
    return abs(ankle - p.ankle) < 1e-6
