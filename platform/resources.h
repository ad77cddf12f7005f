#pragma once

#include <QIcon>
#include <QPixmap>

// Images held in the program: icon 128 and the two logo bitmaps.
QIcon LoadIconResource(int id);
QPixmap LoadBitmapResource(int id);
