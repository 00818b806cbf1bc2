#pragma once

#include <QAbstractButton>

class QHBoxLayout;

namespace clipmara {

// A borderless row of the menu whose whole rectangle reacts to clicks, Space and Return; it shows
// a soft highlight under the pointer and while it has the keyboard focus.
class MenuRow final : public QAbstractButton {
    Q_OBJECT
public:
    explicit MenuRow(QWidget* parent = nullptr);

    // The row's content: icons and labels, laid out left to right.
    QHBoxLayout* content() const { return row; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A label that wraps makes the row as tall as its lines need at the width it gets.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QHBoxLayout* row;
    bool hovered = false;
};

}  // namespace clipmara
