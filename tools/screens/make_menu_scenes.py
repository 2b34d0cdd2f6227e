#!/usr/bin/env python3
"""Writes the front end's scenes: assets/scenes/Consent.json, Splash.json and MainMenu.json.

They share the match screens' look (the helpers of make_match_ui.py): Bebas Neue titles,
near-black violet panels with a red strip, the HUD's red, blue and green buttons, white text
with a black outline, a white focus frame round the button that keys or a controller have
chosen. Canvas units are 1920x1080 and follow the window's height. Run it after changing one:

    python3 tools/screens/make_menu_scenes.py
"""
import json
import pathlib

from make_match_ui import (BLUE, GOLD, GREEN, PANEL, RED, SHADE, STRIP, WHITE, at, fill, image,
                           label, menu_button, obj, rect, text)

ROOT = pathlib.Path(__file__).resolve().parents[2]
NIGHT = "#0b0a10ff"
# The heroes standing beside the title (the camera looks along -z, so +x is the left of the
# picture).
TITLE_HEROES = ["WonderWomen", "SuperMan", "Hulk", "SpiderMan", "BatMan"]


# ---- the 3D stage every menu scene stands on

def stage(camera_pos=(0, 1.45, 7.0), fov=45):
    return [
        {"name": "Sun", "rotation": [45, -25, 0],
         "components": [{"type": "DirectionalLight", "intensity": 0.95}]},
        obj("Sky", [{"type": "SkyBackground", "zenith": "#120c22", "horizon": "#3a1f4a",
                     "ground": "#0b0a10"}]),
        {"name": "Main Camera", "tag": "MainCamera", "position": list(camera_pos),
         "rotation": [6, 180, 0],
         "components": [{"type": "Camera", "fieldOfView": fov, "nearClip": 0.1, "farClip": 200},
                        {"type": "AudioListener"}]},
    ]


def sound_manager():
    """The menu music and UI sounds; the first copy made lives for the whole run. Only the menu
    holds one: the consent scene and the splash play no menu sound, and so load without
    decoding the music."""
    return {"name": "SoundManager",
            "components": [{"type": "SoundManager",
                            "allBgClips": ["sounds/MenuMusic.ogg", "sounds/FightMusic.ogg"],
                            "allFX": ["sounds/Click.ogg", "sounds/TagTeamStart.ogg",
                                      "sounds/Selection.ogg"],
                            "btnSound": "sounds/Button.ogg", "source": "Music",
                            "effectsSource": "Effects", "waterAudioSource": "Ambient"}],
            "children": [obj("Music", [{"type": "AudioSource", "loop": True,
                                        "outputGroup": "Music"}]),
                         obj("Effects", [{"type": "AudioSource", "outputGroup": "SFX"}]),
                         obj("Ambient", [{"type": "AudioSource", "loop": True,
                                          "outputGroup": "SFX"}])]}


def ring_floor():
    def box(name, pos, scale, color):
        return {"name": name, "position": pos, "scale": scale,
                "components": [{"type": "MeshRenderer", "mesh": "box",
                                "material": {"baseColor": color, "outlineWidth": 2}}]}
    return {"name": "Ring", "children": [
        box("Floor", [0, -0.5, -1], [14, 1, 6], "#221a35"),
        box("Apron", [0, -0.56, -1], [18, 1, 9], "#120e1e"),
        box("RopeBack", [0, 1.1, -3.9], [14, 0.06, 0.06], "#e8412c"),
        box("RopeBackLow", [0, 0.6, -3.9], [14, 0.06, 0.06], "#2c8ce8")]}


def hero(name, x, z=-1.2, turn=0):
    return {"name": "Hero_" + name, "position": [x, 0, z], "rotation": [0, turn, 0],
            "children": [{"name": "Model", "components": [
                {"type": "Model", "file": "models/%s.glb" % name},
                {"type": "AnimationStateMachine", "controller": "controllers/Player.json"}]},
                {"name": "Shadow", "components": [{"type": "BlobShadow", "size": 0.9}]}]}


# ---- pieces of the look

