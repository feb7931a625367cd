"""The program's picture held against what the core decides: the surface's
grid device pixel for device pixel, the curves at the core's points."""
import math

SURFACE = (255, 255, 128)


def _expected_surface(core):
    side = core.side
    expected = bytearray(bytes(SURFACE) * side * side)
    for left, top, width, height, r, g, b in core.fills:
        row = bytes((r, g, b)) * width
        for y in range(top, top + height):
            expected[3 * (y * side + left):3 * (y * side + left + width)] = row
    return expected


def _axis_names(core, boxes=None):
    """The pixels of the axis names' boxes (or other boxes of the client area)."""
    side = core.side
    mask = bytearray(side * side)
    px, py = core.plot[0], core.plot[1]
    for left, top, width, height in core.axes if boxes is None else boxes:
        for y in range(max(0, top - py), min(side, top - py + height)):
            for x in range(max(0, left - px), min(side, left - px + width)):
                mask[y * side + x] = 1
    return mask


def _near_curves(core):
    """The pixels a curve's pen may touch, antialiased edges included."""
    side = core.side
    mask = bytearray(side * side)
    for width, _, points in core.strokes:
        reach = width / 2 + 1.5
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            dx, dy = x1 - x0, y1 - y0
            length2 = dx * dx + dy * dy or 1e-12
            for y in range(max(0, int(min(y0, y1) - reach)), min(side, int(max(y0, y1) + reach) + 1)):
                for x in range(max(0, int(min(x0, x1) - reach)), min(side, int(max(x0, x1) + reach) + 1)):
                    cx, cy = x + 0.5, y + 0.5
                    t = max(0.0, min(1.0, ((cx - x0) * dx + (cy - y0) * dy) / length2))
                    if math.hypot(cx - x0 - t * dx, cy - y0 - t * dy) <= reach:
                        mask[y * side + x] = 1
    return mask


def _panel_marks(core):
    """The pixels the lesson panel adds to the plane while shown: the graphs'
    numbers (their boxes, with the lines to their curves) and the axis numbers."""
    px, py = core.plot[:2]
    boxes = list(core.axis_numbers)
    for (left, top, width, height), _, line in core.plane_numbers:
        boxes.append((px + left, py + top, width, height))
        if line:
            # The line with its antialiased edge.
            x0, y0, x1, y1, pen = line
            reach = pen / 2 + 1.5
            left, top = math.floor(min(x0, x1) - reach), math.floor(min(y0, y1) - reach)
            boxes.append((px + left, py + top, math.ceil(max(x0, x1) + reach) - left,
                          math.ceil(max(y0, y1) + reach) - top))
    return _axis_names(core, boxes)


def _unjudged(core, panel=False):
    """Pixels the grid comparison leaves out: the axis names' text and the
    curves' antialiased edges (held against the core's points instead), and
    with the panel shown what it adds to the plane."""
    masks = [_axis_names(core), _near_curves(core)] + ([_panel_marks(core)] if panel else [])
    return bytearray(max(m) for m in zip(*masks))


def grid_mismatches(client, core, panel=False):
    """Device pixels of the surface that differ from the core's bands (or its
    background), outside the axis names and the curves (and with `panel`,
    the panel's numbers): [(x, y, seen, meant)]."""
    side, (px, py) = core.side, core.plot[:2]
    expected, skip = _expected_surface(core), _unjudged(core, panel)
    wrong = []
    for y in range(side):
        seen_row = client.data[3 * ((py + y) * client.width + px):3 * ((py + y) * client.width + px + side)]
        meant_row = expected[3 * y * side:3 * (y + 1) * side]
        if seen_row == meant_row:
            continue
        for x in range(side):
            if not skip[y * side + x] and seen_row[3 * x:3 * x + 3] != meant_row[3 * x:3 * x + 3]:
                wrong.append((x, y, tuple(seen_row[3 * x:3 * x + 3]), tuple(meant_row[3 * x:3 * x + 3])))
    return wrong


def curve_misses(client, core, panel=False, under_names=False):
    """The core's curve points inside the surface whose pixel is not in the
    curve's colour, where no later curve passes (nor, with `panel`, a number
    of the panel's; nor, with `under_names`, an axis name, drawn over the
    surface: Ｏ over −x²): [(curve, x, y, seen)]."""
    side, (px, py) = core.side, core.plot[:2]
    covers = ([_panel_marks(core)] if panel else []) + ([_axis_names(core)] if under_names else [])
    covered_by_panel = bytearray(max(m) for m in zip(*covers)) if covers else bytearray(side * side)
    misses = []
    for index, (width, colour, points) in enumerate(core.strokes):
        later = core.strokes[index + 1:]
        for x, y in points:
            if not (0 <= x < side and 0 <= y < side) or covered_by_panel[int(y) * side + int(x)]:
                continue
            seen = client.pixel(px + int(x), py + int(y))
            if seen == colour:
                continue
            covered = any(math.hypot(x - lx, y - ly) <= w / 2 + 1
                          for w, _, lp in later for lx, ly in lp[::1])
            if not covered:
                misses.append((index, x, y, seen))
    return misses


