#!/usr/bin/env python3
"""The four particle images under art/Images/_Particles/: the slow menu smoke,
the little cup of a new record, the puff of a dying hero and the ring that
marks what a trap button or the pill doors changed."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import PAL, svg, n, rad, lin, blur, rng, write_image_svg  # noqa: E402


def smoke():
    s = 128
    R = rng(9)
    defs = blur("b", 6, extra=0.3) + rad("p", [(0, "#d8d4de", 0.5), (0.6, "#a9a4b3", 0.28), (1, "#8a8594", 0)])
    puffs = []
    for _ in range(8):
        a = R.uniform(0, 2 * math.pi)
        d = R.uniform(0, 20)
        r = R.uniform(28, 38)
        puffs.append(f'<circle cx="{n(64 + d * math.cos(a))}" cy="{n(64 + d * math.sin(a))}" r="{n(r)}" fill="url(#p)"/>')
    return svg(s, s, f'<g filter="url(#b)">{"".join(puffs)}</g>', defs)


def cup():
    w, h = 22, 27
    defs = lin("g", [(0, PAL["gold_hi"]), (0.45, PAL["gold"]), (1, PAL["gold_lo"])], x2=1, y2=0)
    body = (f'<path d="M5,3 L17,3 L16.5,10 Q16,16 11,17 Q6,16 5.5,10Z" fill="url(#g)" stroke="#7a4a00" stroke-width="1"/>'
            f'<path d="M5.2,5 Q1,5 1.6,9 Q2.2,12 6,12.5" fill="none" stroke="#c98a00" stroke-width="1.6"/>'
            f'<path d="M16.8,5 Q21,5 20.4,9 Q19.8,12 16,12.5" fill="none" stroke="#c98a00" stroke-width="1.6"/>'
            f'<rect x="9.5" y="16.5" width="3" height="4.5" fill="url(#g)" stroke="#7a4a00" stroke-width="0.8"/>'
            f'<rect x="5.5" y="21" width="11" height="4.5" rx="1" fill="url(#g)" stroke="#7a4a00" stroke-width="1"/>'
            f'<path d="M7.5,5 Q7.5,11 10,14" fill="none" stroke="#ffffff" stroke-width="1.3" opacity="0.8" stroke-linecap="round"/>'
            f'<path d="M11,6 l0.9,1.9 2,0.2 -1.5,1.4 0.4,2 -1.8,-1 -1.8,1 0.4,-2 -1.5,-1.4 2,-0.2Z" fill="#fff8dc"/>')
    return svg(w, h, body, defs)


def pooof():
    s = 16
    defs = rad("p", [(0, "#ffffff", 0.95), (0.5, PAL["hero"], 0.75), (1, PAL["hero_mid"], 0)])
    body = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#p)"/>'
                   for x, y, r in [(8, 8, 7.5), (5.5, 6.5, 4.5), (10.5, 9.5, 4.5), (9.5, 5.5, 3.5)])
    return svg(s, s, body, defs)


def ring():
    s = 32
    defs = blur("b", 1.5)
    body = (f'<circle cx="16" cy="16" r="12.5" fill="none" stroke="{PAL["gold"]}" stroke-width="4" opacity="0.7" filter="url(#b)"/>'
            f'<circle cx="16" cy="16" r="12.5" fill="none" stroke="#fff3bf" stroke-width="2.2"/>'
            f'<circle cx="16" cy="16" r="12.5" fill="none" stroke="#ffffff" stroke-width="0.8"/>')
    return svg(s, s, body, defs)


def main():
    for name, text in (("smoke", smoke()), ("ParticleCup", cup()), ("HeroPooof", pooof()),
                       ("ParticleRingStart", ring())):
        write_image_svg(f"_Particles/{name}", text)
    print("particles: 4 images")


if __name__ == "__main__":
    main()
