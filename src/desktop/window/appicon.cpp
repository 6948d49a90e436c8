#include "desktop/window/appicon.h"

QIcon LessonIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/polygon-angles-%1.png").arg(size), QSize(size, size));
    return icon;
}
