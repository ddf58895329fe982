#!/usr/bin/env python3
"""Draws the dialogue characters into assets/sprites/characters: for each character a half-length figure and a round
head in each of three poses (0 pleased, 1 delighted, 2 worried). Run it again after changing a character here."""

import pathlib

INK = "#4A3648"
OUT = pathlib.Path(__file__).resolve().parents[2] / "assets/sprites/characters"

# Each head is drawn in a 192 square: the face's parts before and after the expression, where the eyes and the mouth
# sit, and what the expression may not change (sunglasses hide the eyes).
CHARACTERS = {
    "poppy": {
        "disc": "#CDEBE6",
        "skin": "#F6CDAE",
        "back": '<path d="M44 98c-6-52 22-78 52-78s60 26 52 78c-6-16-14-26-22-30-18 8-44 8-60 0-8 4-16 14-22 30z" fill="#F47C8C"/>',
        "face": '<ellipse cx="96" cy="100" rx="44" ry="46" fill="#F6CDAE"/>',
        "front": '<path d="M52 84c10-26 30-34 50-32 20 2 34 14 40 30-22-4-44-10-60-22-8 12-18 20-30 24z" fill="#F47C8C"/>'
        '<circle cx="66" cy="116" r="9" fill="#F7A8B4" opacity=".8"/><circle cx="126" cy="116" r="9" fill="#F7A8B4" opacity=".8"/>',
        "after": '<circle cx="140" cy="50" r="12" fill="#FFD54D" stroke="#F2AF2E" stroke-width="4"/>',
        "eyes": (78, 114, 102), "mouth": 122, "eyeInk": INK,
        "cloth": "#FFB53F", "clothShade": "#DB8B1C",
        "chest": '<path d="M150 278l60 56 60-56" fill="none" stroke="#4A3648" stroke-width="8" stroke-linecap="round"/>'
        '<rect x="170" y="330" width="80" height="54" rx="14" fill="#4A3648"/><rect x="184" y="322" width="22" height="12" rx="4" fill="#4A3648"/>'
        '<circle cx="210" cy="357" r="17" fill="#9FD3E0" stroke="#FFF8EE" stroke-width="5"/><circle cx="204" cy="351" r="4" fill="#fff"/>',
        "headChest": '<path d="M62 150l34 30 34-30" fill="none" stroke="#4A3648" stroke-width="5" stroke-linecap="round"/>'
        '<rect x="74" y="160" width="44" height="30" rx="8" fill="#4A3648"/><circle cx="96" cy="175" r="9" fill="#9FD3E0" stroke="#FFF8EE" stroke-width="3"/>',
    },
    "alder": {
        "disc": "#F3E0C4",
        "skin": "#F2C9A5",
        "back": '<path d="M50 96c-4-18 2-34 12-40-2 16 0 28 4 38zM142 96c4-18-2-34-12-40 2 16 0 28-4 38z" fill="#B9B4B0"/>',
        "face": '<ellipse cx="96" cy="102" rx="43" ry="46" fill="#F2C9A5"/>',
        "front": '<path d="M56 86c2-20 16-30 40-30s38 10 40 30c-6-8-12-12-16-12-12-6-36-6-48 0-4 0-10 4-16 12z" fill="#B9B4B0"/>'
        '<circle cx="64" cy="122" r="8" fill="#EFA08E" opacity=".7"/><circle cx="128" cy="122" r="8" fill="#EFA08E" opacity=".7"/>',
        "after": '<circle cx="78" cy="102" r="13" fill="none" stroke="#4A3648" stroke-width="4"/><circle cx="114" cy="102" r="13" fill="none" stroke="#4A3648" stroke-width="4"/>'
        '<path d="M91 101h10" stroke="#4A3648" stroke-width="4"/>'
        '<path d="M74 126q11-8 22-2 11-6 22 2-8 8-22 4-14 4-22-4z" fill="#9E9893"/>',
        "eyes": (78, 114, 102), "mouth": 134, "eyeInk": INK, "eyeSize": 5,
        "cloth": "#8A6A4A", "clothShade": "#6E5238",
        "chest": '<path d="M170 272l40 50 40-50z" fill="#FFF8EE"/>'
        '<path d="M178 306l32 16-32 16zM242 306l-32 16 32 16z" fill="#C8464F"/><circle cx="210" cy="322" r="9" fill="#A8343D"/>'
        '<path d="M150 276l60 90 60-90" fill="none" stroke="#6E5238" stroke-width="6" stroke-linejoin="round"/>'
        '<circle cx="210" cy="420" r="7" fill="#6E5238"/><circle cx="210" cy="480" r="7" fill="#6E5238"/>'
        '<path d="M262 400h36" stroke="#6E5238" stroke-width="6" stroke-linecap="round"/>',
        "headChest": '<path d="M76 146l20 22 20-22z" fill="#FFF8EE"/>'
        '<path d="M80 164l16 8-16 8zM112 164l-16 8 16 8z" fill="#C8464F"/><circle cx="96" cy="172" r="5" fill="#A8343D"/>',
    },
    "juno": {
        "disc": "#E6DDF6",
        "skin": "#A86F4C",
        "back": '<g fill="#3A2A33"><circle cx="96" cy="58" r="40"/><circle cx="58" cy="74" r="26"/><circle cx="134" cy="74" r="26"/>'
        '<circle cx="48" cy="104" r="20"/><circle cx="144" cy="104" r="20"/><circle cx="70" cy="40" r="22"/><circle cx="122" cy="40" r="22"/></g>',
        "face": '<ellipse cx="96" cy="104" rx="40" ry="44" fill="#A86F4C"/>',
        "front": '<path d="M60 84c8-18 22-26 36-26s28 8 36 26c-12-8-24-12-36-12s-24 4-36 12z" fill="#3A2A33"/>'
        '<circle cx="56" cy="128" r="7" fill="none" stroke="#FFD54D" stroke-width="4"/><circle cx="136" cy="128" r="7" fill="none" stroke="#FFD54D" stroke-width="4"/>'
        '<circle cx="66" cy="118" r="8" fill="#D98A79" opacity=".8"/><circle cx="126" cy="118" r="8" fill="#D98A79" opacity=".8"/>',
        "after": '<path d="M128 30l4 10 10 4-10 4-4 10-4-10-10-4 10-4z" fill="#FFFFFF"/>',
        "eyes": (78, 114, 100), "mouth": 120, "eyeInk": "#2A1E26", "smiling": True,
        "cloth": "#F2AF2E", "clothShade": "#D08E1C",
        "chest": '<path d="M162 282q48 40 96 0" fill="none" stroke="#FFF8EE" stroke-width="10" stroke-linecap="round"/>'
        '<circle cx="210" cy="318" r="9" fill="#FFF8EE"/>'
        '<path d="M120 420q90 24 180 0" fill="none" stroke="#D08E1C" stroke-width="6" stroke-linecap="round" opacity=".6"/>',
        "headChest": '<path d="M70 146q26 18 52 0" fill="none" stroke="#FFF8EE" stroke-width="6" stroke-linecap="round"/>',
    },
    "amara": {
        "disc": "#D4EEF2",
        "skin": "#C68A62",
        "back": '<circle cx="96" cy="36" r="20" fill="#2E2230"/>',
        "face": '<ellipse cx="96" cy="102" rx="42" ry="46" fill="#C68A62"/>',
        "front": '<path d="M52 96c-4-36 18-50 44-50s48 14 44 50c-6-18-18-30-34-32-4 8-14 12-24 10-12 2-26 10-30 22z" fill="#2E2230"/>'
        '<circle cx="66" cy="118" r="8" fill="#E2957E" opacity=".8"/><circle cx="126" cy="118" r="8" fill="#E2957E" opacity=".8"/>',
        "after": '<path d="M136 40h14M143 33v14" stroke="#F47C8C" stroke-width="6" stroke-linecap="round"/>',
        "eyes": (78, 114, 104), "mouth": 124, "eyeInk": "#2A1E26",
        "cloth": "#FFFFFF", "clothShade": "#DCD3CB",
        "chest": '<path d="M160 276l50 96 50-96c-16-6-34-8-50-8s-34 2-50 8z" fill="#3FA7A0"/>'
        '<path d="M154 282q-14 70 26 100M266 282q14 70-26 100" fill="none" stroke="#4A3648" stroke-width="8" stroke-linecap="round"/>'
        '<circle cx="240" cy="384" r="14" fill="#9FD3E0" stroke="#4A3648" stroke-width="7"/>'
        '<path d="M150 276l20 200M270 276l-20 200" stroke="#DCD3CB" stroke-width="5"/>'
        '<rect x="272" y="420" width="44" height="34" rx="6" fill="#F4EEE8"/><path d="M282 430h24" stroke="#F47C8C" stroke-width="5" stroke-linecap="round"/>',
        "headChest": '<path d="M70 146l26 40 26-40c-8-4-18-6-26-6s-18 2-26 6z" fill="#3FA7A0"/>'
        '<path d="M68 148q-6 26 12 34M124 148q6 26-12 34" fill="none" stroke="#4A3648" stroke-width="5" stroke-linecap="round"/>'
        '<circle cx="112" cy="182" r="7" fill="#9FD3E0" stroke="#4A3648" stroke-width="4"/>',
    },
    "felix": {
        "disc": "#FFE3C2",
        "skin": "#F6CDAE",
        "back": "",
        "face": '<ellipse cx="96" cy="104" rx="42" ry="45" fill="#F6CDAE"/>',
        "front": '<path d="M54 92c-6-34 14-58 46-58 20 0 38 10 44 22-10-2-18 0-22 4 10 4 18 14 20 30-10-14-26-20-42-20-20 0-36 8-46 22z" fill="#F2C14E"/>'
        '<circle cx="64" cy="124" r="8" fill="#F7A8B4" opacity=".8"/><circle cx="128" cy="124" r="8" fill="#F7A8B4" opacity=".8"/>',
        "after": '<path d="M66 98h26v12q0 8-8 8h-10q-8 0-8-8zM100 98h26v12q0 8-8 8h-10q-8 0-8-8z" fill="#4A3648"/>'
        '<path d="M92 102h8" stroke="#4A3648" stroke-width="4"/>'
        '<path d="M70 102l8-2M104 102l8-2" stroke="#9FD3E0" stroke-width="3" stroke-linecap="round"/>',
        "eyes": (79, 113, 106), "mouth": 126, "eyeInk": INK, "hiddenEyes": True, "browY": 90,
        "cloth": "#8C6BD6", "clothShade": "#6F52B8",
        "chest": '<path d="M166 274l44 54 44-54c-12-4-28-6-44-6s-32 2-44 6z" fill="#FFF8EE"/>'
        '<path d="M158 278l-14 322M262 278l14 322" stroke="#6F52B8" stroke-width="10"/>'
        '<path d="M190 430l8 16 18 2-13 12 4 18-17-9-17 9 4-18-13-12 18-2z" fill="#FFD54D" transform="translate(62 -20)"/>',
        "headChest": '<path d="M74 144l22 26 22-26c-6-2-14-4-22-4s-16 2-22 4z" fill="#FFF8EE"/>'
        '<path d="M70 146l-8 46M122 146l8 46" stroke="#6F52B8" stroke-width="6"/>',
    },
    "wren": {
        "disc": "#E3F1DA",
        "skin": "#F6D5BE",
        "back": '<circle cx="96" cy="40" r="20" fill="#F4F1EC" stroke="#DDD7CF" stroke-width="3"/>',
        "face": '<ellipse cx="96" cy="104" rx="42" ry="45" fill="#F6D5BE"/>',
        "front": '<path d="M52 98c-4-32 16-50 44-50s48 18 44 50c-4-14-12-24-22-28-12 4-32 4-44 0-10 4-18 14-22 28z" fill="#F4F1EC" stroke="#DDD7CF" stroke-width="3"/>'
        '<circle cx="64" cy="124" r="8" fill="#F7A8B4" opacity=".8"/><circle cx="128" cy="124" r="8" fill="#F7A8B4" opacity=".8"/>',
        "after": '<circle cx="78" cy="106" r="13" fill="none" stroke="#B07A4C" stroke-width="3"/><circle cx="114" cy="106" r="13" fill="none" stroke="#B07A4C" stroke-width="3"/>'
        '<path d="M91 105h10" stroke="#B07A4C" stroke-width="3"/>',
        "eyes": (78, 114, 107), "mouth": 128, "eyeInk": INK, "smiling": True, "eyeSize": 5,
        "cloth": "#E88CA0", "clothShade": "#D56F86",
        "chest": '<path d="M210 276v324" stroke="#D56F86" stroke-width="10"/>'
        '<circle cx="226" cy="330" r="8" fill="#FFF8EE"/><circle cx="226" cy="390" r="8" fill="#FFF8EE"/><circle cx="226" cy="450" r="8" fill="#FFF8EE"/>'
        '<path d="M120 520l12 12M146 510l12 12M262 510l12 12M288 520l12 12" stroke="#D56F86" stroke-width="6" stroke-linecap="round"/>',
        "headChest": '<path d="M96 146v46" stroke="#D56F86" stroke-width="6"/>'
        '<circle cx="104" cy="160" r="4" fill="#FFF8EE"/><circle cx="104" cy="176" r="4" fill="#FFF8EE"/>',
    },
}