def backdrop(children=()):
    """A full-screen night backdrop with the red strip on top and the ring's ropes below."""
    ropes = [obj("Rope%d" % i, [rect([0, 0], [1, 0], [0.5, 0.5], [0, y], [0, 10]),
                                image(c, raycast=False)])
             for i, (y, c) in enumerate([(120, RED), (170, WHITE), (220, BLUE)])]
    glow = [obj("Spot%d" % i, [at([x, 1], [0, -380], [900, 900]),
                              image("#ffffff14", "ui/TouchDisc.png", raycast=False)])
            for i, x in enumerate([0.2, 0.8])]
    return obj("Background", [fill(), image(NIGHT)],
               glow + [obj("Strip", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 16]),
                                     image(STRIP, raycast=False)])] + ropes + list(children))


def game_name(pos, size=260, anchor=(0.5, 0.5)):
    return obj("GameName", [at(list(anchor), pos, [1400, size + 40]),
                            text("RINGSIDE", size, color=GOLD, outline=8)])


def button(name, words, color, calls, pos, size=(560, 132), anchor=(0.5, 0.5), words_size=64):
    b = menu_button(name, words, color, "", pos, size)
    b["components"][0] = at(list(anchor), pos, list(size))
    b["components"][2]["onClick"] = calls
    b["children"][0] = label(words, words_size)
    return b


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def dialog(name, title, body, buttons, width=1200, active=False, extra=()):
    """A shaded full-screen screen with a centred panel; buttons side by side, each a list of
    calls. `buttons` are (name, words, colour, calls)."""
    height = 620
    children = [
        obj("Strip", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 14]), image(STRIP, raycast=False)]),
        obj("Title", [at([0.5, 1], [0, -40], [width - 80, 130], [0.5, 1]),
                      text(title, 110, outline=5)]),
        obj("Body", [at([0.5, 1], [0, -190], [width - 140, 200], [0.5, 1]),
                     text(body, 40, font="Body", outline=2, wrap=True)]),
    ] + list(extra)
    nav = []
    for i, (bname, words, color, calls) in enumerate(buttons):
        x = (i - (len(buttons) - 1) / 2) * 540
        children.append(button(bname, words, color, calls, [x, -200], size=(480, 132)))
        nav.append("Panel/" + bname)
    return obj(name, [fill(), image(SHADE), {"type": "MenuKeyNavigation", "buttons": nav}],
               [obj("Panel", [at([0.5, 0.5], [0, 0], [width, height]), image(PANEL)], children)],
               active=active)


def canvas(components, children):
    return {"name": "UI",
            "components": [{"type": "Canvas", "referenceWidth": 1920, "referenceHeight": 1080,
                            "matchWidthOrHeight": 1}] + components,
            "children": children}


# ---- the consent question

def terms_panel(extra_yes=(), extra_no=()):
    body = ("Ringside shows ads, and may fit them to you. Do you agree to our Terms of Use and "
            "Privacy Policy? You can change your answer at any time from the title screen.")
    return dialog("TermsPanel", "BEFORE YOU FIGHT", body, [
        ("YesButton", "YES, I AGREE", GREEN,
         [call("../../..", "UserConsentManager", "OnClickYes")] + list(extra_yes)),
        ("NoButton", "NO THANKS", BLUE,
         [call("../../..", "UserConsentManager", "OnClickNo")] + list(extra_no))])


def consent_scene():
    wait = obj("WaitBar", [at([0.5, 0.5], [0, 0], [900, 36]), image("#1a1620d8", raycast=False),
                           {"type": "Slider", "value": 0, "fill": "Fill"}],
               [obj("Fill", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-10, -10]),
                             image(GOLD, raycast=False)]),
                obj("Words", [at([0.5, 1], [0, 60], [1200, 70]),
                              text("GETTING THE RING READY", 56)])], active=False)
    # The name above the question's panel and the tagline below it, so neither shows through.
    background = backdrop([game_name([0, 380], size=180),
                           obj("Tagline", [at([0.5, 0.5], [0, -250], [1400, 80]),
                                           text("Heroes. One ring. No mercy.", 48, font="Body",
                                                outline=2)]),
                           wait])
    ui = canvas([{"type": "UserConsentManager", "TermsPanel": "TermsPanel",
                  "PrivacyButton": "PrivacyButton", "Background": "Background"},
                 {"type": "NextSceneWaitBar", "bar": "Background/WaitBar", "consent": "."}],
                [background, terms_panel(), privacy_button()])
    return {"objects": stage() + [ui]}


