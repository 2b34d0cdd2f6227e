"""The shared clip library: every clip's key poses, timing and events.

Angles are degrees (see poses.rot): on limbs X < 0 swings forward, on the
torso X > 0 leans forward, Y turns about the vertical (Y < 0 turns the chest
to the fighter's right, bringing the left shoulder forward). The fighter
faces +Z; the lead (left) side is forward in the fighting stance.
"""
import math

from .animation import ClipDef, Event
from .poses import ANKLE, merged

FOOTSTEP = ("PlaySFX", "FootStep")


def foot(x, z, yaw=0.0, lift=0.0, pitch=0.0):
    return {"foot": (x, ANKLE + lift, z), "yaw": yaw, "pitch": pitch}


def ev(time, function, argument=None):
    return Event(time, function, argument)


# -- the fighting stance ------------------------------------------------------
def hand(x, y, z, swivel=10.0, wrist=(0.0, 0.0, 0.0)):
    return {"hand": (x, y, z), "swivel": swivel, "wrist": wrist}


GUARD_L = hand(0.05, 1.48, 0.44, 10, (0, 0, -10))
GUARD_R = hand(-0.1, 1.47, 0.2, 15, (0, 0, 10))
STANCE = {
    "hips": (0, -28, 0), "hips_t": (0.0, -0.07, 0.0),
    "spine": (6, -4, 0), "chest": (5, -6, 0), "neck": (0, 14, 0), "head": (6, 22, 0),
    "arm_L": GUARD_L, "arm_R": GUARD_R,
    "leg_L": foot(0.1, 0.2, yaw=-18), "leg_R": foot(-0.12, -0.2, yaw=-55),
}
STANCE_LOW = merged(STANCE, hips_t=(0.0, -0.09, 0.0), spine=(8, -4, 0), chest=(6, -6, 0),
                    arm_L=hand(0.05, 1.45, 0.43, 12, (0, 0, -10)),
                    arm_R=hand(-0.1, 1.44, 0.2, 17, (0, 0, 10)))

# Straight-arm strikes aim the wrist at a point beyond reach, so the arm
# locks out pointing at it.
JAB_LOAD = merged(STANCE, chest=(6, 2, 0), arm_L=hand(0.06, 1.45, 0.36, 20, (0, 0, -10)))
JAB = merged(STANCE, hips=(0, -34, 0), spine=(8, -6, 0), chest=(6, -10, 0),
             neck=(0, 20, 0), head=(4, 28, 0), hips_t=(0.0, -0.08, 0.04),
             arm_L=hand(0.08, 1.55, 1.1, 0))

CROSS_LOAD = merged(STANCE, hips=(0, -40, 0), chest=(6, -12, 0), hips_t=(0.0, -0.09, -0.03),
                    arm_R=hand(-0.14, 1.44, 0.14, 25, (0, 0, 10)))
CROSS = merged(STANCE, hips=(0, 4, 0), spine=(10, 6, 0), chest=(8, 8, 0),
               neck=(0, -6, 0), head=(6, -10, 0), hips_t=(0.0, -0.09, 0.07),
               arm_R=hand(0.0, 1.52, 1.2, 0),
               arm_L=hand(0.16, 1.45, 0.3, 20, (0, 0, -10)),
               leg_R=foot(-0.12, -0.18, yaw=-10, pitch=-8))

HAY_LOAD = merged(STANCE, hips=(0, -55, 0), spine=(-4, -12, 0), chest=(-6, -14, 0),
                  neck=(0, 30, 0), head=(6, 34, 0), hips_t=(0.0, -0.16, -0.06),
                  arm_R=hand(-0.42, 1.35, -0.3, 40, (0, 0, 10)),
                  arm_L=hand(0.2, 1.45, 0.5, 10, (0, 0, -10)))
HAYMAKER = merged(STANCE, hips=(0, 18, 0), spine=(22, 10, 0), chest=(12, 10, 0),
                  neck=(-10, -12, 0), head=(-6, -18, 0), hips_t=(0.0, -0.17, 0.16),
                  arm_R=hand(0.02, 1.42, 1.6, 0),
                  arm_L=hand(0.24, 1.2, 0.16, 30, (0, 0, -10)),
                  leg_L=foot(0.1, 0.42, yaw=-5), leg_R=foot(-0.12, -0.22, yaw=-5, pitch=-30))

