"""The note beside the window that the page cannot be kept for offline
use, as the teacher sees it: there, and as readable as the window's
captions. Shared by the tests that bring it about."""
import time

from page_checks import wait_for

SCREENS = [("a laptop", (1000, 800, 1, False)), ("a board", (1920, 1080, 1, False)),
           ("a phone upright", (390, 844, 3, True)), ("a small phone upright", (320, 568, 2, True))]


def wait_note(driver, where):
    """The note's text, once it is shown."""
    return wait_for(driver, """
        const note = document.getElementById('offline-note');
        return !note.hidden && note.textContent;""", f"{where}: the note that there is no offline copy")


# The note beside the window as the teacher sees it: its text's size against
# the window's smallest caption seen, across or not, whole or cut, its box,
# the window's, and its colour against the first background behind it.
NOTE_LOOK = """
    const note = document.getElementById('offline-note');
    const style = getComputedStyle(note);
    const captions = [...document.querySelectorAll('#window .label, #window .key')]
      .filter((e) => e.getClientRects().length).map((e) => parseFloat(getComputedStyle(e).fontSize));
    let behind = note;
    while (behind && /rgba\\(.*, 0\\)|transparent/.test(getComputedStyle(behind).backgroundColor))
      behind = behind.parentElement;
    const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    return {
      px: parseFloat(style.fontSize), smallestCaption: Math.min(...captions), writing: style.writingMode,
      cut: note.scrollHeight > note.clientHeight + 1 || note.scrollWidth > note.clientWidth + 1,
      note: box(note), window: box(document.getElementById('window')), room: [innerWidth, innerHeight],
      colour: style.color, background: behind ? getComputedStyle(behind).backgroundColor : 'rgb(255, 255, 255)',
    };"""


def luminance(css):
    """WCAG's relative luminance of an rgb() colour."""
    channels = [int(c) / 255 for c in css[css.index("(") + 1:css.index(")")].split(",")[:3]]
    linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def check_note_readable(driver, where):
    """The note reads across, no smaller than the window's captions, whole,
    clear of the window and within the room, at a contrast of 4.5:1 or more
    (WCAG's for text)."""
    seen = driver.execute_script(NOTE_LOOK)
    lighter, darker = sorted([luminance(seen["colour"]), luminance(seen["background"])], reverse=True)
    contrast = (lighter + 0.05) / (darker + 0.05)
    left, top, right, bottom = seen["note"]
    assert seen["writing"] == "horizontal-tb", f"{where}: the note runs {seen['writing']}"
    assert seen["px"] >= seen["smallestCaption"], f"{where}: the note's {seen['px']} px, a caption's {seen}"
    assert not seen["cut"], f"{where}: the note is cut: {seen}"
    assert overlap(seen["note"], seen["window"]) <= 0 and left >= 0 and top >= 0 \
        and right <= seen["room"][0] and bottom <= seen["room"][1], f"{where}: the note out of place: {seen}"
    assert contrast >= 4.5, f"{where}: contrast {contrast:.2f} of {seen['colour']} on {seen['background']}"


def overlap(a, b):
    """The area two boxes (left, top, right, bottom) share."""
    return max(0, min(a[2], b[2]) - max(a[0], b[0])) * max(0, min(a[3], b[3]) - max(a[1], b[1]))


def check_note_readable_on_screens(driver, where):
    """The note readable in the rooms of a laptop, a board and two phones."""
    for screen, (width, height, ratio, mobile) in SCREENS:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
        time.sleep(0.5)  # placed again at the next frame
        check_note_readable(driver, f"{where}, {screen}")
