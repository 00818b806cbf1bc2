#pragma once

#include "detection/CuewiseAction.h"
#include "detection/DetectedContent.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class QPropertyAnimation;

namespace clipmara {

class ActionButton;
class PanelCard;

// What the action panel shows: a header naming what was recognised, a preview of it (a colour
// swatch for colours, two lines of text otherwise) and one button per action, on a dark card.
// The widget leaves room around the card for its shadow. It reports a chosen action or a wish to
// close, and does nothing else.
class FloatingPanelView final : public QWidget {
    Q_OBJECT
public:
    using ActionHandler = std::function<void(CuewiseAction)>;
    using DismissHandler = std::function<void()>;

    FloatingPanelView(const DetectedContent& content, ActionHandler onAction, DismissHandler onDismiss,
        std::vector<CuewiseAction> actions, QWidget* parent = nullptr);

    const std::vector<CuewiseAction>& actions() const { return panelActions; }
    std::optional<CuewiseAction> hoveredAction() const { return hovered; }
    bool appeared() const { return hasAppeared; }
    // While the card is still springing into place.
    bool isAppearing() const;
    QWidget* card() const;
    // Return: runs the single action where there is exactly one; false (nothing done) otherwise.
    bool pressReturn();
    // Highlights the button under the global point, or none: for a pointer whose arrival was not
    // believed until it moved.
    void hoverAt(const QPoint& global);
    // The buttons, in the order of the actions.
    std::vector<ActionButton*> buttons() const { return actionButtons; }

    // "rgb(255, 127, 0)": each component times 255, the fraction cut off; "rgba(…, 0.5)" when see-through.
    static QString rgbText(const RGBA& color, std::string_view writtenAlpha = {});
    // The width the text preview wraps in.
    static int previewWidth();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* headerView(const DetectedContent& content);
    QWidget* previewView(const DetectedContent& content);
    QWidget* colorPreviewView(const RGBA& color, const QString& hex, std::string_view writtenAlpha);
    QWidget* textPreviewView(const QString& text);
    QWidget* actionRow();
    void setHoveredAction(std::optional<CuewiseAction> action);

    ActionHandler onAction;
    DismissHandler onDismiss;
    std::vector<CuewiseAction> panelActions;
    std::optional<CuewiseAction> hovered;
    bool hasAppeared = false;
    PanelCard* panelCard = nullptr;
    std::vector<ActionButton*> actionButtons;
    QPointer<QPropertyAnimation> appearance;
};

}  // namespace clipmara
