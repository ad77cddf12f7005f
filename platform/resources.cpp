#include "platform/resources.h"

#include <QString>

// The images live in a static library: nothing else would pull them in.
static void InitImages()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(trelvik);
        return true;
    }();
    (void)done;
}

QIcon LoadIconResource(int id)
{
    InitImages();
    QIcon icon;
    for (int size : {16, 32})
        icon.addFile(QStringLiteral(":/res/icon%1-%2.png").arg(id).arg(size), QSize(size, size));
    return icon;
}

QPixmap LoadBitmapResource(int id)
{
    InitImages();
    return QPixmap(QStringLiteral(":/res/bitmap%1.bmp").arg(id));
}
