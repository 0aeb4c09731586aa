#!/usr/bin/env python3
"""The posters of the sibling game "HALT! 2" that the main menu's "HALT! 2"
button lays over the menu: one per advert language (DE, EN, ES, FR, IT, JA, KO,
PT, RU, ZH) and store folder, 254 x 381 points.

  top-right corner   a steel close button with a cross (the advert's close area)
  top                the "HALT!" sign of the title, with a big gold "2" bolted on
  middle             the hero bursting out through a hole in the cell wall,
                     bent bars, the night sky behind; the tagline below it
  bottom             the red call-to-action plate in the language, and the
                     store's name under it (the advert's store area)

Sources are written to art/Adverts/<folder>/H2_Ad_02_<CODE>.svg; each is
rasterised with rsvg-convert and stored as JPEG (Pillow) under
resources/<folder>/ at the plain size and at twice the size as "@2x" and "-hd".
Texts are measured with Pillow against the font that draws them, so that every
language fits its band.
"""
import io
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import ART, PAL, RESOURCES, n, svg, lin, rad, blur, mix, star, write_text  # noqa: E402
import make_menu_images as mm  # noqa: E402
import menu_shapes as ms  # noqa: E402

from PIL import Image, ImageFont  # noqa: E402

W, H = 254, 381
INK = PAL["ink"]

# folder -> the store named under the call to action
FOLDERS = {"H2_AD_02_iOS": "App Store", "H2_AD_02_Google": "Google Play"}

# code -> (call to action, tagline, font family, font file pattern)
LATIN = ("Cherry Bomb", "Cherry Bomb")
TEXTS = {
    "EN": ("GET IT NOW!", "The great escape goes on!", *LATIN),
    "DE": ("JETZT LADEN!", "Die Flucht geht weiter!", *LATIN),
    "ES": ("¡CONSÍGUELO YA!", "¡La gran fuga continúa!", *LATIN),
    "FR": ("TÉLÉCHARGE-LE !", "La grande évasion continue !", *LATIN),
    "IT": ("SCARICALO ORA!", "La grande fuga continua!", *LATIN),
    "PT": ("BAIXE AGORA!", "A grande fuga continua!", *LATIN),
    "RU": ("СКАЧАЙ СЕЙЧАС!", "Великий побег продолжается!", "PT Sans", "PT Sans:bold"),
    "JA": ("今すぐダウンロード！", "大脱走はまだ続く！", "VL PGothic", "VL PGothic"),
    "KO": ("지금 다운로드!", "대탈출은 계속된다!", "NanumSquareRound", "NanumSquareRound:bold"),
    "ZH": ("立即下载！", "越狱大冒险继续！", "WenQuanYi Micro Hei", "WenQuanYi Micro Hei"),
}

_font_files = {}


def font_file(pattern):
    if pattern not in _font_files:
        out = subprocess.run(["fc-match", "-f", "%{file}", pattern], check=True, capture_output=True, text=True)
        _font_files[pattern] = out.stdout.strip()
    return _font_files[pattern]


def fitted_size(text, pattern, max_w, start):
    """The largest font size up to `start` at which `text` is at most max_w wide."""
    size = start
    while size > 6:
        f = ImageFont.truetype(font_file(pattern), size=round(size * 4))
        if f.getlength(text) / 4 <= max_w:
            return size
        size -= 0.5
    return size


def text(x, y, s, size, family, fill, stroke=None, sw=0, weight="bold", extra=""):
    esc = s.replace("&", "&amp;").replace("<", "&lt;")
    st = f' stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round" paint-order="stroke"' if stroke else ""
    return (f'<text x="{n(x)}" y="{n(y)}" font-family="{family}" font-weight="{weight}" font-size="{n(size)}" '
            f'text-anchor="middle" fill="{fill}"{st}{extra}>{esc}</text>')


def backdrop(p):
    """The cell wall: dark stones, lamp light from above, a vignette."""
    defs, slab = mm.stone_slab(0, 0, W, H, p + "st", seed=11)
    defs += rad(p + "lamp", [(0, PAL["warm"], 0.45), (0.5, PAL["orange"], 0.12), (1, PAL["orange"], 0)], r=0.5)
    defs += rad(p + "vig", [(0, "#000000", 0), (0.65, "#000000", 0.15), (1, "#000000", 0.75)], r=0.75)
    body = (slab + f'<ellipse cx="{W / 2}" cy="70" rx="190" ry="150" fill="url(#{p}lamp)"/>'
            f'<rect width="{W}" height="{H}" fill="url(#{p}vig)"/>')
    return defs, body


