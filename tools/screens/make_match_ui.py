#!/usr/bin/env python3
"""Writes assets/templates/MatchUI.json: the match scene's screens in the game's one look.

The look: Bebas Neue ("Title") for every word a player reads at a glance, DejaVu ("Body") for
sentences; near-black violet panels with a red strip on top; the HUD's red, blue and green for
buttons; white text with a black outline. Canvas units are 1920x1080 and follow the window's
height, so anchored elements keep their size from 4:3 to 21:9. Run it after changing a screen:

    python3 tools/screens/make_match_ui.py
"""
import json
import pathlib

RED, BLUE, GREEN, GOLD = "#e8412cff", "#2c8ce8ff", "#2fb344ff", "#ffd23aff"
PANEL, SHADE, STRIP, WHITE = "#1a1620f2", "#05040ac8", "#e8412cff", "#ffffffff"
TOUCH_ALPHA = "99"  # the fight shows through the touch controls


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "UiRect", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": pos, "size": size}


def fill():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def at(anchor, pos, size, pivot=None):
    return rect(anchor, anchor, pivot or [0.5, 0.5], pos, size)


def image(color, sprite=None, raycast=True, **extra):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(words, size, font="Title", align="Center", color=WHITE, outline=3, wrap=False):
    c = {"type": "Text", "text": words, "font": font, "fontSize": size, "alignment": align,
         "color": color, "outlineColor": "#000000ff", "outlineWidth": outline}
    if wrap:
        c["wrap"] = True
    return c


def obj(name, components, children=None, active=None):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def label(words, size=64):
    return obj("Label", [fill(), text(words, size)])


def focus_frame():
    """White bars round a button, shown while keys or a controller have chosen it."""
    bar = 8
    sides = [("Top", [0, 1], [1, 1], [0.5, 1], [0, bar]),
             ("Bottom", [0, 0], [1, 0], [0.5, 0], [0, bar]),
             ("Left", [0, 0], [0, 1], [0, 0.5], [bar, 0]),
             ("Right", [1, 0], [1, 1], [1, 0.5], [bar, 0])]
    return obj("Focus", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [24, 24])],
               [obj(n, [rect(a0, a1, p, [0, 0], s), image(WHITE, raycast=False)])
                for n, a0, a1, p, s in sides], active=False)


def menu_button(name, words, color, operation, pos, size=(560, 132), target="../../..",
                component="UIManager"):
    call = {"target": target, "component": component, "operation": operation}
    return obj(name, [at([0.5, 0.5], pos, list(size)), image(color),
                      {"type": "Button", "onClick": [call],
                       "highlightedColor": [1.15, 1.15, 1.15, 1]}],
               [label(words), focus_frame()])


def panel_screen(name, title, body, buttons, title_color=WHITE, extra=None, width=1100):
    """A shaded full-screen screen with a centred panel: title, a line of text, buttons."""
    height = 330 + 160 * len(buttons)
    top = height / 2
    children = [
        obj("Strip", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 14]), image(STRIP, raycast=False)]),
        obj("Title", [at([0.5, 1], [0, -40], [width - 80, 130], [0.5, 1]),
                      text(title, 120, color=title_color, outline=5)]),
        obj("Body", [at([0.5, 1], [0, -175], [width - 120, 100], [0.5, 1]),
                     text(body, 40, font="Body", outline=2, wrap=True)]),
    ]
    nav = []
    for i, (bname, words, color, op) in enumerate(buttons):
        y = top - 370 - 160 * i
        children.append(menu_button(bname, words, color, op, [0, y]))
        nav.append("Panel/" + bname)
    children += extra or []
    return obj(name, [fill(), image(SHADE), {"type": "MenuKeyNavigation", "buttons": nav}],
               [obj("Panel", [at([0.5, 0.5], [0, 0], [width, height]), image(PANEL)], children)],
               active=False)


def health_bar(name, is_player, portrait_name, default_portrait):
    side = 0 if is_player else 1
    sign = 1 if is_player else -1
    portrait = obj(portrait_name + "Frame", [
        at([side, 1], [sign * 36, -30], [170, 170], [side, 1]), image("#1a1620e6", raycast=False)],
        [obj(portrait_name, [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-14, -14]),
                             image(WHITE, "ui/portraits/%s.png" % default_portrait, raycast=False,
                                   preserveAspect=True)])])
    bar = obj(name, [
        rect([0, 1] if is_player else [0.5, 1], [0.5, 1] if is_player else [1, 1], [side, 1],
             [sign * 226, -40], [-226 - 170, 110]),
        {"type": "HealthBar", "isPlayer": is_player, "nameField": "Name", "HpSlider": "Slider"}],
        [obj("Name", [rect([0, 1], [1, 1], [side, 1], [0, 0], [0, 46]),
                      text("", 44, align="TopLeft" if is_player else "TopRight")]),
         obj("Slider", [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 52]),
                        image("#1a1620d8", raycast=False),
                        {"type": "Slider", "value": 1, "fill": "Fill",
                         "direction": "LeftToRight" if is_player else "RightToLeft"}],
             [obj("Fill", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-10, -10]),
                           image("#35d04aff" if is_player else "#e8412cff", raycast=False)])])])
    return bar, portrait