# -- kicks --------------------------------------------------------------------
# Kicks lean the torso away from the kicking leg to balance it; a roll (Z) of
# the hips toward the standing leg lifts the kicking hip.
LEAN_BACK = {"spine": (-8, -4, 0), "chest": (-4, -6, 0), "neck": (6, 14, 0), "head": (8, 22, 0)}
FRONT_CHAMBER = merged(STANCE, hips=(-10, -22, 0), hips_t=(0.0, -0.05, -0.02), **LEAN_BACK,
                       arm_L=hand(0.16, 1.42, 0.36, 30, (0, 0, -10)),
                       leg_L=((-95, 20, 4), (105, 0, 0), (20, 0, 0)),
                       leg_R=foot(-0.1, -0.16, yaw=-45))
FRONT_KICK = merged(FRONT_CHAMBER, hips=(-18, -20, 0), hips_t=(0.0, -0.04, 0.02),
                    spine=(-12, -4, 0), arm_R=hand(-0.24, 1.3, 0.05, 40, (0, 0, 10)),
                    leg_L=((-92, 20, 2), (6, 0, 0), (-30, 0, 0)))

ROUND_CHAMBER = merged(STANCE, hips=(0, 30, -12), hips_t=(0.0, -0.05, 0.0),
                       spine=(0, 8, -14), chest=(0, 6, -8), neck=(0, -12, 10), head=(4, -22, 6),
                       arm_L=hand(0.3, 1.4, 0.3, 30, (0, 0, -10)),
                       arm_R=hand(-0.28, 1.3, -0.1, 40, (0, 0, 10)),
                       leg_L=foot(0.1, 0.1, yaw=40),
                       leg_R=((-70, 0, -60), (110, 0, 0), (30, 0, 0)))
ROUNDHOUSE = merged(ROUND_CHAMBER, hips=(0, 36, -22), spine=(0, 10, -18), chest=(0, 6, -10),
                    neck=(0, -20, 14), head=(4, -28, 8),
                    arm_R=hand(-0.4, 1.1, -0.25, 50, (0, 0, 10)),
                    leg_R=((-78, 0, -78), (8, 0, 0), (40, 0, 0)))

SIDE_LOAD = merged(STANCE, hips=(0, -40, 0), hips_t=(0.0, -0.2, -0.04),
                   spine=(14, -6, 0), chest=(8, -8, 0),
                   leg_L=foot(0.1, 0.16, yaw=-30), leg_R=foot(-0.12, -0.24, yaw=-60))
SIDE_CHAMBER = merged(STANCE, hips=(0, -80, 16), hips_t=(0.0, -0.1, -0.04),
                      spine=(-4, -2, 16), chest=(-4, -4, 8), neck=(0, 30, -14), head=(4, 50, -10),
                      arm_L=hand(0.2, 1.45, 0.4, 20, (0, 0, -10)),
                      arm_R=hand(-0.05, 1.4, -0.1, 20, (0, 0, 10)),
                      leg_L=((-60, 0, 66), (120, 0, 0), (20, 0, 0)),
                      leg_R=foot(-0.08, -0.12, yaw=-100))
SIDE_KICK = merged(SIDE_CHAMBER, hips=(0, -90, 30), spine=(-2, -2, 22), chest=(-4, -4, 10),
                   neck=(0, 34, -20), head=(4, 54, -14),
                   leg_L=((-4, 0, 72), (4, 0, 0), (-10, 0, 0)),
                   leg_R=foot(-0.06, -0.1, yaw=-110))

# -- air ----------------------------------------------------------------------
CROUCH = merged(STANCE, hips=(14, -20, 0), hips_t=(0.0, -0.26, 0.02), spine=(12, -4, 0),
                chest=(8, -6, 0), arm_L=hand(0.2, 0.95, 0.15, 10), arm_R=hand(-0.22, 0.9, -0.2, 10),
                leg_L=foot(0.12, 0.1, yaw=-15), leg_R=foot(-0.12, -0.12, yaw=-40))
TAKEOFF = merged(STANCE, hips=(-6, -16, 0), hips_t=(0.0, 0.02, 0.0), spine=(-4, 0, 0),
                 chest=(-4, -4, 0), neck=(-6, 8, 0), head=(-6, 14, 0),
                 arm_L=hand(0.2, 2.05, 0.25, 10), arm_R=hand(-0.2, 2.0, 0.15, 10),
                 leg_L=((4, 0, 4), (10, 0, 0), (40, 0, 0)),
                 leg_R=((10, 0, -4), (14, 0, 0), (40, 0, 0)))
TUCK = merged(STANCE, hips=(-4, -20, 0), hips_t=(0.0, 0.05, 0.0),
              leg_L=((-80, 0, 8), (110, 0, 0), (20, 0, 0)),
              leg_R=((-40, 0, -8), (100, 0, 0), (20, 0, 0)))
