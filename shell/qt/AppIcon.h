#pragma once

#include <QPixmap>

// The program's icon, from the bitmap resource compiled into it. Null when it is missing.
QPixmap AppIconPixmap();