def privacy_button(extra=()):
    b = button("PrivacyButton", "TERMS & PRIVACY", PANEL[:7] + "ff",
               [call("..", "UserConsentManager", "OnClickPrivacy")] + list(extra),
               [-40, -40], size=(420, 96), anchor=(1, 1), words_size=44)
    b["components"][0]["pivot"] = [1, 1]
    b["active"] = False
    return b


# ---- the splash

def roster_row(y=300, size=130):
    """The heroes' portraits in a row above the ropes, like a card of the night's fights."""
    heroes = sorted(p.stem for p in (ROOT / "assets" / "ui" / "portraits").glob("*.png"))
    step = size + 16
    return [obj("Face_" + h, [at([0.5, 0], [(i - (len(heroes) - 1) / 2) * step, y], [size, size]),
                              image("#1a1620ff", raycast=False)],
                [obj("Picture", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-8, -8]),
                                 image("#ffffffb0", "ui/portraits/%s.png" % h, raycast=False,
                                       preserveAspect=True)])])
            for i, h in enumerate(heroes)]


def splash_scene():
    message = obj("Message", [at([0.5, 0.5], [0, -60], [1800, 150]),
                              text("", 110, color=WHITE, outline=5)])
    ui = canvas([{"type": "Splash", "levelName": "MainMenu", "timepassStrings": "Background/Message"}],
                [backdrop([game_name([0, 220], size=300), message,
                           obj("Dots", [at([0.5, 0.5], [0, -150], [300, 12]),
                                        image(STRIP, raycast=False)])] + roster_row())])
    return {"objects": stage() + [ui]}


# ---- the title screen, the mode selection, the exit dialog and the settings

def title_panel():
    menu = "../../.."
    buttons = [
        ("PlayButton", "PLAY", RED, [call(menu, "MainMenuAnalytics", "PlayButton"),
                                     call(menu, "MainMenu", "Play")]),
        ("SettingsButton", "SETTINGS", BLUE, [call(menu, "MenuSettings", "Open")]),
        ("RateButton", "RATE US", GREEN, [call(menu, "MainMenu", "RateUS")]),
        ("MoreAppsButton", "MORE GAMES", BLUE, [call(menu, "MainMenuAnalytics", "MoreAppsButton"),
                                                call(menu, "MainMenu", "MoreApps")]),
        ("PolicyButton", "PRIVACY POLICY", BLUE,
         [call(menu, "MainMenuAnalytics", "PrivacyPolicyButton"), call(menu, "MainMenu", "Privacy")]),
    ]
    # Play and the settings under the name; the three links in a row along the bottom.
    places = [((300, 560), (560, 150), 84), ((300, 720), (560, 116), 56),
              ((180, 960), (340, 100), 44), ((560, 960), (340, 100), 44), ((940, 960), (340, 100), 44)]
    column = [button(name, words, color, calls, [x, -y], size=size, anchor=(0, 1), words_size=ws)
              for (name, words, color, calls), ((x, y), size, ws) in zip(buttons, places)]
    title = obj("Menu", [rect([0, 0], [0, 1], [0, 0.5], [120, 0], [900, 0])],
                [obj("GameName", [at([0, 1], [20, -50], [900, 300], [0, 1]),
                                  text("RINGSIDE", 250, color=GOLD, outline=8, align="Left")]),
                 obj("Tagline", [at([0, 1], [28, -350], [900, 70], [0, 1]),
                                 text("Pick a hero. Own the ring.", 44, font="Body", outline=2,
                                      align="Left")])] + column)
    nav = ["Menu/" + b[0] for b in buttons] + ["../PrivacyButton"]
    return obj("Title", [fill(), {"type": "MenuKeyNavigation", "buttons": nav}], [title])


