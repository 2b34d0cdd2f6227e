"""2D outlines for chest emblems and their backgrounds.

Each shape is a list of simple polygons in a box of about -1..1 on both
axes, +y up, +x to the right as seen from the front of the chest.
"""
import math


def ngon(cx, cy, rx, ry, sides, phase=0.0):
    return [(cx + rx * math.cos(phase + 2 * math.pi * k / sides),
             cy + ry * math.sin(phase + 2 * math.pi * k / sides)) for k in range(sides)]


def stroke(points, width):
    """A polyline as quads, one per segment, plus a square at each joint so
    bends look solid."""
    half = width * 0.5
    polys = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy)
        if n < 1e-9:
            continue
        nx, ny = -dy / n * half, dx / n * half
        polys.append([(x0 + nx, y0 + ny), (x0 - nx, y0 - ny), (x1 - nx, y1 - ny), (x1 + nx, y1 + ny)])
    for x, y in points[1:-1]:
        polys.append(ngon(x, y, half, half, 6))
    return polys


def mirrored(half):
    """Closes a right-half outline given from top centre to bottom centre."""
    left = [(-x, y) for x, y in reversed(half[1:-1])]
    return half + left


def bolt():
    return [[(0.3, 1.0), (-0.4, 0.0), (0.0, 0.0), (-0.35, -1.0), (0.45, 0.15), (0.05, 0.15),
             (0.65, 1.0)]]


def star(inner=0.42):
    pts = []
    for k in range(10):
        r = 1.0 if k % 2 == 0 else inner
        a = math.pi / 2 + k * math.pi / 5
        pts.append((r * math.cos(a), r * math.sin(a)))
    return [pts]


def bat():
    half = [(0.0, 0.12), (0.09, 0.16), (0.13, 0.42), (0.19, 0.16), (0.34, 0.22), (0.62, 0.36),
            (1.0, 0.5), (0.9, 0.12), (0.84, -0.08), (0.68, -0.02), (0.58, -0.28), (0.42, -0.16),
            (0.27, -0.42), (0.13, -0.26), (0.0, -0.55)]
    return [mirrored(half)]


def spider():
    polys = [ngon(0.0, -0.18, 0.2, 0.38, 10, math.pi / 2), ngon(0.0, 0.34, 0.14, 0.16, 8, math.pi / 2)]
    legs = [
        [(0.12, 0.3), (0.45, 0.65), (0.55, 1.0)],
        [(0.14, 0.2), (0.6, 0.35), (0.85, 0.7)],
        [(0.14, 0.05), (0.6, -0.05), (0.85, -0.45)],
        [(0.12, -0.1), (0.45, -0.45), (0.55, -0.95)],
    ]
    for leg in legs:
        polys += stroke(leg, 0.09)
        polys += stroke([(-x, y) for x, y in leg], 0.09)
    return polys


def bat_spider():
    polys = bat()
    polys.append(ngon(0.0, -0.05, 0.14, 0.3, 8, math.pi / 2))
    for leg in ([(0.1, 0.1), (0.35, -0.35), (0.42, -0.8)], [(0.1, -0.05), (0.2, -0.5), (0.2, -0.95)]):
        polys += stroke(leg, 0.08)
        polys += stroke([(-x, y) for x, y in leg], 0.08)
    return polys


def shield_s():
    return stroke([(0.42, 0.42), (-0.25, 0.45), (-0.45, 0.22), (-0.2, 0.03), (0.3, -0.05),
                   (0.45, -0.28), (0.25, -0.48), (-0.45, -0.45)], 0.2)


def w():
    return stroke([(-0.95, 0.45), (-0.5, -0.5), (0.0, 0.25), (0.5, -0.5), (0.95, 0.45)], 0.24)


def reactor():
    return [ngon(0.0, 0.0, 0.6, 0.6, 12)]


def discs():
    return [ngon(x, y, 0.3, 0.3, 10) for x in (-0.5, 0.5) for y in (0.45, -0.35)]


def chevron():
    polys = stroke([(-0.9, 0.75), (0.0, -0.45), (0.9, 0.75)], 0.2)
    polys += stroke([(-0.55, 0.75), (0.0, 0.05), (0.55, 0.75)], 0.14)
    return polys


def muscles():
    polys = [ngon(x, 0.25, 0.45, 0.32, 8, math.pi / 8) for x in (-0.5, 0.5)]
    polys += stroke([(0.0, 0.65), (0.0, -0.3)], 0.06)
    return polys


EMBLEMS = {"bolt": bolt, "star": star, "spider": spider, "bat": bat, "shield_s": shield_s,
           "w": w, "reactor": reactor, "discs": discs, "chevron": chevron, "muscles": muscles,
           "bat_spider": bat_spider}


def background(shape):
    if shape == "circle":
        return [ngon(0.0, 0.0, 1.0, 1.0, 14)]
    if shape == "oval":
        return [ngon(0.0, 0.0, 1.15, 0.72, 14)]
    if shape == "diamond":
        return [[(0.0, 1.0), (-0.8, 0.0), (0.0, -1.0), (0.8, 0.0)]]
    if shape == "pentagon":
        return [[(-1.0, 0.55), (-0.6, 0.95), (0.6, 0.95), (1.0, 0.55), (0.0, -0.95)]]
    return []
