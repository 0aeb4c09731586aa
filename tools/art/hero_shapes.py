"""Drawings of the hero: the round prisoner's body (it rolls, so its stripes
turn with it), the upright eye overlay with its lid, the frozen look, the burst,
and the hero squeezing through a portal. Each function returns (defs, body)
SVG fragments; `p` prefixes every id so fragments can share one document."""
import math

from artlib import PAL, n, rad, lin, mix, star

HERO_R = 11.4


def body(p, cx, cy, r=HERO_R, rot=0.0, squash=1.0, shine=0.0):
    """The hero's body: a cream ball in a striped prison suit. The shading is
    concentric, so it looks right however the body is turned; `shine` (0..1)
    brightens the rim a little for the idle shimmer."""
    defs = rad(p + "hb", [(0, "#fffaf0"), (0.62, PAL["hero"]), (0.88, PAL["hero_mid"]),
                          (1, mix(PAL["hero_lo"], "#ffffff", shine * 0.35))])
    defs += f'<clipPath id="{p}hc"><circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r - 0.3)}"/></clipPath>'
    bands = []
    for k in (-1, 0, 1):
        y = cy + k * r * 0.62
        h = r * 0.24
        bow = r * 0.16
        bands.append(
            f'<path d="M{n(cx - r - 1)},{n(y - h / 2)} Q{n(cx)},{n(y - h / 2 + bow)} {n(cx + r + 1)},{n(y - h / 2)} '
            f'L{n(cx + r + 1)},{n(y + h / 2)} Q{n(cx)},{n(y + h / 2 + bow)} {n(cx - r - 1)},{n(y + h / 2)}Z"/>')
    # A stitched patch with the prisoner number, so the roll is easy to see.
    patch = (f'<rect x="{n(cx + r * 0.18)}" y="{n(cy + r * 0.18)}" width="{n(r * 0.5)}" height="{n(r * 0.3)}" '
             f'rx="0.8" fill="#fffdf6" stroke="{PAL["stripe"]}" stroke-width="0.5"/>')
    tr = f' transform="translate({n(cx)},{n(cy)}) scale(1,{n(squash)}) rotate({n(rot)}) translate({n(-cx)},{n(-cy)})"'
    b = (f'<g{tr}>'
         f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#{p}hb)"/>'
         f'<g clip-path="url(#{p}hc)" fill="{PAL["stripe"]}" opacity="0.82">{"".join(bands)}</g>'
         f'<g clip-path="url(#{p}hc)">{patch}</g>'
         f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="none" stroke="{PAL["ink"]}" stroke-width="1.3"/>'
         f'</g>')
    return defs, b


def light(p, cx, cy, r=HERO_R):
    """Lamp light on the hero from the upper left: drawn with the upright eye,
    so it stays put while the body rolls underneath."""
    defs = rad(p + "sh", [(0, "#000000", 0), (0.7, "#000000", 0), (1, "#2a1c14", 0.38)],
               cx=0.62, cy=0.66, r=0.62)
    b = (f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r - 0.7)}" fill="url(#{p}sh)"/>'
         f'<ellipse cx="{n(cx - r * 0.42)}" cy="{n(cy - r * 0.5)}" rx="{n(r * 0.3)}" ry="{n(r * 0.16)}" '
         f'transform="rotate(-35 {n(cx - r * 0.42)} {n(cy - r * 0.5)})" fill="#ffffff" opacity="0.85"/>')
    return defs, b