def blended_pixels(client, core):
    """Pixels along the curves in none of the colours drawn: a curve's
    antialiased edge mixing its colour with what lies under it."""
    side, (px, py) = core.side, core.plot[:2]
    solid = {SURFACE} | {tuple(f[4:]) for f in core.fills} | {s[1] for s in core.strokes}
    near, text = _near_curves(core), _axis_names(core)
    return sum(1 for y in range(side) for x in range(side)
               if near[y * side + x] and not text[y * side + x] and client.pixel(px + x, py + y) not in solid)


def assert_surface_as_core(client, core, panel=False, under_names=False):
    """The surface as the core draws it; with `panel`, apart from the
    numbers the lesson panel adds while shown (held by assert_panel_marks);
    with `under_names`, apart from curve points under the axis names."""
    wrong = grid_mismatches(client, core, panel)
    if wrong:
        raise AssertionError(f"{len(wrong)} surface pixels unlike the core's grid, first {wrong[:5]}")
    curves = [s for s in core.strokes if len(s[2]) > 2]
    misses = curve_misses(client, core, panel, under_names)
    if misses:
        raise AssertionError(f"{len(misses)} curve points not in the curve's colour, first {misses[:5]}")
    return len(curves)


def assert_focus_mark(client, core, part, narrowest):
    """The core's focus mark round a part (core.marks' key): every pixel of
    its ring black, and measured outwards from the part, at least `narrowest`
    pixels wide and 3:1 against the green beyond and the part's face."""
    from focus_mark_seen import focus_mark
    (ol, ot, ow, oh), (il, it, iw, ih) = core.marks[part]
    for y in range(ot, ot + oh):
        for x in range(ol, ol + ow):
            if not (il <= x < il + iw and it <= y < it + ih):
                assert client.pixel(x, y) == (0, 0, 0), f"{part}: ({x}, {y}) of the mark is {client.pixel(x, y)}"
    box = (il + 1, it + 1, il + iw - 1, it + ih - 1)  # the part itself, one pixel inside the gap
    width, colours, against = focus_mark(client, box)
    assert colours == {(0, 0, 0)}, f"{part}: mark in {colours}"
    assert width >= narrowest, f"{part}: mark {width} pixels wide, not {narrowest}"
    assert against >= 3, f"{part}: contrast {against:.2f}"


def marked(core, part):
    """A picture's test: the first pixel of the part's mark is black."""
    (ol, ot, _, _), _ = core.marks[part]
    return lambda client: client.pixel(ol, ot) == (0, 0, 0)


def unmarked(core, part):
    (ol, ot, _, _), _ = core.marks[part]
    return lambda client: client.pixel(ol, ot) != (0, 0, 0)


def assert_panel_marks(client, core):
    """The lesson panel's numbers on the plane where the core puts them: each
    graph's on its light box with ink of its curve's colour, each axis
    number in dark ink."""
    px, py = core.plot[:2]
    for (left, top, width, height), colour, line in core.plane_numbers:
        inside = [client.pixel(px + x, py + y) for y in range(top + 1, top + height - 1)
                  for x in range(left + 1, left + width - 1)]
        assert client.pixel(px + left + 1, py + top + 1) == (255, 255, 255), ((left, top), inside[0])
        assert colour in inside, f"no {colour} in the number at {(left, top)}"
        if line:
            x, y = int((line[0] + line[2]) / 2), int(line[1])
            assert client.pixel(px + x, py + y) == colour, f"no line in {colour} at {(x, y)}"
    for left, top, width, height in core.axis_numbers:
        ink = [1 for y in range(top, top + height) for x in range(left, left + width) if sum(client.pixel(x, y)) < 200]
        assert ink, f"no axis number at {(left, top)}"



def surface_differences_beside_panel_marks(one, other, core):
    """Device pixels of the surface that differ between two pictures outside
    what the lesson panel adds to it: the axis names, the curves' edges and
    all included, [(x, y)]."""
    side, (px, py) = core.side, core.plot[:2]
    mask = _panel_marks(core)
    return [(x, y) for y in range(side) for x in range(side)
            if not mask[y * side + x] and one.pixel(px + x, py + y) != other.pixel(px + x, py + y)]
