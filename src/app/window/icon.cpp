#include "app/window/icon.h"

#include "icon_pixels.h"

#include <QImage>
#include <QPixmap>

namespace quarvelle {

QIcon applicationIcon()
{
    // Drawn when the program is built: antialiased painting at start-up
    // cost more than all of the window's own widgets.
    QIcon icon;
    for (const IconPixels &size : iconPixels) {
        const QImage image(reinterpret_cast<const uchar *>(size.pixels), size.side, size.side,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace quarvelle
