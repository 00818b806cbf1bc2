#pragma once

#include <QTimer>
#include <QWidget>

namespace clipmara {

// A small indeterminate progress spinner; it turns only while shown.
class Spinner final : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer timer;
    int angle = 0;
};

}  // namespace clipmara
