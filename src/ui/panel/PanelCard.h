#pragma once

#include <QWidget>

namespace clipmara {

// The panel's card: its children lie on the plate and shadow the panel draws beneath it
// (CardBackdrop).
class PanelCard final : public QWidget {
    Q_OBJECT
public:
    explicit PanelCard(QWidget* parent = nullptr);
};

}  // namespace clipmara