FALL = merged(STANCE, hips=(0, -18, 0), hips_t=(0.0, 0.02, 0.0), spine=(2, 0, 0),
              chest=(0, -4, 0), neck=(4, 8, 0), head=(10, 12, 0),
              arm_L=((-30, 0, 70), (-40, 0, 0), (0, 0, -10)),
              arm_R=((-20, 0, -74), (-40, 0, 0), (0, 0, 10)),
              leg_L=((-30, 0, 6), (40, 0, 0), (10, 0, 0)),
              leg_R=((-6, 0, -6), (30, 0, 0), (20, 0, 0)))
FALL_B = merged(FALL, arm_L=((-34, 0, 78), (-34, 0, 0), (0, 0, -10)),
                arm_R=((-16, 0, -82), (-34, 0, 0), (0, 0, 10)),
                leg_L=((-26, 0, 6), (36, 0, 0), (10, 0, 0)),
                leg_R=((-10, 0, -6), (34, 0, 0), (20, 0, 0)))
LAND_IMPACT = merged(CROUCH, hips_t=(0.0, -0.3, 0.0), hips=(20, -20, 0), spine=(14, -4, 0),
                     arm_L=((-30, 0, 50), (-60, 0, 0), (0, 0, 0)),
                     arm_R=((-20, 0, -50), (-60, 0, 0), (0, 0, 0)))
FLY_KICK = merged(STANCE, hips=(-20, -75, 24), hips_t=(0.0, 0.04, 0.0),
                  spine=(-6, -4, 14), chest=(-6, -6, 6), neck=(10, 30, -14), head=(10, 46, -8),
                  arm_L=hand(0.22, 1.5, 0.35, 20, (0, 0, -10)),
                  arm_R=hand(-0.1, 1.45, -0.15, 20, (0, 0, 10)),
                  leg_L=((-6, 0, 66), (4, 0, 0), (-10, 0, 0)),
                  leg_R=((-40, 0, -10), (120, 0, 0), (20, 0, 0)))

# -- ground attacks: aimed down at a fighter lying about 0.6 m in front -----------
GP_LOAD = merged(STANCE, hips=(16, -30, 0), hips_t=(0.0, -0.3, 0.0), spine=(14, -4, 0),
                 chest=(6, -6, 0), neck=(-12, 16, 0), head=(-8, 20, 0),
                 arm_R=hand(-0.25, 1.65, -0.1, 30),
                 arm_L=hand(0.25, 1.0, 0.35, 20),
                 leg_L=foot(0.12, 0.3, yaw=-15), leg_R=foot(-0.12, -0.2, yaw=-40))
GROUND_PUNCH = merged(GP_LOAD, hips=(30, -20, 0), hips_t=(0.0, -0.5, 0.04), spine=(22, 0, 0),
                      chest=(12, 0, 0), neck=(-24, 10, 0), head=(-10, 10, 0),
                      arm_R=hand(-0.02, 0.12, 0.9, 0),
                      arm_L=hand(0.3, 0.65, 0.05, 30),
                      leg_L=foot(0.12, 0.3, yaw=-15), leg_R=foot(-0.12, -0.3, yaw=-30, pitch=-50))
STOMP_RAISE = merged(STANCE, hips=(-8, -10, 0), hips_t=(0.0, 0.0, -0.04), spine=(4, 0, 0),
                     chest=(2, -4, 0), neck=(8, 10, 0), head=(18, 10, 0),
                     arm_L=hand(0.32, 1.35, 0.1, 40), arm_R=hand(-0.34, 1.35, 0.0, 40),
                     leg_L=foot(0.1, -0.06, yaw=-10),
                     leg_R=((-105, 0, 0), (115, 0, 0), (10, 0, 0)))
STOMP = merged(STOMP_RAISE, hips=(2, -8, 0), hips_t=(0.0, -0.12, 0.02), spine=(10, 0, 0),
               neck=(14, 10, 0), head=(26, 10, 0),
               arm_L=hand(0.34, 1.1, -0.1, 40), arm_R=hand(-0.36, 1.1, -0.15, 40),
               leg_L=foot(0.1, -0.1, yaw=-10),
               leg_R=foot(-0.05, 0.62, yaw=-8, lift=0.1, pitch=6))

# -- defence and hits ---------------------------------------------------------------
BLOCK = merged(STANCE, hips_t=(0.0, -0.12, -0.02), spine=(12, -4, 0), chest=(8, -6, 0),
               neck=(10, 14, 0), head=(12, 22, 0),
               arm_L=hand(0.06, 1.62, 0.32, 25, (0, 0, -20)),
               arm_R=hand(-0.08, 1.6, 0.27, 25, (0, 0, 20)))