def mode_picture(kind):
    """What the mode is, in portraits: one against one, two against two, one against many."""
    def face(hero, x, y, s=150, color=WHITE):
        return obj("Face_" + hero, [at([0.5, 0.5], [x, y], [s, s]), image("#1a1620ff", raycast=False)],
                   [obj("Picture", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-10, -10]),
                                    image(color, "ui/portraits/%s.png" % hero, raycast=False,
                                          preserveAspect=True)])])
    vs = obj("Vs", [at([0.5, 0.5], [0, 0], [120, 100]), text("VS", 80, color=GOLD, outline=4)])
    if kind == "one":
        faces = [face("SuperMan", -120, 0, 170), face("Thanos", 120, 0, 170)]
    elif kind == "tag":
        faces = [face("BatMan", -150, 45, 120), face("BatWomen", -110, -55, 120),
                 face("Hulk", 110, 45, 120), face("Thor", 150, -55, 120)]
    else:
        faces = [face("SpiderMan", -150, 0, 160)] + [
            face(h, 60 + 95 * (i % 2), 75 - 75 * (i // 2) + (30 if i % 2 else 0), 96)
            for i, h in enumerate(["IronMan", "Cyborg", "Flash", "CaptainAmerica"])]
    return obj("Picture", [at([0.5, 1], [0, -60], [420, 260], [0.5, 1])], faces + [vs])


def mode_card(name, words, color, kind, analytics_op, menu_op, x):
    calls = [call("../../..", "MainMenuAnalytics", analytics_op),
             call("../../..", "MainMenu", menu_op)]
    card = button(name, words, color, calls, [x, 20], size=(500, 520))
    card["children"][0] = obj("Label", [rect([0, 0], [1, 0], [0.5, 0], [0, 30], [0, 110]),
                                        text(words, 76, outline=4)])
    card["children"].insert(0, obj("Plate", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 40], [-28, -100]),
                                             image("#1a1620e0", raycast=False)]))
    card["children"].insert(1, mode_picture(kind))
    return card


def mode_selection():
    cards = [mode_card("OneOnOneButton", "ONE ON ONE", RED, "one", "OneOnOneButton", "OneOnOne", -560),
             mode_card("TagTeamButton", "TAG TEAM", BLUE, "tag", "TagTeamButton", "TagTeam", 0),
             mode_card("RoyalRumbleButton", "ROYAL RUMBLE", GREEN, "rumble", "RoyalRumbleButton",
                       "RoyalRumbleBtn", 560)]
    back = button("BackButton", "BACK", PANEL[:7] + "ff",
                  [call("../..", "MainMenu", "ModeSelectionBack")], [0, -390], size=(420, 116))
    heading = obj("Heading", [at([0.5, 1], [0, -50], [1600, 160], [0.5, 1]),
                              text("CHOOSE YOUR FIGHT", 140, outline=6)])
    strip = obj("Strip", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 16]), image(STRIP, raycast=False)])
    nav = ["Cards/" + c["name"] for c in cards] + ["BackButton"]
    return obj("ModeSelection", [fill(), image(SHADE), {"type": "MenuKeyNavigation", "buttons": nav}],
               [strip, heading, obj("Cards", [fill()], cards), back], active=False)


def exit_dialog():
    # Stay opens the title again through the canvas's screen button (uiName MainMenu).
    return dialog("ExitDialog", "LEAVING THE RING?", "Do you want to quit the game?", [
        ("StayButton", "STAY", GREEN, [call("../../..", "MainMenuButtonHandler", "OnButtonClick")]),
        ("ExitButton", "QUIT", RED, [call("../../..", "MainMenu", "OnExitButton")])])