def round_button(name, words, color, pos, size, components, anchor=(1, 0), label_size=46):
    return obj(name, [at(list(anchor), pos, [size, size]),
                      image(color[:7] + TOUCH_ALPHA, "ui/TouchDisc.png")] + components,
               [label(words, label_size)])


def hud():
    player_bar, player_portrait = health_bar("PlayerHealthBar", True, "Player_Portrait", "Flash")
    enemy_bar, enemy_portrait = health_bar("EnemyHealthBar", False, "EnemyPot", "IronMan")
    help_lines = ("ARROWS  move    SPACE  jump\n"
                  "Z  punch    X  kick    C (hold)  block\n"
                  "T  tag    ESC  pause")
    children = [
        player_bar,                                                        # 0
        enemy_bar,                                                         # 1
        obj("Portraits", [fill()], [player_portrait, enemy_portrait]),     # 2
        obj("PauseButton", [at([0.5, 1], [0, -28], [116, 116], [0.5, 1]), image("#1a1620d8"),
                            {"type": "Button", "onClick": [
                                {"target": "../..", "component": "UIManager",
                                 "operation": "OnPause"}]}],
            [label("II", 64)]),                                            # 3
        obj("CountDown", [at([0.5, 1], [0, -160], [300, 84], [0.5, 1]),
                          image("#1a1620d8", raycast=False)],
            [obj("Text", [fill(), text("30  Secs", 56, color=GOLD)])]),    # 4: the count-down
        # 5: shown in Tag Team only (the count-down's parent, child 5)
        round_button("TagButton", "TAG", GOLD, [-150, 160], 190, [], anchor=(1, 0.5), label_size=54),
        obj("FPSCounter", [at([0.5, 0], [0, 18], [240, 50], [0.5, 0]),
                           text("FPS:", 36, align="Center", outline=2, color="#ffffffcc"),
                           {"type": "FPSCounter"}]),                       # 6
        obj("HelpText", [at([0, 1], [36, -262], [700, 150], [0, 1]), image("#1a1620c8"),
                         {"type": "UIHelpText"}],
            [obj("Keys", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-30, -16]),
                          text(help_lines, 32, font="Body", outline=2)])]),  # 7
        obj("Banners", [fill(), {"type": "MatchBanners", "fightBanner": "Fight", "koBanner": "KO"}],
            [obj("Fight", [at([0.5, 0.5], [0, 60], [1400, 300]),
                           text("FIGHT!", 260, color=GOLD, outline=9)], active=False),
             obj("KO", [at([0.5, 0.5], [0, 60], [1400, 300]),
                        text("K.O.", 300, color=RED, outline=10)], active=False)]),  # 8
    ]
    return obj("HUD", [fill()], children, active=False)


def touch_controls():
    return obj("TouchScreenControls", [fill()], [
        obj("Stick", [at([0, 0], [300, 290], [360, 360]),
                      image("#1c2238" + TOUCH_ALPHA, "ui/TouchRing.png"),
                      {"type": "UIJoystick", "handle": "Knob", "radius": 110, "autoReturnSpeed": 8}],
            [obj("Knob", [at([0.5, 0.5], [0, 0], [170, 170]),
                          image("#f4f1eac0", "ui/TouchDisc.png", raycast=False)])]),
        round_button("PunchButton", "PUNCH", RED, [-200, 400], 210,
                     [{"type": "UIButton", "actionDown": "PUNCH", "actionUp": "NONE"}]),
        round_button("KickButton", "KICK", BLUE, [-440, 230], 210,
                     [{"type": "UIButton", "actionDown": "KICK", "actionUp": "NONE"}]),
        round_button("JumpButton", "JUMP", GREEN, [-190, 150], 190,
                     [{"type": "UIButton", "actionDown": "JUMP", "actionUp": "NONE"}]),
        round_button("DefendButton", "BLOCK", "#8a5cd8ff", [-680, 130], 190,
                     [{"type": "UIButton", "actionDown": "DEFEND", "actionUp": "NONE",
                       "updateEveryFrame": True}]),
    ], active=False)