HEAD_SNAP = merged(STANCE, hips=(-8, -24, 0), hips_t=(0.0, -0.08, -0.06), spine=(-12, -2, 0),
                   chest=(-10, -4, 4), neck=(-14, 14, 0), head=(-24, 28, 6),
                   arm_L=hand(0.3, 1.5, 0.3, 50), arm_R=hand(-0.3, 1.35, 0.05, 50),
                   leg_L=foot(0.1, 0.16, yaw=-18))
BODY_BLOW = merged(STANCE, hips=(-10, -26, 0), hips_t=(0.0, -0.13, -0.07), spine=(24, -4, 0),
                   chest=(14, -6, 0), neck=(10, 14, 0), head=(14, 22, 0),
                   arm_L=hand(0.08, 1.05, 0.3, 10), arm_R=hand(-0.1, 1.0, 0.22, 10),
                   leg_L=foot(0.1, 0.14, yaw=-18))

# -- knockdown ------------------------------------------------------------------
# Lying means on the back: the hips pitch back 90 degrees, head towards -Z,
# feet towards +Z (towards whoever knocked the fighter down).
LAUNCH = {"hips": (-40, 0, 0), "hips_t": (0.0, -0.05, -0.05), "spine": (-16, 0, 0),
          "chest": (-10, 0, 0), "neck": (-8, 0, 0), "head": (-20, 0, 0),
          "arm_L": ((-150, 0, 40), (-20, 0, 0), (0, 0, 0)),
          "arm_R": ((-140, 0, -50), (-30, 0, 0), (0, 0, 0)),
          "leg_L": ((-40, 0, 6), (50, 0, 0), (20, 0, 0)),
          "leg_R": ((-20, 0, -6), (30, 0, 0), (20, 0, 0))}
DROPPING = {"hips": (-78, 0, 0), "hips_t": (0.0, -0.42, -0.1), "spine": (-6, 0, 0),
            "chest": (-4, 0, 0), "neck": (14, 0, 0), "head": (10, 0, 0),
            "arm_L": ((-40, 0, 70), (-20, 0, 0), (0, 0, 0)),
            "arm_R": ((-30, 0, -76), (-26, 0, 0), (0, 0, 0)),
            "leg_L": ((-30, 0, 8), (40, 0, 0), (30, 0, 0)),
            "leg_R": ((-14, 0, -8), (24, 0, 0), (30, 0, 0))}
LYING_HIPS = (0.0, 0.135 - 0.98, -0.1)
LYING = {"hips": (-90, 0, 0), "hips_t": LYING_HIPS, "spine": (-2, 0, 0), "chest": (-2, 0, 0),
         "neck": (6, 0, 0), "head": (-4, 10, 0),
         "arm_L": ((0, 0, 48), (-16, 0, 0), (0, 0, 0)),
         "arm_R": ((0, 0, -40), (-24, 0, 0), (0, 0, 0)),
         "leg_L": ((-2, 0, 10), (4, 0, 0), (30, 0, 0)),
         "leg_R": ((-24, 0, -10), (44, 0, 0), (10, 0, 0))}
LYING_BREATH = merged(LYING, chest=(4, 0, 0), spine=(-4, 0, 0), head=(-4, 14, 0),
                      arm_L=((0, 0, 46), (-20, 0, 0), (0, 0, 0)))
GROUND_JOLT = merged(LYING, hips=(-76, 0, 0), hips_t=(0.0, LYING_HIPS[1] + 0.04, -0.1),
                     spine=(20, 0, 0), chest=(16, 0, 0), neck=(16, 0, 0), head=(6, 0, 0),
                     arm_L=((-50, 0, 30), (-90, 0, 0), (0, 0, 0)),
                     arm_R=((-40, 0, -30), (-90, 0, 0), (0, 0, 0)),
                     leg_L=((-50, 0, 10), (80, 0, 0), (20, 0, 0)),
                     leg_R=((-60, 0, -10), (90, 0, 0), (20, 0, 0)))
SIT_UP = {"hips": (-84, 0, 0), "hips_t": (0.0, LYING_HIPS[1] + 0.02, -0.1), "spine": (40, 0, 0),
          "chest": (24, 0, 0), "neck": (0, 0, 0), "head": (-6, 0, 0),
          "arm_L": ((40, 0, 20), (-10, 0, 0), (0, 0, 0)),
          "arm_R": ((40, 0, -20), (-10, 0, 0), (0, 0, 0)),
          "leg_L": ((-20, 0, 10), (50, 0, 0), (20, 0, 0)),
          "leg_R": ((-70, 0, -10), (120, 0, 0), (20, 0, 0))}
