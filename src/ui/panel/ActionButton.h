#pragma once

#include "detection/CuewiseAction.h"
#include "ui/panel/LabelFit.h"

#include <QAbstractButton>
#include <QVariantAnimation>

namespace clipmara {

// One action of the panel: its glyph over its label on a softly tinted rounded plate, filled with
// the accent colour while highlighted. The highlight fades over 0.15 s. The label is never cut: it
// takes two lines, then a smaller size, to fit the width the panel gives the button.
class ActionButton final : public QAbstractButton {
    Q_OBJECT
public:
    ActionButton(CuewiseAction action, int width, QWidget* parent = nullptr);

    CuewiseAction action() const { return panelAction; }
    // Animates towards highlighted or plain; `highlight()` is the current mix, 0…1.
    void setHighlighted(bool highlighted);
    qreal highlight() const { return mix; }
    // The label as drawn: its font and lines.
    const LabelFit::FittedLabel& label() const { return fitted; }
    // The width the label may take.
    int labelWidth() const;

    // Where the glyph is drawn and where the label's first line starts, in the button.
    QRect glyphRect() const;
    int labelTop() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void hoverChanged(bool inside);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CuewiseAction panelAction;
    QString symbol;
    LabelFit::FittedLabel fitted;
    qreal mix = 0;
    bool target = false;
    QVariantAnimation animation;
};

}  // namespace clipmara
