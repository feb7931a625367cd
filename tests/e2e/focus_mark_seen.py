"""The focus mark as a capture shows it, measured as WCAG measures a focus
indicator: how thick, and how far it stands out. A capture is anything
with width, height and pixel(x, y) giving (r, g, b)."""

GREEN = (128, 255, 128)


def luminance(colour):
    """WCAG's relative luminance of an sRGB colour."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """WCAG's contrast ratio of two colours, 1 to 21."""
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def focus_mark(image, box, green=GREEN):
    """The focus mark round a part whose box (left, top, right, bottom, in
    device pixels, exact) a capture shows: from the middle of each side
    outwards, past the green, the run of one colour. Returns the thinnest
    run, the runs' colours, and the lowest contrast of a run with what lies
    beyond it and with the part's own most common colour."""
    from collections import Counter
    left, top, right, bottom = (round(v) for v in box)
    middle = ((left + right) // 2, (top + bottom) // 2)
    inside = Counter(image.pixel(x, y) for y in range(top + 4, top + 24) for x in range(left + 4, left + 24))
    face = inside.most_common(1)[0][0]
    runs, colours, against = [], set(), []
    for (x, y), (dx, dy) in (((left - 1, middle[1]), (-1, 0)), ((right, middle[1]), (1, 0)),
                             ((middle[0], top - 1), (0, -1)), ((middle[0], bottom), (0, 1))):
        inside_image = lambda x, y: 0 <= x < image.width and 0 <= y < image.height  # noqa: E731
        while inside_image(x, y) and image.pixel(x, y) == green:
            x, y = x + dx, y + dy
        if not inside_image(x, y):
            runs.append(0)
            continue
        ring = image.pixel(x, y)
        colours.add(ring)
        run = 0
        while inside_image(x, y) and image.pixel(x, y) == ring:
            x, y, run = x + dx, y + dy, run + 1
        runs.append(run)
        if inside_image(x, y):
            against.append(contrast(ring, image.pixel(x, y)))
        against.append(contrast(ring, face))
    return min(runs), colours, min(against, default=21)


def changed_band(before, after, box, reach):
    """Where a capture without the mark and one with it differ by 3:1 or
    more, outwards from the middle of each side of box (left, top, right,
    bottom, device pixels) up to `reach` pixels: the thinnest side's
    thickest such band, and the lowest contrast of its pixels with the
    part's most common colour. Antialiased edges count only where they
    reach 3:1."""
    from collections import Counter
    left, top, right, bottom = (round(v) for v in box)
    middle = ((left + right) // 2, (top + bottom) // 2)
    inside = Counter(before.pixel(x, y) for y in range(top + 4, top + 24) for x in range(left + 4, left + 24))
    face = inside.most_common(1)[0][0]
    thinnest, against = None, 21.0
    for (x, y), (dx, dy) in (((left - 1, middle[1]), (-1, 0)), ((right, middle[1]), (1, 0)),
                             ((middle[0], top - 1), (0, -1)), ((middle[0], bottom), (0, 1))):
        best = run = 0
        for _ in range(reach):
            if not (0 <= x < after.width and 0 <= y < after.height):
                break
            if contrast(after.pixel(x, y), before.pixel(x, y)) >= 3:
                run += 1
                against = min(against, contrast(after.pixel(x, y), face))
            else:
                run = 0
            best = max(best, run)
            x, y = x + dx, y + dy
        thinnest = best if thinnest is None else min(thinnest, best)
    return thinnest, against