SEATED_TUCK = {"hips": (-30, -10, 0), "hips_t": (0.0, 0.14 - 0.98, -0.1), "spine": (40, 0, 0),
               "chest": (16, 0, 0), "neck": (-10, 4, 0), "head": (-6, 6, 0),
               "arm_L": hand(0.32, 0.52, 0.3, 10), "arm_R": hand(-0.32, 0.1, -0.22, 20),
               "leg_L": foot(0.14, 0.34, yaw=-10, pitch=-20), "leg_R": foot(-0.12, 0.16, yaw=-25)}
KNEEL_PUSH = {"hips": (40, -10, 0), "hips_t": (0.0, -0.52, 0.0), "spine": (30, 0, 0),
              "chest": (10, 0, 0), "neck": (-20, 0, 0), "head": (-10, 0, 0),
              "arm_L": ((-40, 0, 16), (-20, 0, 0), (0, 0, 0)),
              "arm_R": ((-60, 0, -20), (-60, 0, 0), (0, 0, 0)),
              "leg_L": foot(0.12, 0.12, yaw=-10), "leg_R": foot(-0.12, -0.3, yaw=-30, pitch=-40)}
RISING = merged(STANCE, hips=(20, -24, 0), hips_t=(0.0, -0.24, 0.0), spine=(16, -4, 0),
                chest=(8, -6, 0), neck=(-6, 14, 0), head=(-2, 20, 0),
                arm_L=hand(0.1, 1.2, 0.4, 20), arm_R=hand(-0.12, 1.2, 0.22, 20))

# -- items ------------------------------------------------------------------------
REACH_DOWN = merged(STANCE, hips=(30, -10, 0), hips_t=(0.0, -0.36, 0.0), spine=(28, 0, 0),
                    chest=(10, -2, 0), neck=(-10, 4, 0), head=(0, 6, 0),
                    arm_R=hand(-0.06, 0.16, 0.5, 0),
                    arm_L=hand(0.3, 0.75, 0.3, 20),
                    leg_L=foot(0.12, 0.18, yaw=-10), leg_R=foot(-0.12, -0.2, yaw=-30))
SWING_LOAD = merged(STANCE, hips=(-4, -40, 0), hips_t=(0.0, -0.08, -0.04), spine=(-8, -8, 0),
                    chest=(-8, -10, 0), neck=(0, 24, 0), head=(2, 30, 0),
                    arm_R=hand(-0.2, 2.0, -0.2, 30),
                    arm_L=hand(0.2, 1.4, 0.4, 20))
SWING_HIT = merged(STANCE, hips=(6, 10, 0), hips_t=(0.0, -0.14, 0.08), spine=(20, 6, 0),
                   chest=(10, 6, 0), neck=(-8, -6, 0), head=(-4, -10, 0),
                   arm_R=hand(0.0, 1.1, 1.2, 0),
                   arm_L=hand(0.3, 1.2, 0.2, 30),
                   leg_L=foot(0.1, 0.3, yaw=-10), leg_R=foot(-0.12, -0.2, yaw=-20, pitch=-20))
SWING_FOLLOW = merged(SWING_HIT, spine=(28, 10, 0), chest=(14, 10, 0),
                      arm_R=hand(0.15, 0.55, 0.6, 10))

# -- death ----------------------------------------------------------------------------
STAGGER = merged(HEAD_SNAP, hips=(-14, -20, 0), hips_t=(0.0, -0.12, -0.1), spine=(-16, 0, 0),
                 head=(-30, 20, 8), arm_L=((-60, 0, 60), (-40, 0, 0), (0, 0, 0)),
                 arm_R=((-40, 0, -60), (-40, 0, 0), (0, 0, 0)))
BUCKLE = {"hips": (-20, -10, 0), "hips_t": (0.0, -0.4, -0.14), "spine": (10, 0, 0),
          "chest": (6, 0, 0), "neck": (10, 0, 0), "head": (20, 10, 0),
          "arm_L": ((-10, 0, 20), (-30, 0, 0), (0, 0, 0)),
          "arm_R": ((0, 0, -20), (-30, 0, 0), (0, 0, 0)),
          "leg_L": foot(0.12, 0.14, yaw=-10), "leg_R": foot(-0.12, -0.02, yaw=-30)}
TOPPLE = merged(DROPPING, hips=(-60, 0, 0), hips_t=(0.0, -0.62, -0.24))
DEAD = merged(LYING, hips_t=(LYING_HIPS[0], LYING_HIPS[1], -0.3), head=(-8, 24, 0),
              arm_L=((0, 0, 70), (-10, 0, 0), (0, 0, 0)), arm_R=((-6, 0, -56), (-36, 0, 0), (0, 0, 0)))
DEAD_BOUNCE = merged(DEAD, hips_t=(LYING_HIPS[0], LYING_HIPS[1] + 0.04, -0.3), chest=(8, 0, 0),
                     head=(8, 20, 0), leg_L=((-16, 0, 10), (20, 0, 0), (30, 0, 0)))