def expression(c, pose):
    """The eyes, brows and mouth of a pose, in the head's square."""
    left, right, y = c["eyes"]
    m = c["mouth"]
    ink = c["eyeInk"]
    size = c.get("eyeSize", 6)
    parts = []
    if pose == 1:
        if not c.get("hiddenEyes"):
            parts.append(f'<path d="M{left-8} {y}q8-10 16 0M{right-8} {y}q8-10 16 0" fill="none" stroke="{ink}" '
                         'stroke-width="5" stroke-linecap="round"/>')
        parts.append(f'<path d="M{96-16} {m-2}q16 22 32 0z" fill="#D15A6D" stroke="{ink}" stroke-width="4" '
                     'stroke-linejoin="round"/>')
        parts.append('<path d="M30 70l6 4M24 92h8M160 86l8-4M166 108h-8" stroke="#FFB53F" stroke-width="5" '
                     'stroke-linecap="round"/>')
        return "".join(parts)
    if pose == 2:
        brow = c.get("browY", y - 14)
        parts.append(f'<path d="M{left-11} {brow+4}l16-5M{right+11} {brow+4}l-16-5" stroke="{ink}" stroke-width="4" '
                     'stroke-linecap="round"/>')
        if not c.get("hiddenEyes"):
            parts.append(f'<circle cx="{left}" cy="{y+1}" r="{size}" fill="{ink}"/><circle cx="{right}" cy="{y+1}" '
                         f'r="{size}" fill="{ink}"/><circle cx="{left+2}" cy="{y-1}" r="2" fill="#fff"/>'
                         f'<circle cx="{right+2}" cy="{y-1}" r="2" fill="#fff"/>')
        parts.append(f'<path d="M{96-11} {m+6}q11-9 22 0" fill="none" stroke="{ink}" stroke-width="5" '
                     'stroke-linecap="round"/>')
        return "".join(parts)
    if not c.get("hiddenEyes"):
        if c.get("smiling"):
            parts.append(f'<path d="M{left-6} {y}q6-6 12 0M{right-6} {y}q6-6 12 0" fill="none" stroke="{ink}" '
                         'stroke-width="5" stroke-linecap="round"/>')
        else:
            parts.append(f'<circle cx="{left}" cy="{y}" r="{size}" fill="{ink}"/><circle cx="{right}" cy="{y}" '
                         f'r="{size}" fill="{ink}"/><circle cx="{left+2}" cy="{y-2}" r="2" fill="#fff"/>'
                         f'<circle cx="{right+2}" cy="{y-2}" r="2" fill="#fff"/>')
    if c.get("smiling") or c.get("hiddenEyes"):
        parts.append(f'<path d="M{96-14} {m}q14 14 28 0z" fill="#FFF8EE" stroke="{ink}" stroke-width="4" '
                     'stroke-linejoin="round"/>')
    else:
        parts.append(f'<path d="M{96-12} {m}q12 10 24 0" fill="none" stroke="{ink}" stroke-width="5" '
                     'stroke-linecap="round"/>')
    return "".join(parts)