def breakout(p, cx, cy, r):
    """A round hole broken through the wall: night sky and moon inside, broken
    stones round its rim, two bars bent aside, the hero bursting out."""
    defs = rad(p + "sky", [(0, "#3b4f86"), (0.7, "#1c2546"), (1, "#0d1124")], cx=0.6, cy=0.35, r=0.8)
    defs += f'<clipPath id="{p}hc"><circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"/></clipPath>'
    defs += mm.bar_gradient(p + "bar")
    defs += blur(p + "glow", 6)
    parts = [f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r + 10)}" fill="{PAL["warm"]}" opacity="0.35" filter="url(#{p}glow)"/>',
             f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#{p}sky)"/>']
    inner = [f'<circle cx="{n(cx + r * 0.45)}" cy="{n(cy - r * 0.45)}" r="{n(r * 0.22)}" fill="{PAL["gold_hi"]}"/>',
             f'<circle cx="{n(cx + r * 0.52)}" cy="{n(cy - r * 0.5)}" r="{n(r * 0.2)}" fill="#2a3868" opacity="0.35"/>']
    for sx, sy, s in ((-0.55, -0.35, 3), (-0.2, -0.65, 2.4), (0.15, -0.2, 2), (-0.7, 0.15, 2.2), (0.65, 0.1, 2.6)):
        inner.append(f'<path d="{star(cx + sx * r, cy + sy * r, s, s * 0.3)}" fill="#ffffff" opacity="0.9"/>')
    # roofs of the town outside, far below
    inner.append(f'<path d="M{n(cx - r)},{n(cy + r * 0.55)} l14,-10 l10,6 l12,-14 l14,10 l10,-4 l14,12 l12,-8 '
                 f'l16,10 L{n(cx + r)},{n(cy + r)} L{n(cx - r)},{n(cy + r)} Z" fill="#0a0d18"/>')
    parts.append(f'<g clip-path="url(#{p}hc)">{"".join(inner)}</g>')
    # the broken rim: chunks of stone
    for k in range(14):
        a = math.radians(k * 360 / 14 + 7)
        bx, by = cx + math.cos(a) * (r + 2), cy + math.sin(a) * (r + 2)
        s = 7 + (k * 5) % 6
        col = mix(PAL["stone"], "#000000", 0.1 * (k % 3))
        parts.append(f'<rect x="{n(bx - s / 2)}" y="{n(by - s / 2)}" width="{n(s)}" height="{n(s * 0.8)}" rx="2" '
                     f'transform="rotate({n(math.degrees(a) + 20)},{n(bx)},{n(by)})" fill="{col}" stroke="{INK}" stroke-width="1.4"/>')
    # two bars bent out of the way
    parts.append(f'<path d="M{n(cx - 26)},{n(cy - r - 6)} C{n(cx - 30)},{n(cy - 10)} {n(cx - 62)},{n(cy + 4)} {n(cx - 30)},{n(cy + r + 6)}" '
                 f'fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                 f'<path d="M{n(cx - 26)},{n(cy - r - 6)} C{n(cx - 30)},{n(cy - 10)} {n(cx - 62)},{n(cy + 4)} {n(cx - 30)},{n(cy + r + 6)}" '
                 f'fill="none" stroke="{PAL["steel"]}" stroke-width="6.4" stroke-linecap="round"/>'
                 f'<path d="M{n(cx - 28)},{n(cy - r)} C{n(cx - 32)},{n(cy - 10)} {n(cx - 60)},{n(cy + 2)} {n(cx - 32)},{n(cy + r)}" '
                 f'fill="none" stroke="{PAL["steel_hi"]}" stroke-width="1.6" stroke-linecap="round" opacity="0.8"/>')
    parts.append(f'<path d="M{n(cx + 26)},{n(cy - r - 6)} C{n(cx + 30)},{n(cy - 4)} {n(cx + 66)},{n(cy + 10)} {n(cx + 30)},{n(cy + r + 6)}" '
                 f'fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                 f'<path d="M{n(cx + 26)},{n(cy - r - 6)} C{n(cx + 30)},{n(cy - 4)} {n(cx + 66)},{n(cy + 10)} {n(cx + 30)},{n(cy + r + 6)}" '
                 f'fill="none" stroke="{PAL["steel"]}" stroke-width="6.4" stroke-linecap="round"/>')
    # the hero flying out towards the player, with speed lines
    for dx, dy, L in ((-30, -28, 16), (30, -30, 14), (-36, 18, 14), (36, 20, 16), (0, -40, 12)):
        parts.append(f'<path d="M{n(cx + dx)},{n(cy + dy)} l{n(dx * L / 60)},{n(dy * L / 60)}" stroke="#ffffff" '
                     f'stroke-width="2.4" stroke-linecap="round" opacity="0.85"/>')
    parts.append(mm.hero(p + "h", cx - 6, cy + 10, 2.6, rot=-18, lid=0.0, look=(0.0, 1.2), mouth="smile", brow=0.9, wide=1.1))
    return defs, "".join(parts)


def title(p):
    """The "HALT!" sign, smaller, with a big gold "2" bolted to its right."""
    logo = mm.logo()
    lw = 196
    lh = lw * 196 / 304
    body = mm.embed(logo, 6, 6, lw, lh, p + "lg")
    defs = lin(p + "gd", [(0, PAL["gold_hi"]), (0.45, PAL["gold"]), (1, PAL["gold_lo"])])
    defs += blur(p + "ts", 1.8)
    x, y, size = 206, 136, 92
    body += (f'<text x="{x + 3}" y="{y + 5}" font-family="Cherry Bomb" font-size="{size}" text-anchor="middle" '
             f'fill="#000000" opacity="0.55" filter="url(#{p}ts)">2</text>')
    body += (f'<text x="{x}" y="{y}" font-family="Cherry Bomb" font-size="{size}" text-anchor="middle" '
             f'fill="url(#{p}gd)" stroke="{INK}" stroke-width="4" stroke-linejoin="round" paint-order="stroke" '
             f'transform="rotate(8,{x},{y - 30})">2</text>')
    body += ms.rivet(x - 6, y - 56, 2.6) + ms.rivet(x + 4, y - 8, 2.6)
    return defs, body


def close_button(p, cx, cy, r=15):
    defs = rad(p + "cb", [(0, PAL["steel_hi"]), (0.55, PAL["steel"]), (1, PAL["steel_lo"])], cx=0.35, cy=0.3, r=0.8)
    d = r * 0.42
    body = (f'<circle cx="{cx}" cy="{cy + 2}" r="{r + 1}" fill="#000000" opacity="0.45"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{p}cb)" stroke="{INK}" stroke-width="2.2"/>'
            f'<path d="M{n(cx - d)},{n(cy - d)} L{n(cx + d)},{n(cy + d)} M{n(cx + d)},{n(cy - d)} L{n(cx - d)},{n(cy + d)}" '
            f'stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M{n(cx - d)},{n(cy - d)} L{n(cx + d)},{n(cy + d)} M{n(cx + d)},{n(cy - d)} L{n(cx - d)},{n(cy + d)}" '
            f'stroke="{PAL["red"]}" stroke-width="3" stroke-linecap="round"/>')
    return defs, body


def call_to_action(p, cta, family, pattern, store):
    x, y, w, h = 20, 300, W - 40, 50
    defs = lin(p + "pl", [(0, PAL["red_hi"]), (0.18, PAL["red"]), (1, PAL["red_lo"])])
    defs += blur(p + "ps", 2.2)
    body = (f'<rect x="{x + 2}" y="{y + 5}" width="{w}" height="{h}" rx="14" fill="#000000" opacity="0.6" filter="url(#{p}ps)"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="14" fill="url(#{p}pl)" stroke="{INK}" stroke-width="2.5"/>'
            f'<path d="M{x + 14},{y + 4} H{x + w - 14}" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" opacity="0.6"/>')
    for rx_, ry_ in ((x + 8, y + 8), (x + w - 8, y + 8), (x + 8, y + h - 8), (x + w - 8, y + h - 8)):
        body += ms.rivet(rx_, ry_, 2.0)
    size = fitted_size(cta, pattern, w - 34, 27)
    body += text(W / 2, y + h / 2 + size * 0.36, cta, size, family, "#ffffff", INK, 3.6)
    body += text(W / 2, y + h + 22, store, 12, "DejaVu Sans", PAL["steel_hi"], INK, 2.5)
    # a pointing triangle on each side
    for sx in (x + 16, x + w - 16):
        body += f'<path d="M{sx - 5},{y + h + 11} l5,7 l5,-7 Z" fill="{PAL["gold"]}" stroke="{INK}" stroke-width="1.2"/>'
    return defs, body


def poster(code, store):
    cta, tagline, family, pattern = TEXTS[code]
    p = "ad"
    defs, body = backdrop(p + "b")
    d, b = breakout(p + "k", W / 2, 212, 58)
    defs += d
    body += b
    d, b = title(p + "t")
    defs += d
    body += b
    size = fitted_size(tagline, pattern, W - 28, 17)
    body += text(W / 2, 292, tagline, size, family, PAL["warm_hi"], INK, 3.2)
    d, b = call_to_action(p + "c", cta, family, pattern, store)
    defs += d
    body += b
    d, b = close_button(p + "x", 230, 24)
    defs += d
    body += b
    return svg(W, H, body, defs)


def to_jpeg(svg_path, jpg_path, zoom):
    png = subprocess.run(["rsvg-convert", "-z", str(zoom), svg_path], check=True, capture_output=True).stdout
    img = Image.open(io.BytesIO(png)).convert("RGB")
    os.makedirs(os.path.dirname(jpg_path), exist_ok=True)
    img.save(jpg_path, "JPEG", quality=88, optimize=True, progressive=False)


def main():
    count = 0
    for folder, store in FOLDERS.items():
        for code in TEXTS:
            name = f"H2_Ad_02_{code}"
            src = os.path.join(ART, "Adverts", folder, name + ".svg")
            write_text(src, poster(code, store))
            base = os.path.join(RESOURCES, folder, name)
            to_jpeg(src, base + ".jpg", 1)
            to_jpeg(src, base + "@2x.jpg", 2)
            to_jpeg(src, base + "-hd.jpg", 2)
            count += 1
    print(f"adverts: {count}")


if __name__ == "__main__":
    main()
