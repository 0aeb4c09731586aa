#!/usr/bin/env python3
"""Draws the four loading-bar images (128 x 32) as SVG: a barred prison-window
frame that fills with a warm glow, each step longer than the last."""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "art", "Images", "_LoadingScreen")


def bar(step):
    fill = 8 + step * 28  # 36, 64, 92, 120 points of the 120-point track
    bars = "".join(
        f'<rect x="{4 + i * 15}" y="5" width="3" height="22" rx="1.5" fill="#2b2b33" opacity="0.85"/>'
        for i in range(1, 8)
    )
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="128" height="32" viewBox="0 0 128 32">
  <defs>
    <linearGradient id="glow" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffe27a"/>
      <stop offset="0.55" stop-color="#f3a531"/>
      <stop offset="1" stop-color="#c0661c"/>
    </linearGradient>
    <linearGradient id="frame" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#9aa0ab"/>
      <stop offset="1" stop-color="#4d525c"/>
    </linearGradient>
  </defs>
  <rect x="1" y="1" width="126" height="30" rx="7" fill="url(#frame)"/>
  <rect x="4" y="4" width="120" height="24" rx="5" fill="#15151a"/>
  <rect x="4" y="4" width="{fill}" height="24" rx="5" fill="url(#glow)"/>
  <rect x="6" y="6" width="{max(fill - 4, 2)}" height="6" rx="3" fill="#fff6c8" opacity="0.45"/>
  {bars}
  <circle cx="6" cy="16" r="1.4" fill="#c9ced6"/><circle cx="122" cy="16" r="1.4" fill="#c9ced6"/>
</svg>
"""


os.makedirs(OUT, exist_ok=True)
for n in range(1, 5):
    with open(os.path.join(OUT, f"Loading_bar_{n}.svg"), "w") as f:
        f.write(bar(n))