# -- celebrations ---------------------------------------------------------------------------
# Arms raised overhead use abduction (Z) past 90 degrees so they open out of
# the shoulders in a V instead of crossing in front of the face.
TALL = {"hips": (0, -10, 0), "hips_t": (0.0, -0.01, 0.0), "spine": (-4, 0, 0),
        "chest": (-6, -2, 0), "neck": (-4, 4, 0), "head": (-8, 8, 0),
        "leg_L": foot(0.16, 0.06, yaw=10), "leg_R": foot(-0.16, -0.06, yaw=-25)}
HANDS_ON_HIPS_L = ((-6, 0, 44, -90), (-96, 0, 0), (0, 0, 0))
HANDS_ON_HIPS_R = ((-6, 0, -44, 90), (-96, 0, 0), (0, 0, 0))
FIST_UP = merged(TALL, arm_R=((-10, 0, -166), (-8, 0, 0), (0, 0, 0)), arm_L=HANDS_ON_HIPS_L)
FIST_PUMP_DOWN = merged(FIST_UP, arm_R=((-20, 0, -120), (-100, 0, 0), (0, 0, 0), 90),
                        hips_t=(0.0, -0.04, 0.0), head=(-2, 8, 0))
V_ARMS = merged(TALL, arm_L=((-16, 0, 150), (-6, 0, 0), (0, 0, 0)),
                arm_R=((-16, 0, -150), (-6, 0, 0), (0, 0, 0)), head=(-16, 0, 0))
V_ARMS_DIP = merged(V_ARMS, hips_t=(0.0, -0.07, 0.0), arm_L=((-20, 0, 140), (-24, 0, 0), (0, 0, 0)),
                    arm_R=((-20, 0, -140), (-24, 0, 0), (0, 0, 0)), head=(-10, 0, 0))
FLEX = merged(TALL, hips=(0, 0, 0), chest=(-8, 0, 0), head=(-6, 0, 0),
              arm_L=((-10, 0, 88, 90), (-120, 0, 0), (0, 0, 0)),
              arm_R=((-10, 0, -88, -90), (-120, 0, 0), (0, 0, 0)))
FLEX_SQUEEZE = merged(FLEX, hips_t=(0.0, -0.03, 0.0), chest=(-12, 0, 0),
                      arm_L=((-14, 0, 82, 90), (-134, 0, 0), (0, 0, 0)),
                      arm_R=((-14, 0, -82, -90), (-134, 0, 0), (0, 0, 0)))
HOP_UP = merged(V_ARMS, hips_t=(0.0, 0.12, 0.0), leg_L=foot(0.14, 0.04, lift=0.13, yaw=5, pitch=30),
                leg_R=foot(-0.14, -0.04, lift=0.13, yaw=-20, pitch=30))
HOP_DOWN = merged(V_ARMS_DIP, hips_t=(0.0, -0.1, 0.0), leg_L=foot(0.14, 0.04, yaw=5),
                  leg_R=foot(-0.14, -0.04, yaw=-20))
BECKON = merged(STANCE, arm_L=hand(0.14, 1.4, 0.75, 0, (0, 0, 0)), head=(-2, 22, 0))
BECKON_CURL = merged(BECKON, arm_L=hand(0.1, 1.55, 0.45, 10, (0, 0, 0)), head=(6, 22, 0),
                     hips_t=(0.0, -0.09, 0.0))
HERO = merged(TALL, arm_L=HANDS_ON_HIPS_L, arm_R=HANDS_ON_HIPS_R, chest=(-8, 0, 0), head=(-4, 0, 0))
HERO_SHIFT = merged(HERO, hips=(0, -4, 3), hips_t=(0.012, -0.015, 0.0), chest=(-6, 4, -2),
                    head=(-2, 16, 0))
VICTORY = merged(FIST_UP, hips_t=(0.0, 0.0, 0.0), chest=(-10, 0, 0), head=(-18, -6, 0))


