# Makes the pictures of Ворталис in content/pictures/: background.jpg, help.jpg, save.png, icon-48/128/256.png, icon.svg.
# Run from the repository root: /usr/bin/python3 content/make_pictures.py  (needs only Pillow; same output on every run)
import io
import math
import random
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter

OUT = Path(__file__).resolve().parent / "pictures"
W, H = 1920, 1200


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def smooth_field(seed, size, shades, blobs, blur, paint):
    """A soft colour field: per-pixel colour from paint(u, v) on a small grid,
    large blurred blobs over it, then a bicubic stretch to the full size."""
    rnd = random.Random(seed)
    sw, sh = size
    base = Image.new("RGB", size)
    base.putdata([paint(x / sw, y / sh) for y in range(sh) for x in range(sw)])
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    for _ in range(blobs):
        cx, cy = rnd.uniform(-0.1, 1.1) * sw, rnd.uniform(-0.1, 1.1) * sh
        rx, ry = rnd.uniform(0.06, 0.16) * sw, rnd.uniform(0.08, 0.22) * sh
        r, g, b, a = rnd.choice(shades)
        draw.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=(r, g, b, a))
    base = Image.alpha_composite(base.convert("RGBA"), soft_layer(layer, blur)).convert("RGB")
    return base.resize((W, H), Image.BICUBIC)


def soft_layer(layer, radius):
    """Blur an RGBA layer with premultiplied alpha, so shapes fade out without dark fringes."""
    return layer.convert("RGBa").filter(ImageFilter.GaussianBlur(radius)).convert("RGBA")


def grain(seed, amount, soften=0.0):
    """Grey luminance noise centred on 128, +-amount; soften blurs it into a finer paper grain."""
    rnd = random.Random(seed)
    noise = Image.frombytes("L", (W, H), rnd.randbytes(W * H))
    if soften:
        noise = noise.filter(ImageFilter.GaussianBlur(soften))
        noise = noise.point(lambda v: max(0, min(255, 128 + (v - 128) * 3)))
    noise = noise.point(lambda v: round(128 + (v - 128) * amount / 128))
    return Image.merge("RGB", (noise, noise, noise))


def add_grain(img, noise):
    return ImageChops.add(img, noise, 1.0, -128)


def save_jpeg_near(img, path, target, low, high):
    """Baseline JPEG at the quality whose size comes nearest to target bytes."""
    best = None
    for q in range(60, 96):
        buf = io.BytesIO()
        img.save(buf, "JPEG", quality=q, optimize=True, progressive=False)
        n = buf.tell()
        if best is None or abs(n - target) < abs(best[1] - target):
            best = (q, n, buf.getvalue())
    q, n, data = best
    if not low <= n <= high:
        raise SystemExit(f"{path.name}: {n} bytes at quality {q}, wanted {low}..{high}")
    path.write_bytes(data)
    return q


def luminance_range(img, lo=0.01, hi=0.99):
    hist = img.convert("L").histogram()
    total, acc, out = sum(hist), 0, []
    for v, c in enumerate(hist):
        acc += c
        while len(out) < 2 and acc >= total * (lo, hi)[len(out)]:
            out.append(v)
    return out


# --- background.jpg: calm blue-grey / pale green backdrop, alike everywhere ---
def make_background():
    blue_grey, pale_green, mist = (196, 211, 222), (203, 223, 209), (214, 224, 226)

    def paint(u, v):
        # Gentle diagonal waves rather than one long ramp, so any crop looks like any other.
        d = u * 1.6 + v * 1.0
        t = 0.5 + 0.5 * math.sin(d * math.pi * 1.3)
        s = 0.5 + 0.5 * math.sin((u * 0.7 - v * 1.1) * math.pi * 1.7 + 1.0)
        return lerp(lerp(blue_grey, pale_green, t), mist, 0.35 * s)

    shades = [(240, 245, 244, 100), (228, 240, 232, 80), (178, 200, 212, 70), (186, 212, 196, 60)]
    img = smooth_field(11, (480, 300), shades, 26, 22, paint)
    img = add_grain(img, grain(12, 3, soften=1.0))
    img = add_grain(img, grain(13, 1.2))
    q = save_jpeg_near(img, OUT / "background.jpg", 126_000, 115_000, 140_000)
    return img, q