def revive_offer():
    # The revive handler takes the button over; until then it simply resumes the fight.
    not_available = obj("PanelNotAvailable", [at([0.5, 0], [0, 30], [1000, 60], [0.5, 0]),
                                              text("No video is ready yet. Try again in a moment.",
                                                   36, font="Body", color=GOLD, outline=2)],
                        active=False)
    screen = panel_screen("Revive", "DOWN, NOT OUT",
                          "Watch a short video to get back up with full health.",
                          [("ReviveButton", "REVIVE", GREEN, "Resume")], title_color=GOLD,
                          extra=[not_available], width=1300)
    screen["components"].append({"type": "TrainingResume", "panel": "."})
    button = screen["children"][0]["children"][3]
    button["components"][2]["onClick"] = [
        {"target": "../..", "component": "TrainingResume", "operation": "Resume"}]
    return screen


def screens():
    return [
        ("HUD", hud()),
        ("TouchScreenControls", touch_controls()),
        ("Revive", revive_offer()),
        ("PausePanel", panel_screen("PausePanel", "PAUSED", "The fight waits for you.", [
            ("ResumeButton", "RESUME", GREEN, "OnResume"),
            ("RestartButton", "RESTART", BLUE, "OnRestart"),
            ("MenuButton", "MAIN MENU", RED, "OnBack")])),
        ("GameOver", panel_screen("GameOver", "YOU LOSE", "Knocked out. Get back in the ring?", [
            ("RestartButton", "RESTART", GREEN, "OnRestart"),
            ("MenuButton", "MAIN MENU", RED, "OnBack")], title_color=RED)),
        ("RateUs", panel_screen("RateUs", "ENJOYING THE FIGHT?",
                                "Rate the game on the store and tell other fighters.", [
                                    ("RateButton", "RATE NOW", GREEN, "OnRateUS"),
                                    ("LaterButton", "LATER", BLUE, "OnRateUsLater")],
                                title_color=GOLD)),
        ("LevelComplete", panel_screen("LevelComplete", "YOU WIN!", "The ring is yours.", [
            ("NextButton", "NEXT", GREEN, "OnNext"),
            ("RestartButton", "RESTART", BLUE, "OnRestart")], title_color=GOLD)),
        ("LevelSelection", panel_screen("LevelSelection", "SELECT RING",
                                        "One ring for every mode.", [
                                            ("RingButton", "THE RING", GREEN, "OnSelectLevel"),
                                            ("MenuButton", "MAIN MENU", RED, "OnBack")])),
        ("CharacterSelection", panel_screen("CharacterSelection", "CHOOSE YOUR FIGHTER",
                                            "Your heroes wait in the character selection.", [
                                                ("PlayButton", "FIGHT", GREEN, "OnSelectLevel"),
                                                ("MenuButton", "MAIN MENU", RED, "OnBack")])),
    ]


def loading_screen():
    return obj("LoadingScreen", [fill(), image("#0b0a10ff")], [
        obj("Strip", [at([0.5, 0.5], [0, -40], [520, 12]), image(STRIP, raycast=False)]),
        obj("Title", [at([0.5, 0.5], [0, 60], [1200, 170]), text("LOADING", 150, outline=5)]),
        obj("Hint", [at([0.5, 0.5], [0, -110], [1200, 70]),
                     text("Get ready to fight", 44, font="Body", outline=2, color="#ffffffcc")]),
    ], active=False)


def fader():
    return obj("Fader", [fill(), image("#000000ff", enabled=False),
                         {"type": "UIFader", "img": "."}], active=False)


def portrait_hint():
    # An upright window shows the match in a landscape band with black bars above and below; the
    # hint hangs off the band's edges into the bars, never over the fight. The shortest bar
    # (a square window) is about 420 canvas units tall.
    words = text("TURN YOUR PHONE\nSIDEWAYS", 100, color=GOLD, outline=4)
    words["raycastTarget"] = False
    return obj("TurnPhoneHint", [fill(), {"type": "TurnPhoneHint", "hint": "Hint"}], [
        obj("Hint", [fill()], [
            obj("Strip", [at([0.5, 1], [0, 60], [360, 12]), image(STRIP, raycast=False)]),
            obj("Words", [rect([0, 0], [1, 0], [0.5, 1], [0, -50], [-60, 260]), words])],
            active=False)])


def template():
    entries = screens()
    ui_manager = {"type": "UIManager", "UI_fader": "Fader",
                  "UIMenus": [{"UI_Name": n, "UI_Object": o["name"]} for n, o in entries],
                  "LoadingScreen": "LoadingScreen", "HUD": "HUD"}
    return {"name": "UI",
            "components": [{"type": "Canvas", "referenceWidth": 1920, "referenceHeight": 1080,
                            "matchWidthOrHeight": 1},
                           ui_manager, {"type": "FightPauseKeys"}],
            "children": [o for _, o in entries] + [loading_screen(), fader(), portrait_hint()]}


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "templates" / "MatchUI.json"
    out.write_text(json.dumps(template(), indent=2) + "\n")
    print("wrote", out)


if __name__ == "__main__":
    main()
