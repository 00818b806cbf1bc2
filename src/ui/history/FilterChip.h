#pragma once

#include <QAbstractButton>

namespace clipmara {

// A borderless filter chip: its label on a rounded rectangle, filled with the accent colour when
// selected. Mode chips and type chips differ only in their unselected colours.
class FilterChip final : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { mode, type };

    explicit FilterChip(Kind kind, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFont labelFont() const;

    Kind kind;
    bool selected = false;
};

}  // namespace clipmara
