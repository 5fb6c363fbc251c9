#!/usr/bin/env python3
"""Writes the layout templates of the airport tab, its upgrade and detail
pop-ups, the account-level screen, the double-reward pop-up and the
achievements tab (with its row).

    tools/ui/airport_screens.py

The templates it writes are the content; this script is how they were laid
out (canvas units of the 1080 x 1920 reference).
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
CONTENT = ROOT / "content"

NAVY, CREAM, GOLD, WHITE = "#1b2a4a", "#f4ecdf", "#ffb52e", "#ffffff"
BUILDINGS = [("TERMINAL", "Terminal", "terminal"), ("HOTEL", "Hotel", "hotel"), ("TOWER", "Tower", "tower"),
             ("COFFE_SHOP", "CoffeeShop", "coffeeShop"), ("HANGAR", "Hangar", "hangar")]


def node(name, rect=None, components=None, children=None, active=None, **extra):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if rect is not None:
        n["rect"] = rect
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    n.update(extra)
    return n


def at(x, y, w, h, **more):
    r = {"anchoredPosition": [x, y], "sizeDelta": [w, h]}
    r.update(more)
    return r


def image(sprite, **more):
    c = {"type": "Image", "sprite": {"asset": sprite}, "raycastTarget": False, "preserveAspect": True}
    c.update(more)
    return c


def text(value=None, term=None, size=48, color=WHITE, bold=True, **more):
    c = {"type": "Text", "fontSize": size, "bold": bold, "wrap": False, "color": color}
    if term:
        c["term"] = term
    else:
        c["text"] = value or ""
    c.update(more)
    return c


def button(name, rect, face, call, label=None, term=None, size=52, children=None, colour=WHITE):
    kids = []
    if label is not None or term is not None:
        kids.append(node("Label", {"stretch": True}, [text(label, term, size, colour)]))
    kids += children or []
    return node(name, rect, [{"type": "Image", "sprite": {"asset": face}, "raycastTarget": True},
                             {"type": "Button", "onClick": call}], kids)


def backdrop():
    return node("Backdrop", {"stretch": True}, [{"type": "Image", "color": "#0b1430c8", "raycastTarget": True}])


def frame(w, h, y=0, title_term=None, title_ref_text=""):
    overrides = {"Ribbon/Title": {"Text": {"fontSize": 46}, "rect": {"sizeDelta": [520, 100]}}}
    if title_term:
        overrides["Ribbon/Title"]["Text"]["term"] = title_term
    return {"name": "Frame", "template": {"asset": "UI/Dialogs/DialogFrame.prefab"},
            "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, y],
                     "sizeDelta": [w, h]}, "overrides": overrides}


def close(x, y, call):
    return {"name": "Close", "template": {"asset": "UI/Dialogs/CloseButton.prefab"},
            "rect": {"anchoredPosition": [x, y]}, "overrides": {"": {"Button": {"onClick": call}}}}


def burst(name, colour="#fff6c8", count=28):
    return node(name, at(0, 0, 10, 10), [
        {"type": "ParticleSystem", "sprite": {"asset": "Sprites/Effects/Sparkle.svg"}, "playOnEnable": False,
         "burst": count, "maxParticles": count, "duration": 1, "lifetime": [0.7, 1.3], "startSpeed": [300, 800],
         "angle": 90, "spread": 360, "gravity": [0, -600], "drag": 1.2, "startSize": [30, 60],
         "sizeOverLife": [1, 0.3], "opacityOverLife": [1, 0], "color": colour}])


def sprites(prefix):
    return [{"asset": f"UI/Airport/{prefix}{level}.svg"} for level in range(5)]


def write(key, root):
    path = CONTENT / key
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps({"root": root}, indent=1) + "\n")


# -- The airport tab ------------------------------------------------------------

def building_slot(enum, art, x, y, size):
    return node(art, at(x, y, size, size), [
        {"type": "Image", "sprite": {"asset": f"UI/Airport/{art}0.svg"}, "raycastTarget": True,
         "preserveAspect": True},
        {"type": "Button", "onClick": "AirportBuildingView.OpenUpgrade"},
        {"type": "AirportBuildingView", "building": enum, "sprites": sprites(art),
         "levelText": {"ref": f"Apron/{art}/Badge/Level"}, "attention": {"ref": f"Apron/{art}/Attention"}},
    ], [
        node("Plate", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 0],
                       "sizeDelta": [250, 58]},
             [image("UI/Airport/Plate.svg", preserveAspect=False)],
             [node("Name", {"stretch": True}, [text(term=f"airport_building_{art}", size=32, color=NAVY)])]),
        node("Badge", {"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-40, -30],
                       "sizeDelta": [120, 64]},
             [image("UI/Airport/LevelBadge.svg", preserveAspect=False)],
             [node("Level", {"stretch": True}, [text("Lvl. 0", size=30)])]),
        node("Attention", {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [60, -40],
                           "sizeDelta": [86, 86]}, [image("UI/Airport/Attention.svg")], active=False),
    ])


def airport_tab():
    slots = [("TOWER", "Tower", -330, 300, 310), ("TERMINAL", "Terminal", 0, 330, 360),
             ("HOTEL", "Hotel", 330, 300, 310), ("HANGAR", "Hangar", -230, -150, 330),
             ("COFFE_SHOP", "CoffeeShop", 230, -150, 330)]
    header = button("Account", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                "anchoredPosition": [0, -6], "sizeDelta": [980, 170]},
                    "UI/Inventory/HeaderBoard.svg", "AirportUIPresenter.OpenAccountLevel", children=[
        node("Badge", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [100, 4],
                       "sizeDelta": [140, 140]}, [image("UI/Dialogs/LevelBadge.svg")],
             [node("Level", at(0, -2, 120, 80), [text("0", size=64)])]),
        node("Title", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [196, 34],
                       "sizeDelta": [520, 56]}, [text(term="account_level_title", size=44, alignment="MiddleLeft")]),
        node("Progress", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                          "anchoredPosition": [196, -26], "sizeDelta": [560, 46]},
             [image("UI/Airport/ProgressTrack.svg", preserveAspect=False)],
             [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                   [image("UI/Airport/ProgressFill.svg", preserveAspect=False)])]),
        node("Star", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [-170, 4],
                      "sizeDelta": [70, 70]}, [image("UI/Airport/StarOn.svg")]),
        node("Stars", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [-80, 4],
                       "sizeDelta": [110, 60]}, [text("0/3", size=44, alignment="MiddleLeft")]),
    ])
    apron = node("Apron", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0],
                           "anchoredPosition": [0, 0], "sizeDelta": [1000, -190]},
                 [image("UI/Airport/Apron.svg", preserveAspect=False)],
                 [building_slot(*s) for s in slots] + [
                     {"name": "Map", "template": {"asset": "UI/Widgets/RoundButton.prefab"},
                      "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-78, 82],
                               "sizeDelta": [124, 124]},
                      "overrides": {"": {"Button": {"onClick": "AirportUIPresenter.SelectMapView"}},
                                    "Icon": {"Image": {"sprite": {"asset": "UI/Widgets/IconMap.svg"}},
                                             "rect": {"sizeDelta": [70, 70], "anchoredPosition": [0, 4]}},
                                    "Caption": {"active": False}}}])
    return node("AirportTab", {"stretch": True}, [
        {"type": "AirportUIPresenter",
         "buildings": [{"ref": f"Apron/{s[1]}"} for s in slots],
         "levelText": {"ref": "Account/Badge/Level"}, "starsText": {"ref": "Account/Stars"},
         "progressFill": {"ref": "Account/Progress/Fill"}},
    ], [header, apron])


# -- The upgrade pop-up ----------------------------------------------------------

def upgrade_popup():
    p = "Panel/"
    toggles = []
    for i, (enum, art, request) in enumerate(BUILDINGS):
        toggles.append(node(request, at(-340 + i * 170, 0, 150, 150), [
            {"type": "Image", "sprite": {"asset": "UI/Hub/TabOff.svg"}, "raycastTarget": True},
            {"type": "Toggle", "isOn": i == 0, "group": {"ref": p + "Tabs"}, "graphic": {"ref": f"{p}Tabs/{request}/On"},
             "onValueChanged": "AirportUpgradePopUIPresenter.OnToggleChanged"},
        ], [
            node("On", {"stretch": True}, [{"type": "Image", "sprite": {"asset": "UI/Hub/TabOn.svg"},
                                            "raycastTarget": False}]),
            node("Icon", at(0, 4, 124, 124), [image(f"UI/Airport/{art}4.svg")]),
        ]))

    def timer(name, enum):
        return node(name, at(0, -150, 420, 130), [
            {"type": "Image", "sprite": {"asset": "UI/Dialogs/ButtonWideGreen.svg"}, "raycastTarget": True},
            {"type": "Button", "onClick": "TimerButton.Claim"},
            {"type": "TimerButton", "building": enum, "label": {"ref": f"{p}{name}/Label"},
             "clockIcon": {"ref": f"{p}{name}/Clock"}, "burst": {"ref": f"{p}{name}/Burst"},
             "effects": {"ref": "Effects"}, "coinsSprite": {"asset": "coins-multi"}},
        ], [
            node("Clock", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [62, 4],
                           "sizeDelta": [64, 64]}, [image("UI/Airport/Clock.svg")]),
            node("Label", at(24, 4, 320, 90), [text("", size=50)]),
            burst("Burst", "#ffe27a"),
        ])

    def info(name, x, call):
        return button(name, at(x, 330, 80, 80), "UI/Airport/Info.svg", call)

    panel = node("Panel", at(0, -20, 940, 1560), [], [
        frame(940, 1500, -30),
        close(420, 700, "AirportUpgradePopUIPresenter.Close"),
        node("Tabs", at(0, 520, 920, 170), [{"type": "ToggleGroup"}], toggles),
        node("Left", at(-230, 190, 330, 330), [image("UI/Airport/Terminal0.svg")]),
        node("Arrow", at(0, 190, 110, 90), [image("UI/Airport/Arrow.svg")]),
        node("Right", at(230, 190, 330, 330), [image("UI/Airport/Terminal1.svg")]),
        info("LeftInfo", -90, "AirportUpgradePopUIPresenter.ShowLeftInfo"),
        info("RightInfo", 370, "AirportUpgradePopUIPresenter.ShowRightInfo"),
        node("LeftLevel", at(-230, 0, 260, 64), [text("Lvl. 1", size=48, color=NAVY)]),
        node("RightLevel", at(230, 0, 260, 64), [text("Lvl. 2", size=48, color=NAVY)]),
        node("HotelInfo", at(60, -150, 260, 100), [text("+ 0", size=64, color=NAVY, alignment="MiddleLeft")], [
            node("Icon", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [-60, 0],
                          "sizeDelta": [90, 90]}, [image("UI/Hub/Energy.svg")]),
        ]),
        node("TowerInfo", at(60, -150, 260, 100), [text("20", size=64, color=NAVY, alignment="MiddleLeft")], [
            node("Icon", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [-60, 0],
                          "sizeDelta": [90, 90]}, [image("UI/Widgets/IconMap.svg")]),
        ]),
        timer("CoffeeShopClaim", "COFFE_SHOP"),
        timer("TerminalClaim", "TERMINAL"),
        node("Requirement", at(0, -280, 820, 70), [text(size=40, color="#f2474f", term="airport_upgrade_requirement",
                                                         args=["0"])]),
        node("Buttons", at(0, -440, 860, 160), [], [
            button("Coins", at(-210, 0, 380, 150), "UI/Dialogs/ButtonGold.svg",
                   "AirportUpgradePopUIPresenter.UpgradeWithCoins", children=[
                       node("Icon", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [70, 4],
                                     "sizeDelta": [80, 80]}, [image("UI/Hub/Coin.svg")]),
                       node("Cost", at(40, 4, 240, 90), [text("0", size=54, color=NAVY)])]),
            button("Gems", at(210, 0, 380, 150), "UI/Dialogs/ButtonBlue.svg",
                   "AirportUpgradePopUIPresenter.UpgradeWithGems", children=[
                       node("Icon", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [70, 4],
                                     "sizeDelta": [80, 80]}, [image("UI/Hub/Gem.svg")]),
                       node("Cost", at(40, 4, 240, 90), [text("0", size=54)])]),
        ]),
        node("Finished", at(0, -440, 820, 120), [text(term="airport_upgrade_finished", size=52, color=NAVY)],
             active=False),
        burst("Burst", "#ffe27a", 40),
    ])
    panel["children"][-1]["rect"] = at(0, 190, 10, 10)
    effects = node("Effects", {"stretch": True})
    return node("AirportUpgradePopUp", {"stretch": True}, [
        {"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "AirportUpgradePopUIPresenter", "popupTransform": {"ref": "Panel"}, "canvasGroup": {"ref": ""},
         "terminalToggle": {"ref": p + "Tabs/terminal"}, "hotelToggle": {"ref": p + "Tabs/hotel"},
         "towerToggle": {"ref": p + "Tabs/tower"}, "coffeeShopToggle": {"ref": p + "Tabs/coffeeShop"},
         "hangarToggle": {"ref": p + "Tabs/hangar"},
         "terminalButton": {"ref": p + "TerminalClaim"}, "coffeeShopButton": {"ref": p + "CoffeeShopClaim"},
         "hotelInfo": {"ref": p + "HotelInfo"}, "towerInfo": {"ref": p + "TowerInfo"},
         "leftLabel": {"ref": p + "LeftLevel"}, "rightLabel": {"ref": p + "RightLevel"},
         "nameLabel": {"ref": p + "Frame/Ribbon/Title"}, "coinCost": {"ref": p + "Buttons/Coins/Cost"},
         "gemCost": {"ref": p + "Buttons/Gems/Cost"}, "requirementText": {"ref": p + "Requirement"},
         "leftImage": {"ref": p + "Left"}, "rightImage": {"ref": p + "Right"}, "arrow": {"ref": p + "Arrow"},
         "leftInfoButton": {"ref": p + "LeftInfo"}, "rightInfoButton": {"ref": p + "RightInfo"},
         "upgradeButtons": {"ref": p + "Buttons"}, "finishedText": {"ref": p + "Finished"},
         "coinButton": {"ref": p + "Buttons/Coins"}, "gemButton": {"ref": p + "Buttons/Gems"},
         "burst": {"ref": p + "Burst"},
         "hotelSprites": sprites("Hotel"), "hangarSprites": sprites("Hangar"),
         "coffeeShopSprites": sprites("CoffeeShop"), "terminalSprites": sprites("Terminal"),
         "towerSprites": sprites("Tower")},
    ], [backdrop(), panel, effects])


def info_popup():
    p = "Panel/"
    panel = node("Panel", at(0, 0, 860, 1000), [], [
        frame(860, 940, -30),
        close(390, 420, "AirportUpgradeInfoPopUpUIPresenter.Close"),
        node("Building", at(0, 150, 360, 360), [image("UI/Airport/Terminal1.svg")]),
        node("Info", at(0, -140, 740, 220), [text("", size=42, color=NAVY, bold=False, wrap=True)]),
        button("Ok", at(0, -370, 380, 140), "UI/Dialogs/ButtonGreen.svg", "AirportUpgradeInfoPopUpUIPresenter.Close",
               term="airport_info_ok"),
    ])
    return node("AirportUpgradeInfoPopUp", {"stretch": True}, [
        {"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "AirportUpgradeInfoPopUpUIPresenter", "popupTransform": {"ref": "Panel"}, "canvasGroup": {"ref": ""},
         "headerText": {"ref": p + "Frame/Ribbon/Title"}, "infoText": {"ref": p + "Info"}, "buildingImage": {"ref": p + "Building"}},
    ], [backdrop(), panel])


# -- Account level -------------------------------------------------------------------

def reward_card(name, x):
    q = f"Panel/Rewards/{name}/"
    return node(name, at(x, 0, 270, 410), [
        {"type": "Image", "sprite": {"asset": "UI/Airport/CardLocked.svg"}, "raycastTarget": False},
        {"type": "LevelRewardWidget", "cardImage": {"ref": q[:-1]},
         "lockedFace": {"asset": "UI/Airport/CardLocked.svg"}, "selectedFace": {"asset": "UI/Airport/CardSelected.svg"},
         "unlockedFace": {"asset": "UI/Airport/CardUnlocked.svg"}, "icon": {"ref": q + "Icon"},
         "amountText": {"ref": q + "Amount"}, "levelText": {"ref": q + "Level"}, "claimButton": {"ref": q + "Claim"},
         "checkmarks": [{"ref": q + "Check"}], "lockIcon": {"ref": q + "Lock"}, "burst": {"ref": q + "Burst"},
         "effects": {"ref": "Effects"}},
    ], [
        node("Level", at(0, 168, 240, 56), [text("Lvl.1", size=40)]),
        node("Icon", at(0, 52, 160, 160), [image("Sprites/Items/Coins.svg")]),
        node("Amount", at(0, -62, 240, 56), [text("", size=44, color=NAVY)]),
        node("Lock", at(90, 130, 60, 72), [image("UI/Airport/Lock.svg")]),
        node("Check", at(80, 120, 90, 90), [image("UI/Widgets/Checkmark.svg")]),
        button("Claim", at(0, -142, 220, 90), "UI/Dialogs/ButtonGreen.svg", "LevelRewardWidget.Claim",
               term="levelscreen_claim", size=40),
        burst("Burst", "#ffe27a"),
    ])


def account_popup():
    p = "Panel/"
    panel = node("Panel", at(0, -20, 940, 1560), [], [
        frame(940, 1500, -30, "account_level_title"),
        close(420, 700, "AccountLevelUIPresenter.Close"),
        # The profile's row: the display name shows here; its edit field and
        # the avatar button belong to the profile screens.
        node("NameRow", at(0, 500, 820, 110), [image("UI/Airport/Plate.svg", preserveAspect=False)], [
            node("Label", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                           "anchoredPosition": [40, 0], "sizeDelta": [220, 70]},
                 [text(term="account_level_name", size=40, color=NAVY, alignment="MiddleLeft")]),
            # The display name is edited in place (the editor shows the backend's refusals).
            {"name": "Name", "template": {"asset": "UI/Social/DisplayNameEditor.prefab"},
             "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                      "anchoredPosition": [250, 0], "sizeDelta": [520, 84]}},
        ]),
        node("Level", at(-120, 350, 520, 100), [text("Level: 0", size=72, color=NAVY, alignment="MiddleLeft")]),
        node("Star", at(250, 350, 80, 80), [image("UI/Airport/StarOn.svg")]),
        node("Stars", at(360, 350, 130, 80), [text("0/3", size=56, color=NAVY, alignment="MiddleLeft")]),
        node("Progress", at(0, 240, 780, 56), [image("UI/Airport/ProgressTrack.svg", preserveAspect=False)],
             [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                   [image("UI/Airport/ProgressFill.svg", preserveAspect=False)])]),
        node("Rewards", at(0, -100, 900, 440), [{"type": "Image", "color": "#00000000", "raycastTarget": True}],
             [reward_card("Card1", -290), reward_card("Card2", 0), reward_card("Card3", 290)]),
        button("Previous", at(-345, -450, 140, 120), "UI/Dialogs/ArrowLeft.svg", "AccountLevelUIPresenter.ShowPrevious"),
        node("Hint", at(0, -450, 540, 70), [text(term="account_level_swipe", size=32, color=NAVY, bold=False)]),
        button("Next", at(345, -450, 140, 120), "UI/Dialogs/ArrowRight.svg", "AccountLevelUIPresenter.ShowNext"),
    ])
    return node("AccountLevelPopUp", {"stretch": True}, [
        {"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "AccountLevelUIPresenter", "popupTransform": {"ref": "Panel"}, "canvasGroup": {"ref": ""},
         "levelText": {"ref": p + "Level"}, "starsText": {"ref": p + "Stars"},
         "progressFill": {"ref": p + "Progress/Fill"}, "rewardArea": {"ref": p + "Rewards"},
         "cards": [{"ref": p + "Rewards/Card1"}, {"ref": p + "Rewards/Card2"}, {"ref": p + "Rewards/Card3"}]},
    ], [backdrop(), panel, node("Effects", {"stretch": True})])


def reward_popup():
    p = "Panel/"
    panel = node("Panel", at(0, 0, 820, 1000), [], [
        frame(820, 940, -30, "reward_popup_title"),
        close(370, 420, "RewardPopUIPresenter.Close"),
        node("Level", at(0, 250, 500, 80), [text("LEVEL 1", size=56, color=NAVY)]),
        node("Item", at(0, 50, 280, 280), [image("Sprites/Items/Coins.svg")]),
        node("Quantity", at(0, -140, 400, 90), [text("x 0", size=72, color=NAVY)]),
        button("Claim", at(-190, -340, 340, 140), "UI/Dialogs/ButtonBlue.svg", "RewardPopUIPresenter.Claim",
               term="levelscreen_claim"),
        button("Double", at(190, -340, 340, 140), "UI/Dialogs/ButtonGold.svg", "RewardPopUIPresenter.PlayAd",
               children=[
                   node("Icon", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [66, 4],
                                 "sizeDelta": [80, 80]}, [image("UI/Dialogs/IconAdvert.svg")]),
                   node("Label", at(44, 4, 220, 100), [text(term="level_up_double", size=46, color=NAVY)])]),
    ])
    return node("RewardPopUp", {"stretch": True}, [
        {"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "RewardPopUIPresenter", "popupTransform": {"ref": "Panel"}, "canvasGroup": {"ref": ""},
         "itemImage": {"ref": p + "Item"}, "quantityText": {"ref": p + "Quantity"}, "levelText": {"ref": p + "Level"},
         "playAdButton": {"ref": p + "Double"}, "claimButton": {"ref": p + "Claim"}, "placementId": "Test"},
    ], [backdrop(), panel])


# -- Achievements -------------------------------------------------------------------

def achievement_row():
    stars = []
    for i in range(5):
        stars.append(node(f"Star{i + 1}", at(-136 + i * 68, 0, 60, 60), [
            image("UI/Airport/StarOff.svg"),
            {"type": "Toggle", "interactable": False, "graphic": {"ref": f"Stars/Star{i + 1}/On"}},
        ], [node("On", {"stretch": True}, [image("UI/Airport/StarOn.svg")])]))
    return node("AchievementRow", {"sizeDelta": [940, 260]}, [
        {"type": "LayoutElement", "preferredHeight": 260},
        {"type": "Image", "sprite": {"asset": "UI/Airport/RowBoard.svg"}, "raycastTarget": False},
        {"type": "AchievementWidget", "header": {"ref": "Header"}, "goal": {"ref": "Goal"},
         "description": {"ref": "Reward/Description"}, "quantity": {"ref": "Reward/Quantity"},
         "stars": [{"ref": f"Stars/Star{i + 1}"} for i in range(5)], "checkmark": {"ref": "Badge/Done"},
         "rewardBox": {"ref": "Reward"}, "achievementIcon": {"ref": "Badge"}, "icon": {"ref": "Reward/Icon"},
         "claimButton": {"ref": "Claim"}, "particle": {"ref": "Burst"}},
    ], [
        node("Badge", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [125, 0],
                       "sizeDelta": [170, 170]}, [image("Sprites/Achievements/Star.svg")], [
            node("Done", at(60, -60, 70, 70), [image("UI/Widgets/Checkmark.svg"),
                                                {"type": "Toggle", "interactable": False,
                                                 "graphic": {"ref": "Badge/Done"}}])]),
        node("Header", {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [250, -22],
                        "sizeDelta": [420, 60]}, [text("", size=46, color=NAVY, alignment="MiddleLeft")]),
        node("Goal", {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [250, -84],
                      "sizeDelta": [440, 80]},
             [text("", size=30, color="#4a5670", alignment="UpperLeft", bold=False, wrap=True)]),
        node("Stars", {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [420, 52],
                       "sizeDelta": [340, 70]}, [], stars),
        node("Reward", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [-130, 62],
                        "sizeDelta": [220, 150]}, [], [
            node("Icon", at(-55, 10, 100, 100), [image("Sprites/Items/Chest.svg")]),
            node("Quantity", at(70, 6, 130, 60), [text("0", size=44, color=NAVY, alignment="MiddleLeft")]),
            node("Description", at(0, -58, 230, 36), [text("", size=26, color="#4a5670", bold=False)]),
        ]),
        button("Claim", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [-130, -78],
                         "sizeDelta": [220, 84]}, "UI/Dialogs/ButtonGold.svg", "AchievementWidget.Claim",
               term="levelscreen_claim", size=40, colour=NAVY),
        burst("Burst", "#ffe27a"),
    ])


def achievements_tab():
    return node("AchievementsTab", {"stretch": True}, [
        {"type": "AchievementsUIPresenter", "rowTemplate": {"asset": "UI/Achievements/AchievementRow.prefab"},
         "content": {"ref": "List/Content"}, "effects": {"ref": "Effects"}},
    ], [
        node("Header", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -4],
                        "sizeDelta": [1000, 150]}, [{"type": "Image", "sprite": {"asset": "UI/Inventory/HeaderBoard.svg"}}], [
            node("Icon", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [92, 8],
                          "sizeDelta": [116, 116]}, [image("UI/Hub/TabAchievements.svg")]),
            node("Title", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                           "anchoredPosition": [170, 26], "sizeDelta": [780, 64]},
                 [text(term="hub_title_achievements", size=54, alignment="MiddleLeft")]),
            node("Hint", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                          "anchoredPosition": [172, -28], "sizeDelta": [780, 44]},
                 [text(term="achievements_hint", size=30, color="#dcecff", bold=False, alignment="MiddleLeft")]),
        ]),
        node("List", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0], "anchoredPosition": [0, 0],
                      "sizeDelta": [1000, -170]}, [
            {"type": "Image", "sprite": {"asset": "UI/Shop/ListBoard.svg"}},
            {"type": "RectMask"},
            {"type": "ScrollRect", "content": {"ref": "List/Content"}},
        ], [node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}, [
            {"type": "VerticalLayoutGroup", "padding": [26, 26, 26, 30], "spacing": 22, "childControlWidth": True,
             "childForceExpandWidth": True, "childControlHeight": True},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
        ])]),
        node("Effects", {"stretch": True}),
    ])


def main():
    write("UI/HubMenu/Airport.prefab", airport_tab())
    write("UI/AirportUpgradePopUp.prefab", upgrade_popup())
    write("UI/AirportUpgradeInfoPopUp.prefab", info_popup())
    write("UI/AccountLevelPopUp.prefab", account_popup())
    write("UI/RewardPopUp.prefab", reward_popup())
    write("UI/Achievements/AchievementRow.prefab", achievement_row())
    write("UI/HubMenu/Achievements.prefab", achievements_tab())
    print("airport, account-level and achievement templates written")


if __name__ == "__main__":
    main()
