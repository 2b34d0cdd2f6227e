#!/usr/bin/env python3
"""Writes the selection scene: assets/scenes/CharSelection.json and the heroes' stage models
assets/templates/stage/<Hero>.json.

The thirteen heroes stand on a lit stage in their idle animation, one shown at a time by the
carousels; picked heroes stand on the stand points beside it. The screens (hero carousel,
opponent carousel, Vs, leaderboard, the two loading panels) are in the match screens' look.
Run it after changing the roster or a screen:

    python3 tools/screens/make_char_selection.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_match_ui import (BLUE, GOLD, GREEN, PANEL, RED, SHADE, STRIP, WHITE, at, fill,  # noqa: E402
                           focus_frame, image, label, obj, rect, text)

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
ROWS = 8  # leaderboard rows
HERO_SPOT = [0, 0, 0]
PLAYER_POINTS = [[1.8, 0, -0.4], [3.0, 0, -0.4]]  # the camera faces -z: +x is its left
OPPONENT_POINTS = [[-1.8, 0, -0.4], [-3.0, 0, -0.4]]


def roster():
    data = json.loads((ASSETS / "settings" / "FighterTemplates.json").read_text())
    return [path.split("/")[-1] for path in data["playerTemplates"]]


def players():
    """How many made-up players the leaderboard asset holds."""
    data = json.loads((ASSETS / "settings" / "PlayerLeaderBoardData.json").read_text())
    return min(len(data["name"]), len(data["country"]), len(data["points"]))


def stage_template(hero):
    return {
        "name": hero,
        "components": [{"type": "CharacterItem"}],
        "children": [
            {"name": "Model", "components": [
                {"type": "Model", "file": "models/%s.glb" % hero},
                {"type": "AnimationStateMachine", "controller": "controllers/Player.json",
                 "applyRootMotion": False}]},
            {"name": "Shadow", "components": [{"type": "BlobShadow", "size": 0.9}]}]}


def pose(name, position, yaw):
    return {"name": name, "position": position, "rotation": [0, yaw, 0]}


def carousel(name, heroes, yaw):
    models = []
    for i, hero in enumerate(heroes):
        entry = {"base": "stage/" + hero, "name": hero, "position": HERO_SPOT,
                 "rotation": [0, yaw, 0]}
        if i:
            entry["active"] = False
        models.append(entry)
    return {"name": name, "children": models}


def stage():
    box = lambda name, pos, scale, colour: {  # noqa: E731
        "name": name, "position": pos, "scale": scale,
        "components": [{"type": "MeshRenderer", "mesh": "box",
                        "material": {"baseColor": colour, "outlineWidth": 2}}]}
    disc = {"name": "Spot", "position": [0, -0.04, 0], "scale": [3.2, 0.08, 3.2],
            "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                            "material": {"baseColor": "#e8412c", "outlineWidth": 2}}]}
    return {"name": "Stage", "children": [
        box("Floor", [0, -0.55, -1], [16, 1, 8], "#3a3046"),
        box("Backdrop", [0, 3, -6], [30, 9, 0.5], "#161320"),
        box("StripLeft", [-4.6, 0.02, -1], [0.25, 0.04, 8], "#ffd23a"),
        box("StripRight", [4.6, 0.02, -1], [0.25, 0.04, 8], "#ffd23a"),
        disc]}


def button(name, words, colour, calls, pos, size, anchor=(0.5, 0), words_size=64):
    pivot = [0.5 if anchor[0] == 0.5 else anchor[0], anchor[1]]
    return obj(name, [at(list(anchor), pos, list(size), pivot), image(colour),
                      {"type": "Button", "onClick": calls,
                       "highlightedColor": [1.15, 1.15, 1.15, 1]}],
               [label(words, words_size), focus_frame()])


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def marker(name, words, pos, active=False):
    return obj(name, [at([0.5, 1], pos, [420, 76], [0.5, 1]), image(BLUE, raycast=False)],
               [label(words, 52)], active=active)


def title_bar(words):
    return obj("Title", [at([0.5, 1], [0, -36], [1400, 140], [0.5, 1]),
                         text(words, 128, outline=5)])


def carousel_screen(name, title, side, models, first, second, next_op, previous_op, select_op,
                    portrait):
    """A carousel screen: the 3D stage shows through; the buttons sit along the bottom edge."""
    to_side = "../../" + side
    with_portrait = [call(to_side, "CharacterSelection", "ShowNewPanel")] if portrait else []
    children = [
        title_bar(title),
        marker(first[0], first[1], [0, -180]),
        marker(second[0], second[1], [0, -180]),
        button("PreviousButton", "<", BLUE,
               [call(to_side, "CharacterSelection", previous_op)] + with_portrait,
               [-420, 60], [200, 170], words_size=110),
        button("SelectButton", "SELECT", GREEN,
               [call(to_side, "CharacterSelection", select_op)] + with_portrait,
               [0, 60], [480, 170], words_size=84),
        button("NextButton", ">", BLUE,
               [call(to_side, "CharacterSelection", next_op)] + with_portrait,
               [420, 60], [200, 170], words_size=110),
    ]
    children.append(obj("HeroName", [at([0.5, 0], [0, 262], [1000, 110]),
                                      text("", 96, color=GOLD, outline=5)]))
    # Arrows walk from SELECT: right to the next hero, left (round the end) to the previous one.
    nav = ["SelectButton", "NextButton", "PreviousButton"]
    if portrait:
        children.append(button("BackButton", "BACK", RED,
                               [call(to_side, "CharacterSelection", "OnBackMainMenu")],
                               [60, -40], [260, 120], anchor=(0, 1), words_size=60))
        nav.insert(2, "BackButton")
    return obj(name, [fill(), {"type": "MenuKeyNavigation", "buttons": nav},
                      {"type": "ShownHeroName", "carousel": "../../" + models,
                       "label": "HeroName"}],
               children, active=False)


def portrait_panel(first_portrait):
    return obj("PortraitPanel", [at([0, 0.5], [60, 40], [360, 440], [0, 0.5]), image(PANEL)], [
        obj("Strip", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 12]), image(STRIP, raycast=False)]),
        obj("Portrait", [rect([0, 0], [1, 1], [0.5, 0.5], [0, -10], [-40, -50]),
                         image(WHITE, first_portrait, raycast=False, preserveAspect=True)])])


def vs_screen():
    return obj("VsScreen", [fill()], [
        obj("Vs", [at([0.5, 0.5], [0, 200], [700, 360]),
                   text("VS", 340, color=GOLD, outline=8)]),
        obj("Hint", [at([0.5, 0], [0, 70], [1400, 90]),
                     text("GET READY", 80, outline=4)])], active=False)


def leaderboard_screen():
    row_h, width = 76, 1160
    rows = []
    for r in range(ROWS):
        y = -200 - r * row_h
        shade = "#2a2433ff" if r % 2 == 0 else "#211c2aff"
        rows.append(obj("Row%d" % r, [at([0.5, 1], [0, y], [width - 80, row_h - 6], [0.5, 1]),
                                      image(shade, raycast=False)], [
            # No rank column: the rows are in draw order, not sorted by points.
            obj("Flag", [at([0, 0.5], [40, 0], [78, 52], [0, 0.5]),
                         image(WHITE, raycast=False, preserveAspect=True)]),
            obj("Name", [at([0, 0.5], [150, 0], [640, 64], [0, 0.5]),
                         text("", 52, align="Left")]),
            obj("Points", [at([1, 0.5], [-30, 0], [260, 64], [1, 0.5]),
                           text("", 52, align="Right", color=GOLD)])]))
    height = 200 + ROWS * row_h + 200
    cells = lambda part: ["Panel/Row%d/%s" % (r, part) for r in range(ROWS)]  # noqa: E731
    panel = obj("Panel", [at([0.5, 0.5], [0, 0], [width, height]), image(PANEL)], [
        obj("Strip", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 14]), image(STRIP, raycast=False)]),
        obj("Title", [at([0.5, 1], [0, -30], [width - 80, 140], [0.5, 1]),
                      text("LEADERBOARD", 120, outline=5)])] + rows + [
        button("OkButton", "OK", GREEN, [call("../../..", "MainMenu",
                                               "PlayGameLeaderBoardOkayClick")],
               [0, 50], [420, 130])])
    return obj("LeaderBoardScreen", [
        fill(), image(SHADE),
        {"type": "LeaderBoardShowPanel", "totalNo": ROWS, "totalDataLength": players(),
         "leaderBoardData": {"name": cells("Name"), "points": cells("Points"),
                             "country": cells("Flag")}},
        {"type": "MenuKeyNavigation", "buttons": ["Panel/OkButton"]}], [panel], active=False)


def loading_screen(name, words):
    return obj(name, [fill(), image("#0b0a10ff")], [
        obj("Strip", [at([0.5, 0.5], [0, -40], [520, 12]), image(STRIP, raycast=False)]),
        obj("Title", [at([0.5, 0.5], [0, 60], [1400, 170]), text("LOADING", 150, outline=5)]),
        obj("Hint", [at([0.5, 0.5], [0, -110], [1400, 70]),
                     text(words, 44, font="Body", outline=2, color="#ffffffcc")])], active=False)


def selection_side(name, heroes, player_side, portraits):
    side = {"type": "CharacterSelection", "characterPlayer": player_side}
    if player_side:
        side.update({"characters": ["../../Heroes/" + h for h in heroes],
                     "images": portraits,
                     "positions": ["../../StandPoints/Player%d" % i for i in range(2)],
                     "Player1": "../CharacterScreen/Player1", "Player2": "../CharacterScreen/Player2",
                     "newPanel": "../CharacterScreen/PortraitPanel",
                     "img": "../CharacterScreen/PortraitPanel/Portrait"})
    else:
        side.update({"opponent": ["../../Opponents/" + h for h in heroes],
                     "enemiesPosition": ["../../StandPoints/Opponent%d" % i for i in range(2)],
                     "Opponent1": "../OpponentScreen/Opponent1",
                     "Opponent2": "../OpponentScreen/Opponent2"})
    return {"name": name, "components": [side]}


def ui(heroes):
    portraits = ["ui/portraits/%s.png" % h for h in heroes]
    character = carousel_screen("CharacterScreen", "CHOOSE YOUR HERO", "PlayerSide", "Heroes",
                                ("Player1", "FIRST HERO"), ("Player2", "SECOND HERO"),
                                "OnNext", "OnPrevious", "OnSelectPlayer", portrait=True)
    character["children"].append(portrait_panel(portraits[0]))
    opponent = carousel_screen("OpponentScreen", "CHOOSE YOUR OPPONENT", "OpponentSide",
                               "Opponents",
                               ("Opponent1", "FIRST OPPONENT"), ("Opponent2", "SECOND OPPONENT"),
                               "OnNextOpponent", "OnPreviousOpponent", "OnSelectOpponent",
                               portrait=False)
    screens = [("CharacterSelection", character), ("OpponentSelection", opponent),
               ("Vs", vs_screen()), ("LeaderBoard", leaderboard_screen()),
               ("Loading", loading_screen("Loading", "Into the ring")),
               ("Loading2", loading_screen("Loading2", "The Royal Rumble is about to begin"))]
    menu = {"type": "MainMenu", "main": "CharacterSelection",
            "uiItems": [{"name": n, "gm": o["name"]} for n, o in screens],
            "characterSelection": "../Heroes", "opponentSelection": "../Opponents"}
    return {"name": "UI",
            "components": [{"type": "Canvas", "referenceWidth": 1920, "referenceHeight": 1080,
                            "matchWidthOrHeight": 1}, menu],
            "children": [o for _, o in screens] + [
                selection_side("PlayerSide", heroes, True, portraits),
                selection_side("OpponentSide", heroes, False, portraits)]}


def scene(heroes):
    stand_points = [pose("Player%d" % i, p, -35) for i, p in enumerate(PLAYER_POINTS)]
    stand_points += [pose("Opponent%d" % i, p, 35) for i, p in enumerate(OPPONENT_POINTS)]
    return {"objects": [
        {"name": "Sun", "rotation": [45, -25, 0],
         "components": [{"type": "DirectionalLight", "intensity": 1.0}]},
        {"name": "Sky", "components": [{"type": "SkyBackground"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.1, 2.9],
         "rotation": [5, 180, 0],  # a camera looks along its +z
         "components": [{"type": "Camera", "fieldOfView": 70, "nearClip": 0.1, "farClip": 100},
                        {"type": "AudioListener"}]},
        {"name": "GameData", "components": [{"type": "GlobalGameDataManager"}]},
        stage(),
        # One root, so the screens can reach the models and the stand points by path.
        {"name": "Selection", "children": [
            carousel("Heroes", heroes, 15),
            carousel("Opponents", heroes, -15),
            {"name": "StandPoints", "children": stand_points},
            ui(heroes)]}]}


def main():
    heroes = roster()
    folder = ASSETS / "templates" / "stage"
    folder.mkdir(parents=True, exist_ok=True)
    for hero in heroes:
        (folder / (hero + ".json")).write_text(json.dumps(stage_template(hero), indent=2) + "\n")
    out = ASSETS / "scenes" / "CharSelection.json"
    out.write_text(json.dumps(scene(heroes), indent=2) + "\n")
    print("wrote", out, "and", len(heroes), "stage models")


if __name__ == "__main__":
    main()