def settings_panel():
    def row(name, words, y, down, up, value_name):
        bar = obj(name + "Bar", [at([0.5, 0.5], [120, y], [420, 40]), image("#05040aff", raycast=False),
                                 {"type": "Slider", "value": 0.5, "fill": "Fill"}],
                  [obj("Fill", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-10, -10]),
                                image(GOLD, raycast=False)])])
        return [obj(name + "Label", [at([0.5, 0.5], [-400, y], [340, 90]),
                                     text(words, 64, align="Left")]),
                button(name + "Down", "-", BLUE, [call("../../..", "MenuSettings", down)],
                       [-150, y], size=(110, 110), words_size=90),
                bar,
                button(name + "Up", "+", BLUE, [call("../../..", "MenuSettings", up)],
                       [390, y], size=(110, 110), words_size=90),
                obj(value_name, [at([0.5, 0.5], [530, y], [160, 90]), text("", 56)])]
    children = [obj("Strip", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 14]),
                              image(STRIP, raycast=False)]),
                obj("Title", [at([0.5, 1], [0, -40], [1200, 130], [0.5, 1]),
                              text("SETTINGS", 110, outline=5)])]
    children += row("Music", "MUSIC", 150, "MusicDown", "MusicUp", "MusicValue")
    children += row("Effects", "EFFECTS", 10, "EffectsDown", "EffectsUp", "EffectsValue")
    children += [obj("FpsLabel", [at([0.5, 0.5], [-400, -130], [340, 90]),
                                  text("FPS READOUT", 64, align="Left")]),
                 button("FpsToggle", "", BLUE, [call("../../..", "MenuSettings", "ToggleFPSCounter")],
                        [120, -130], size=(300, 110)),
                 button("CloseButton", "DONE", GREEN, [call("../../..", "MenuSettings", "Close")],
                        [0, -290], size=(420, 120))]
    for c in children:
        if c["name"] == "FpsToggle":
            c["children"][0] = obj("FpsValue", [fill(), text("OFF", 64)])
    nav = ["Panel/" + n for n in ["MusicDown", "MusicUp", "EffectsDown", "EffectsUp", "FpsToggle",
                                   "CloseButton"]]
    return obj("Settings", [fill(), image(SHADE), {"type": "MenuKeyNavigation", "buttons": nav}],
               [obj("Panel", [at([0.5, 0.5], [0, 0], [1400, 760]), image(PANEL)], children)],
               active=False)


def main_menu_scene():
    back_to_title = call("../../..", "MainMenu", "TurnOnUi", "MainMenu")
    menu = {"type": "MainMenu",
            "uiItems": [{"name": "MainMenu", "gm": "Title"},
                        {"name": "modeSelection", "gm": "ModeSelection"},
                        {"name": "Exit", "gm": "ExitDialog"}],
            "main": "MainMenu", "mainMenu": "Title", "ModeSelection": "ModeSelection"}
    settings = {"type": "MenuSettings", "panel": "Settings", "titlePanel": "Title",
                "musicBar": "Settings/Panel/MusicBar", "effectsBar": "Settings/Panel/EffectsBar",
                "musicValue": "Settings/Panel/MusicValue",
                "effectsValue": "Settings/Panel/EffectsValue",
                "fpsValue": "Settings/Panel/FpsToggle/FpsValue"}
    consent = {"type": "UserConsentManager", "TermsPanel": "TermsPanel",
               "PrivacyButton": "PrivacyButton"}
    # The question over the title: the title goes while it is open, so keys answer it alone.
    privacy = privacy_button([call("..", "MainMenu", "TurnOffUI")])
    # The screen button on the canvas, which is always there, so its start also puts back the
    # time scale that a match may have left stopped.
    stay = {"type": "MainMenuButtonHandler", "uiName": "MainMenu"}
    ui = canvas([menu, stay, {"type": "MainMenuAnalytics"}, settings, consent],
                [obj("Shade", [rect([0, 0], [0, 1], [0, 0.5], [0, 0], [1160, 0]),
                               image("#05040aa0", raycast=False)]),
                 title_panel(), mode_selection(), exit_dialog(), settings_panel(),
                 privacy, terms_panel([back_to_title], [back_to_title])])
    heroes = [hero(h, -1.3 - 1.1 * i, -0.6 - 0.6 * (i % 2), turn=12 - 6 * i)
              for i, h in enumerate(TITLE_HEROES)]
    game_data = obj("GameData", [{"type": "GlobalGameDataManager"}])
    return {"objects": stage(camera_pos=(-1.9, 1.45, 6.2)) + [ring_floor()] + heroes +
            [game_data, sound_manager(), ui]}


def main():
    scenes = ROOT / "assets" / "scenes"
    for name, scene in [("Consent", consent_scene()), ("Splash", splash_scene()),
                        ("MainMenu", main_menu_scene())]:
        path = scenes / (name + ".json")
        path.write_text(json.dumps(scene, indent=2) + "\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
