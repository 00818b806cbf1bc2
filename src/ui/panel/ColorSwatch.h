#pragma once

#include <QColor>
#include <QWidget>

namespace clipmara {

// The copied colour as an 80 × 60 rounded tile with a faint inner edge and a glow of its own colour;
// a see-through colour lies over a checkerboard.
class ColorSwatch final : public QWidget {
    Q_OBJECT
public:
    explicit ColorSwatch(QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color;
};

}  // namespace clipmara
