/*
 * Makes an unparented frame, which the caller must place or own, and recolours its WindowText, the
 * role a plain frame line is drawn with.
 */
#include "ui/common/HairLine.h"

#include "ui/common/SemanticColors.h"

#include <QFrame>
#include <QPalette>

namespace clipmara {

QFrame* hairLine()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, SemanticColors::withOpacity(SemanticColors::primary(palette), 0.15));
    line->setPalette(palette);
    return line;
}

}  // namespace clipmara
