// The one stylised figure every character picture is drawn from.
#pragma once

#include "Roster.h"

#include <QPainter>
#include <QRectF>

namespace charactergen {

// The figure is designed on a 100 × 140 grid (head at the top, feet at the bottom); `box` is where
// that grid lands, so any picture can show the whole figure or a part of it at any size.
void drawFigure(QPainter& p, const QRectF& box, const Look& look);

}  // namespace charactergen
