"""Puts tools/roster on the import path and offers small shared fixtures."""
import os
import sys

ROSTER_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO = os.path.dirname(os.path.dirname(ROSTER_DIR))
if ROSTER_DIR not in sys.path:
    sys.path.insert(0, ROSTER_DIR)

HEROES_DIR = os.path.join(ROSTER_DIR, "heroes")
MODELS_DIR = os.path.join(REPO, "assets", "models")


def minimal_hero(**changes):
    """The smallest valid costume description, with some fields replaced."""
    hero = {"name": "Flash", "build": "slim", "suit": "#c81e1e", "accent": "#ffd21a"}
    hero.update(changes)
    return hero