def eye(p, cx, cy, lid=0.12, look=(0.0, 0.0), pupil=1.0, dizzy=None, mouth="smile",
        iris=None, wide=1.0, brow=0.0):
    """The hero's one big eye. lid: 0 open .. 1 shut; look: pupil offset in
    points; dizzy: a swirl angle in degrees instead of the pupil; mouth:
    "smile", "o", "wave", "flat" or None; brow: raised (+) or frowning (-)."""
    rx, ry = 6.2 * wide, 6.7 * wide
    ey = cy - 1.6
    iris_c = iris or PAL["iris"]
    defs = f'<clipPath id="{p}ec"><ellipse cx="{n(cx)}" cy="{n(ey)}" rx="{n(rx)}" ry="{n(ry)}"/></clipPath>'
    defs += rad(p + "ir", [(0, mix(iris_c, "#ffffff", 0.35)), (0.7, iris_c), (1, PAL["iris_lo"])])
    defs += rad(p + "sc", [(0, "#ffffff"), (0.75, "#ffffff"), (1, "#d9dde6")], cy=0.4)
    ix, iy = cx + look[0], ey + look[1]
    parts = [f'<ellipse cx="{n(cx)}" cy="{n(ey)}" rx="{n(rx)}" ry="{n(ry)}" fill="url(#{p}sc)"/>']
    inner = []
    if dizzy is None:
        inner.append(f'<circle cx="{n(ix)}" cy="{n(iy)}" r="3.7" fill="url(#{p}ir)"/>')
        inner.append(f'<circle cx="{n(ix)}" cy="{n(iy)}" r="{n(1.85 * pupil)}" fill="{PAL["ink"]}"/>')
        inner.append(f'<circle cx="{n(ix + 1.2)}" cy="{n(iy - 1.3)}" r="0.95" fill="#ffffff"/>')
    else:
        pts = []
        for i in range(40):
            t = i / 39
            a = math.radians(dizzy + t * 720)
            rr = 0.3 + t * 4.2
            pts.append(f"{n(ix + rr * math.cos(a))},{n(iy + rr * math.sin(a))}")
        inner.append(f'<polyline points="{" ".join(pts)}" fill="none" stroke="{PAL["iris_lo"]}" '
                     f'stroke-width="1.15" stroke-linecap="round"/>')
    if lid > 0.001:
        top = ey - ry - 0.5
        edge = top + lid * (2 * ry + 1)
        sag = 1.6 * (1 - abs(lid - 0.5) * 1.2)
        lid_d = (f"M{n(cx - rx - 1)},{n(top - 1)} L{n(cx + rx + 1)},{n(top - 1)} L{n(cx + rx + 1)},{n(edge)} "
                 f"Q{n(cx)},{n(edge + sag)} {n(cx - rx - 1)},{n(edge)}Z")
        defs += lin(p + "ld", [(0, PAL["hero"]), (1, PAL["hero_mid"])])
        inner.append(f'<path d="{lid_d}" fill="url(#{p}ld)"/>')
        inner.append(f'<path d="M{n(cx - rx - 1)},{n(edge)} Q{n(cx)},{n(edge + sag)} {n(cx + rx + 1)},{n(edge)}" '
                     f'fill="none" stroke="{PAL["ink"]}" stroke-width="1.1"/>')
    parts.append(f'<g clip-path="url(#{p}ec)">{"".join(inner)}</g>')
    parts.append(f'<ellipse cx="{n(cx)}" cy="{n(ey)}" rx="{n(rx)}" ry="{n(ry)}" fill="none" '
                 f'stroke="{PAL["ink"]}" stroke-width="1.2"/>')
    if brow:
        by = ey - ry - 1.6 - max(brow, 0) * 1.2
        tilt = -brow * 1.2 if brow < 0 else 0
        parts.append(f'<path d="M{n(cx - 4)},{n(by + tilt)} Q{n(cx)},{n(by - 1.2)} {n(cx + 4)},{n(by - tilt)}" '
                     f'fill="none" stroke="{PAL["ink"]}" stroke-width="1.1" stroke-linecap="round"/>')
    my = cy + 7.0
    if mouth == "smile":
        parts.append(f'<path d="M{n(cx - 2.6)},{n(my - 0.6)} Q{n(cx)},{n(my + 1.6)} {n(cx + 2.6)},{n(my - 0.6)}" '
                     f'fill="none" stroke="{PAL["ink"]}" stroke-width="1" stroke-linecap="round"/>')
    elif mouth == "o":
        parts.append(f'<ellipse cx="{n(cx)}" cy="{n(my + 0.2)}" rx="1.1" ry="1.4" fill="{PAL["ink"]}"/>')
    elif mouth == "wave":
        parts.append(f'<path d="M{n(cx - 3)},{n(my)} q0.75,-1 1.5,0 t1.5,0 t1.5,0 t1.5,0" fill="none" '
                     f'stroke="{PAL["ink"]}" stroke-width="0.9" stroke-linecap="round"/>')
    elif mouth == "flat":
        parts.append(f'<path d="M{n(cx - 2)},{n(my + 0.2)} L{n(cx + 2)},{n(my + 0.2)}" fill="none" '
                     f'stroke="{PAL["ink"]}" stroke-width="1" stroke-linecap="round"/>')
    return defs, "".join(parts)


def overlay(p, cx, cy, **eye_args):
    """The upright part drawn over the body: lamp light plus the eye."""
    d1, b1 = light(p + "l", cx, cy)
    d2, b2 = eye(p + "e", cx, cy, **eye_args)
    return d1 + d2, b1 + b2


def frost(p, cx, cy, r=HERO_R):
    """The halted look: the hero iced over, eye wide open."""
    defs = rad(p + "fr", [(0, PAL["frost_hi"], 0.35), (0.7, PAL["frost"], 0.5), (1, "#4dabf7", 0.75)])
    facets = []
    for i, (a0, a1, rr) in enumerate([(200, 250, 0.95), (260, 320, 0.9), (330, 30, 0.97),
                                       (40, 100, 0.92), (110, 160, 0.96), (165, 195, 0.9)]):
        pa = math.radians(a0)
        pb = math.radians(a1 if a1 > a0 else a1 + 360)
        facets.append(f'<path d="M{n(cx)},{n(cy)} L{n(cx + r * rr * math.cos(pa))},{n(cy + r * rr * math.sin(pa))} '
                      f'L{n(cx + r * rr * math.cos(pb))},{n(cy + r * rr * math.sin(pb))}Z" '
                      f'fill="#ffffff" opacity="{n(0.07 + 0.05 * (i % 3))}"/>')
    b = (f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r + 0.4)}" fill="url(#{p}fr)"/>'
         + "".join(facets)
         + f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r + 0.4)}" fill="none" stroke="{PAL["frost_hi"]}" '
           f'stroke-width="1.2"/>')
    d2, e = eye(p + "e", cx, cy, lid=0.0, look=(0, 0), pupil=0.62, mouth="o", iris="#74c0fc", wide=1.06)
    sparks = "".join(
        f'<path d="{star(x, y, s, s * 0.28)}" fill="#ffffff"/>'
        for x, y, s in [(cx - 8.2, cy - 6.5, 2.4), (cx + 8.6, cy + 4.8, 2.0), (cx + 6.5, cy - 8.8, 1.5)])
    return defs + d2, b + e + sparks


def hero(p, cx, cy, rot=0.0, scale=1.0, squash=1.0, **eye_args):
    """Body and eye together, as the portal and burst frames show the hero."""
    d1, b1 = body(p + "b", cx, cy, rot=rot)
    d2, b2 = overlay(p + "o", cx, cy, **eye_args)
    g = (f'<g transform="translate({n(cx)},{n(cy)}) scale({n(scale)},{n(scale * squash)}) translate({n(-cx)},{n(-cy)})">'
         f'{b1}{b2}</g>')
    return d1 + d2, g
