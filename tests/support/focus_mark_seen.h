#pragma once

#include "lesson/focus_mark.h"
#include "support/pixels.h"

#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>

namespace quarvelle::testing {

// The focus mark round a part as a capture shows it, measured from the
// middle of each of the part's sides outwards: past the green gap, the run
// of one colour, then what lies beyond.
struct MarkSeen {
    int narrowest = 0;           // the thinnest of the four sides' runs, in device pixels
    bool allInMarkColour = true; // every run in the core's colour
    double againstBeyond = 21;   // the lowest contrast with the pixel beyond a run
    double againstPart = 21;     // contrast with the part's own most common colour
};

inline Rgb mostCommonColour(const QImage &shot, QRect area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000u];
    const auto most = std::max_element(counts.begin(), counts.end());
    return {static_cast<std::uint8_t>(qRed(most.key())), static_cast<std::uint8_t>(qGreen(most.key())),
            static_cast<std::uint8_t>(qBlue(most.key()))};
}

// `part` in the capture's device pixels.
inline MarkSeen markSeen(const QImage &shot, QRect part)
{
    MarkSeen seen;
    seen.narrowest = shot.width();
    const QPoint middle = part.center();
    const struct {
        QPoint from, step;
    } sides[] = {{{part.left() - 1, middle.y()}, {-1, 0}},
                 {{part.right() + 1, middle.y()}, {1, 0}},
                 {{middle.x(), part.top() - 1}, {0, -1}},
                 {{middle.x(), part.bottom() + 1}, {0, 1}}};
    const auto within = [&](QPoint p) { return shot.rect().contains(p); };
    for (const auto &side : sides) {
        QPoint p = side.from;
        while (within(p) && pixel(shot, p.x(), p.y()) == windowBackground)
            p += side.step;
        if (!within(p)) {
            seen.narrowest = 0;
            continue;
        }
        const Rgb ring = pixel(shot, p.x(), p.y());
        seen.allInMarkColour = seen.allInMarkColour && ring == focusMarkColour;
        int run = 0;
        while (within(p) && pixel(shot, p.x(), p.y()) == ring) {
            p += side.step;
            ++run;
        }
        seen.narrowest = std::min(seen.narrowest, run);
        if (within(p))
            seen.againstBeyond = std::min(seen.againstBeyond, contrastRatio(ring, pixel(shot, p.x(), p.y())));
        seen.againstPart = std::min(seen.againstPart, contrastRatio(ring, mostCommonColour(shot, part)));
    }
    return seen;
}

} // namespace quarvelle::testing
