#include "app/window/icon.h"

#include "icon_pixels.h"

#include <QImage>
#include <QPixmap>

namespace quarvelle {

QIcon applicationIcon()
{
    // Rendered when the program is built: drawing or decoding it at start-up
    // would cost more than all of the window's own widgets.
    QIcon icon;
    for (const IconPixels &size : iconPixels) {
        const QImage image(size.bgra, size.side, size.side, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace quarvelle
