#pragma once

#include <QWidget>

namespace clipmara {

// The content's glyph in the accent colour on a faintly tinted circle, 32 × 32.
class ContentBadge final : public QWidget {
    Q_OBJECT
public:
    explicit ContentBadge(QString symbol, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol;
};

}  // namespace clipmara