def _walk(stride, lift):
    """A guarded walk on the spot, eight keys per cycle: each foot slides
    back while planted and swings forward through the air. Contacts fall at
    a quarter and three quarters of the cycle, so the loop seam never sits
    on an event."""
    def foot_at(phase, x, yaw):
        p = (phase - 0.25) % 1.0
        if p <= 0.5:  # planted, sliding from front to back
            return foot(x, stride * (1.0 - 4.0 * p), yaw=yaw)
        s = (p - 0.5) / 0.5
        arc = math.sin(math.pi * s)
        return foot(x, stride * (-1.0 + 2.0 * s), yaw=yaw, lift=lift * arc, pitch=-12 * arc)

    specs = []
    for k in range(8):
        ph = k / 8.0
        wave = math.sin(2 * math.pi * (ph - 0.25))
        bob = -0.075 + 0.03 * abs(wave)
        specs.append(merged(STANCE, hips=(0, -16 + 5 * wave, 0), hips_t=(0.0, bob, 0.0),
                            chest=(5, -4 - 7 * wave, 0), neck=(0, 8, 0), head=(6, 12, 0),
                            arm_L=hand(0.06, 1.46, 0.42 - 0.05 * wave, 12, (0, 0, -10)),
                            arm_R=hand(-0.1, 1.45, 0.2 + 0.05 * wave, 16, (0, 0, 10)),
                            leg_L=foot_at(ph, 0.1, -10), leg_R=foot_at(ph + 0.5, -0.1, -24)))
    return specs


def _walk_clip(name, period, backwards):
    specs = _walk(0.26, 0.11)
    if backwards:
        # The same steps run in reverse: feet now slide forward while
        # planted, and a slight lean back reads as retreating.
        specs = [merged(s, spine=(-2, -4, 0)) for s in [specs[0]] + specs[:0:-1]]
    return _cycle(name, period, specs, [ev(period * 0.25, *FOOTSTEP), ev(period * 0.75, *FOOTSTEP)])


def _cycle(name, period, specs, events=(), ease="linear"):
    """A loop through `specs` at even spacing, closing on the first."""
    step = period / len(specs)
    keys = [(0.0, specs[0], ease)]
    keys += [(round(step * i, 6), s, ease) for i, s in enumerate(specs[1:], 1)]
    keys.append((period, specs[0], ease))
    return ClipDef(name, True, keys, list(events))


def _attack(name, keys, hit):
    """Attack clips call Check4Hit at the hit frame and Ready at the end."""
    length = keys[-1][0]
    return ClipDef(name, False, keys, [ev(hit, "Check4Hit"), ev(length, "Ready")])