# --- help.jpg: warm paper with soft bokeh and a faint nebula ---
def make_help():
    cream, lilac, peach = (246, 238, 224), (232, 226, 242), (248, 228, 214)

    def paint(u, v):
        t = 0.5 + 0.5 * math.sin((u * -1.2 + v * 1.4) * math.pi * 1.1 + 0.4)
        s = 0.5 + 0.5 * math.sin((u * 1.3 + v * 0.5) * math.pi * 1.9)
        return lerp(lerp(cream, lilac, t), peach, 0.4 * s)

    shades = [(255, 226, 206, 80), (222, 212, 244, 80), (255, 246, 220, 90), (214, 236, 232, 60)]
    img = smooth_field(21, (480, 300), shades, 34, 14, paint).convert("RGBA")

    rnd = random.Random(22)
    pastel = [(255, 255, 255), (255, 196, 150), (246, 214, 120), (200, 182, 250), (170, 222, 206), (255, 184, 204)]
    # Bokeh in three depths: far ones big and very soft, near ones smaller with brighter rims.
    for count, rmin, rmax, blur, alpha in ((30, 80, 170, 16, 60), (40, 30, 90, 6, 70), (50, 10, 34, 2.2, 80)):
        layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        draw = ImageDraw.Draw(layer)
        for _ in range(count):
            cx, cy, r = rnd.uniform(-50, W + 50), rnd.uniform(-50, H + 50), rnd.uniform(rmin, rmax)
            c = rnd.choice(pastel)
            a = round(alpha * rnd.uniform(0.6, 1.0))
            draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=c + (a,))
            rim = max(2, round(r * 0.08))
            draw.ellipse((cx - r, cy - r, cx + r, cy + r), outline=c + (min(255, a + 60),), width=rim)
        img = Image.alpha_composite(img, soft_layer(layer, blur))

    # Paper fibres: many short faint curls, some lighter, some darker than the paper.
    for tone, alpha in (((255, 255, 250), 110), ((150, 130, 110), 30)):
        fibres = Image.new("L", (W, H), 0)
        draw = ImageDraw.Draw(fibres)
        for _ in range(9000):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            ang, pts = rnd.uniform(0, math.pi), []
            for _ in range(4):
                pts.append((x, y))
                ang += rnd.uniform(-0.5, 0.5)
                step = rnd.uniform(3, 9)
                x, y = x + step * math.cos(ang), y + step * math.sin(ang)
            draw.line(pts, fill=255, width=1)
        fibres = fibres.filter(ImageFilter.GaussianBlur(0.5)).point(lambda v: v * alpha // 255)
        solid = Image.new("RGBA", (W, H), tone + (255,))
        solid.putalpha(fibres)
        img = Image.alpha_composite(img, solid)

    img = img.convert("RGB")
    img = add_grain(img, grain(23, 7, soften=0.5))
    img = add_grain(img, grain(24, 4))
    q = save_jpeg_near(img, OUT / "help.jpg", 700_000, 600_000, 800_000)
    return img, q


# --- save.png: 24 px floppy disk, shapes on whole pixels so the edges stay crisp ---
def make_save():
    k = 8  # drawn at 8x; straight edges fall on pixel boundaries, only corners and the cut get soft

    def box(x0, y0, x1, y1):  # pixel cells x0..x1-1, y0..y1-1 (Pillow boxes include their far edge)
        return (x0 * k, y0 * k, x1 * k - 1, y1 * k - 1)

    mask = Image.new("L", (24 * k, 24 * k), 0)
    draw = ImageDraw.Draw(mask)
    draw.rounded_rectangle(box(3, 3, 21, 21), radius=2 * k, fill=255)
    draw.polygon([(16 * k, 3 * k), (21 * k, 3 * k), (21 * k, 8 * k)], fill=0)  # the cut corner
    draw.rectangle(box(7, 3, 15, 9), fill=0)  # shutter window ...
    draw.rectangle(box(12, 4, 14, 8), fill=255)  # ... with its slot
    draw.rectangle(box(6, 12, 18, 19), fill=0)  # label ...
    draw.rectangle(box(8, 14, 16, 15), fill=255)  # ... with two written lines
    draw.rectangle(box(8, 16, 14, 17), fill=255)
    glyph = Image.new("RGBA", (24, 24), (44, 62, 86, 255))
    glyph.putalpha(mask.resize((24, 24), Image.BOX))
    glyph.save(OUT / "save.png", optimize=True)
    return glyph


# --- application icon: a signpost in a rounded teal square ---
# One description serves both the SVG and the Pillow drawing (units of a 256 viewBox).
ICON_TOP, ICON_BOTTOM = (22, 150, 146), (0, 104, 108)
POST = (252, 246, 234)
SHADOW = (0, 84, 88)
ROUND = 6  # signs get round corners of this radius (drawn as a round-joined stroke)
SIGNS = [  # inset outline, colour
    ([(66, 82), (174, 82), (198, 106), (174, 130), (66, 130)], (245, 146, 40)),
    ([(190, 150), (86, 150), (62, 174), (86, 198), (190, 198)], (255, 214, 160)),
]


def icon_svg():
    signs = "\n".join(
        f'  <path d="M{" L".join(f"{x},{y}" for x, y in pts)} Z" fill="{hexc(c)}" '
        f'stroke="{hexc(c)}" stroke-width="{2 * ROUND}" stroke-linejoin="round"/>'
        for pts, c in SIGNS)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="bg" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="256">
      <stop offset="0" stop-color="{hexc(ICON_TOP)}"/>
      <stop offset="1" stop-color="{hexc(ICON_BOTTOM)}"/>
    </linearGradient>
  </defs>
  <rect x="12" y="12" width="232" height="232" rx="52" fill="url(#bg)"/>
  <ellipse cx="128" cy="214" rx="62" ry="11" fill="{hexc(SHADOW)}"/>
  <rect x="118" y="56" width="20" height="160" rx="5" fill="{hexc(POST)}"/>
  <circle cx="128" cy="54" r="12" fill="{hexc(POST)}"/>
{signs}
</svg>
"""


def hexc(c):
    return "#%02x%02x%02x" % c


def icon_png(size):
    s = 4 * size / 256  # drawn at 4x, then averaged down
    big = round(256 * s)

    def sc(*v):
        return [c * s for c in v]

    grad = Image.linear_gradient("L").resize((big, big))
    img = Image.composite(Image.new("RGBA", (big, big), ICON_BOTTOM + (255,)),
                          Image.new("RGBA", (big, big), ICON_TOP + (255,)), grad)
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle(sc(12, 12, 244, 244), radius=52 * s, fill=255)
    img.putalpha(mask)
    draw = ImageDraw.Draw(img)
    draw.ellipse(sc(128 - 62, 214 - 11, 128 + 62, 214 + 11), fill=SHADOW)
    draw.rounded_rectangle(sc(118, 56, 138, 216), radius=5 * s, fill=POST)
    draw.ellipse(sc(116, 42, 140, 66), fill=POST)
    for pts, c in SIGNS:
        p = [(x * s, y * s) for x, y in pts]
        draw.polygon(p, fill=c)
        draw.line(p + [p[0]], fill=c, width=round(2 * ROUND * s))
        for x, y in p:  # round joins, as stroke-linejoin="round" in the SVG
            r = ROUND * s
            draw.ellipse((x - r, y - r, x + r, y + r), fill=c)
    img = img.resize((size, size), Image.BOX)
    img.save(OUT / f"icon-{size}.png", optimize=True)
    return img


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    bg, bq = make_background()
    hp, hq = make_help()
    make_save()
    for size in (48, 128, 256):
        icon_png(size)
    (OUT / "icon.svg").write_text(icon_svg(), encoding="utf-8")

    notes = {"background.jpg": f"quality {bq}, luminance 1-99% {luminance_range(bg)}",
             "help.jpg": f"quality {hq}, luminance 1-99% {luminance_range(hp)}"}
    for name in ("background.jpg", "help.jpg", "save.png", "icon-48.png", "icon-128.png", "icon-256.png", "icon.svg"):
        path = OUT / name
        dims = "256 x 256 (viewBox)" if name.endswith(".svg") else "%d x %d" % Image.open(path).size
        print(f"{name:15} {path.stat().st_size:8d} bytes  {dims}  {notes.get(name, '')}")


if __name__ == "__main__":
    main()
