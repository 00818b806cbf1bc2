#pragma once

#include <QAbstractButton>

namespace clipmara {

// The panel's close glyph, without any button chrome.
class CloseButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit CloseButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace clipmara
