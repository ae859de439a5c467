/*
 * Decodes the compiled-in main-frame bitmap; a missing resource or undecodable data gives a null
 * pixmap.
 */
#include "shell/qt/AppIcon.h"

#include "canvas/Resources.h"

#include <QImage>

QPixmap AppIconPixmap()
{
    const std::span<const unsigned char> bytes = FindResource(IDR_MAINFRAME);
    QImage image;
    if (!bytes.empty())
        image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    return QPixmap::fromImage(image);
}
