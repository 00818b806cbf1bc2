#pragma once

#include <QWidget>

namespace clipmara {

// The panel's card: a dark translucent rounded plate with a fine light inner edge and a soft
// shadow below it. Its children lie on top.
class PanelCard final : public QWidget {
    Q_OBJECT
public:
    explicit PanelCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace clipmara