def head(c, pose):
    return c["back"] + c["face"] + c["front"] + expression(c, pose) + c["after"]


def arm(c, points, hand):
    path = "M" + " ".join(f"{x} {y}" for x, y in points[:1]) + "".join(
        f" Q{a} {b} {x} {y}" for (a, b), (x, y) in zip(points[1::2], points[2::2]))
    return (f'<path d="{path}" fill="none" stroke="{c["clothShade"]}" stroke-width="62" stroke-linecap="round" '
            'stroke-linejoin="round"/>'
            f'<path d="{path}" fill="none" stroke="{c["cloth"]}" stroke-width="52" stroke-linecap="round" '
            'stroke-linejoin="round"/>'
            f'<circle cx="{hand[0]}" cy="{hand[1]}" r="27" fill="{c["skin"]}"/>')


def figure(c, pose):
    """A half-length figure, 420 by 600, cut off by the lower edge."""
    body = (f'<path d="M100 600L104 346Q110 286 168 274L252 274Q310 286 316 346L320 600Z" fill="{c["cloth"]}"/>'
            f'<path d="M100 600L104 346Q110 304 134 290Q122 420 128 600Z" fill="{c["clothShade"]}" opacity=".35"/>')
    neck = f'<rect x="186" y="222" width="48" height="62" rx="20" fill="{c["skin"]}"/>' \
           '<path d="M188 262q22 14 44 0v10q-22 12-44 0z" fill="#000" opacity=".08"/>'
    left = arm(c, [(124, 322), (92, 420), (116, 520)], (118, 528))
    if pose == 1:
        right = arm(c, [(296, 322), (360, 262), (346, 156)], (346, 146)) + \
            '<path d="M384 118l18-10M390 150h20M290 106l-14-14" stroke="#FFB53F" stroke-width="7" stroke-linecap="round"/>'
    elif pose == 2:
        right = arm(c, [(296, 322), (346, 420), (304, 436)], (304, 436)) + arm(c, [(304, 436), (284, 340), (262, 262)], (258, 254))
    else:
        right = arm(c, [(296, 322), (328, 420), (304, 520)], (302, 528))
    # The head is the portrait's, larger.
    placed = f'<g transform="translate(61 17) scale(1.55)">{head(c, pose)}</g>'
    shade = '<ellipse cx="210" cy="232" rx="52" ry="14" fill="#000" opacity=".08"/>'
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="420" height="600">'
            + body + neck + shade + c["chest"] + left + right + placed + "</svg>\n")


def round_head(c, pose):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="192" height="192">'
            '<clipPath id="disc"><circle cx="96" cy="96" r="95"/></clipPath><g clip-path="url(#disc)">'
            f'<rect width="192" height="192" fill="{c["disc"]}"/>'
            '<circle cx="40" cy="36" r="10" fill="#FFFFFF" opacity=".6"/><circle cx="160" cy="52" r="6" fill="#FFFFFF" opacity=".6"/>'
            f'<path d="M28 192c4-34 30-50 68-50s64 16 68 50z" fill="{c["cloth"]}"/>{c["headChest"]}</g>'
            + head(c, pose) + "</svg>\n")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, c in CHARACTERS.items():
        for pose in range(3):
            (OUT / f"{name}-figure-{pose}.svg").write_text(figure(c, pose))
            (OUT / f"{name}-head-{pose}.svg").write_text(round_head(c, pose))


if __name__ == "__main__":
    main()