def library():
    return [
        _cycle("Idle", 1.2, [STANCE, STANCE_LOW], ease="smooth"),
        _walk_clip("WalkForward", 0.7, backwards=False),
        _walk_clip("WalkBack", 0.8, backwards=True),
        _attack("Punch1", [(0.0, STANCE, "linear"), (0.07, JAB_LOAD, "out"),
                           (0.14, JAB, "in"), (0.2, JAB, "linear"), (0.38, STANCE, "smooth")], 0.14),
        _attack("Punch2", [(0.0, STANCE, "linear"), (0.1, CROSS_LOAD, "out"),
                           (0.19, CROSS, "in"), (0.25, CROSS, "linear"),
                           (0.45, STANCE, "smooth")], 0.19),
        _attack("Punch3", [(0.0, STANCE, "linear"), (0.2, HAY_LOAD, "out"),
                           (0.32, HAYMAKER, "in"), (0.42, HAYMAKER, "linear"),
                           (0.65, STANCE, "smooth")], 0.32),
        _attack("Kick1", [(0.0, STANCE, "linear"), (0.14, FRONT_CHAMBER, "out"),
                          (0.22, FRONT_KICK, "in"), (0.3, FRONT_KICK, "linear"),
                          (0.38, FRONT_CHAMBER, "smooth"), (0.52, STANCE, "smooth")], 0.22),
        _attack("Kick2", [(0.0, STANCE, "linear"), (0.16, ROUND_CHAMBER, "out"),
                          (0.27, ROUNDHOUSE, "in"), (0.34, ROUNDHOUSE, "linear"),
                          (0.44, ROUND_CHAMBER, "smooth"), (0.6, STANCE, "smooth")], 0.27),
        _attack("Kick3", [(0.0, STANCE, "linear"), (0.16, SIDE_LOAD, "out"),
                          (0.3, SIDE_CHAMBER, "smooth"), (0.38, SIDE_KICK, "in"),
                          (0.48, SIDE_KICK, "linear"), (0.58, SIDE_CHAMBER, "smooth"),
                          (0.78, STANCE, "smooth")], 0.38),
        ClipDef("JumpUp", False, [(0.0, STANCE, "linear"), (0.08, CROUCH, "out"),
                                  (0.18, TAKEOFF, "in"), (0.4, TUCK, "smooth")]),
        _cycle("Fall", 0.6, [FALL, FALL_B], ease="smooth"),
        ClipDef("Land", False, [(0.0, FALL, "linear"), (0.06, LAND_IMPACT, "snap"),
                                (0.3, STANCE, "smooth")]),
        ClipDef("JumpKick", False, [(0.0, TUCK, "linear"), (0.12, FLY_KICK, "snap"),
                                    (0.45, FLY_KICK, "linear")]),
        _attack("GroundPunch", [(0.0, STANCE, "linear"), (0.2, GP_LOAD, "out"),
                                (0.32, GROUND_PUNCH, "in"), (0.42, GROUND_PUNCH, "linear"),
                                (0.65, STANCE, "smooth")], 0.32),
        _attack("GroundKick", [(0.0, STANCE, "linear"), (0.2, STOMP_RAISE, "out"),
                               (0.3, STOMP, "in"), (0.4, STOMP, "linear"),
                               (0.6, STANCE, "smooth")], 0.3),
        ClipDef("Defend", False, [(0.0, STANCE, "linear"), (0.1, BLOCK, "out"),
                                  (0.45, BLOCK, "linear")], [ev(0.45, "Ready")]),
        ClipDef("Hit1", False, [(0.0, STANCE, "linear"), (0.06, HEAD_SNAP, "snap"),
                                (0.14, HEAD_SNAP, "linear"), (0.35, STANCE, "smooth")]),
        ClipDef("Hit2", False, [(0.0, STANCE, "linear"), (0.07, BODY_BLOW, "snap"),
                                (0.16, BODY_BLOW, "linear"), (0.38, STANCE, "smooth")]),
        ClipDef("KnockDownUp", False, [(0.0, STANCE, "linear"), (0.08, HEAD_SNAP, "snap"),
                                       (0.35, LAUNCH, "out")]),
        ClipDef("KnockDownDown", False, [(0.0, LAUNCH, "linear"), (0.3, DROPPING, "in")]),
        _cycle("KnockDownLying", 1.6, [LYING, LYING_BREATH], ease="smooth"),
        ClipDef("StandUp", False, [(0.0, LYING, "linear"), (0.18, SIT_UP, "out"),
                                   (0.34, SEATED_TUCK, "smooth"), (0.5, KNEEL_PUSH, "smooth"),
                                   (0.64, RISING, "smooth"), (0.8, STANCE, "smooth")]),
        ClipDef("GroundHit", False, [(0.0, LYING, "linear"), (0.07, GROUND_JOLT, "snap"),
                                     (0.16, GROUND_JOLT, "linear"), (0.5, LYING, "smooth")]),
        ClipDef("Pickup", False, [(0.0, STANCE, "linear"), (0.2, REACH_DOWN, "smooth"),
                                  (0.26, REACH_DOWN, "linear"), (0.5, STANCE, "smooth")]),
        _attack("WeaponSwing", [(0.0, STANCE, "linear"), (0.2, SWING_LOAD, "out"),
                                (0.32, SWING_HIT, "in"), (0.42, SWING_FOLLOW, "out"),
                                (0.68, STANCE, "smooth")], 0.32),
        ClipDef("Death", False, [(0.0, STANCE, "linear"), (0.12, STAGGER, "snap"),
                                 (0.45, BUCKLE, "smooth"), (0.8, TOPPLE, "in"),
                                 (0.95, DEAD, "in"), (1.05, DEAD_BOUNCE, "out"),
                                 (1.3, DEAD, "smooth")], [ev(0.95, "PlaySFX", "Drop")]),
        ClipDef("Victory", False, [(0.0, STANCE, "linear"), (0.25, FIST_PUMP_DOWN, "smooth"),
                                   (0.55, VICTORY, "snap"), (1.2, VICTORY, "linear")]),
        _cycle("Celebration0", 1.2, [FIST_UP, FIST_PUMP_DOWN, FIST_UP, FIST_PUMP_DOWN], ease="smooth"),
        _cycle("Celebration1", 1.0, [V_ARMS, V_ARMS_DIP], ease="smooth"),
        _cycle("Celebration2", 1.6, [FLEX, FLEX_SQUEEZE], ease="smooth"),
        _cycle("Celebration3", 0.9, [HOP_DOWN, HOP_UP], ease="smooth"),
        _cycle("Celebration4", 1.2, [BECKON, BECKON_CURL], ease="smooth"),
        _cycle("CarouselIdle", 2.4, [HERO, HERO_SHIFT], ease="smooth"),
    ]


CLIP_NAMES = ["Idle", "WalkForward", "WalkBack", "Punch1", "Punch2", "Punch3", "Kick1", "Kick2",
              "Kick3", "JumpUp", "Fall", "Land", "JumpKick", "GroundPunch", "GroundKick", "Defend",
              "Hit1", "Hit2", "KnockDownUp", "KnockDownDown", "KnockDownLying", "StandUp",
              "GroundHit", "Pickup", "WeaponSwing", "Death", "Victory", "Celebration0",
              "Celebration1", "Celebration2", "Celebration3", "Celebration4", "CarouselIdle"]
