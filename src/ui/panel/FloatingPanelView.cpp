#include "ui/panel/FloatingPanelView.h"

#include "detection/ColorText.h"
#include "ui/panel/ActionButton.h"
#include "ui/panel/AppearEffect.h"
#include "ui/panel/CardBackdrop.h"
#include "ui/panel/CloseButton.h"
#include "ui/panel/ColorSwatch.h"
#include "ui/panel/ContentBadge.h"
#include "ui/panel/MiddleElision.h"
#include "ui/panel/PanelCard.h"
#include "ui/panel/PanelStyle.h"
#include "ui/panel/SpringCurve.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace clipmara {

namespace {

constexpr int sideInset = 16;
constexpr int rowInset = 12;

// Plain text matters because previews carry arbitrary content: QLabel would otherwise detect
// markup such as "<b>x</b>" and render it instead of showing it. The parent owns the label.
QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// A hairline across the card.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), PanelStyle::divider());
    }
};

QColor qColor(const RGBA& color)
{
    QColor result;
    result.setRgbF(static_cast<float>(std::clamp(color.red, 0.0, 1.0)),
        static_cast<float>(std::clamp(color.green, 0.0, 1.0)), static_cast<float>(std::clamp(color.blue, 0.0, 1.0)),
        static_cast<float>(std::clamp(color.alpha, 0.0, 1.0)));
    return result;
}

}  // namespace

FloatingPanelView::FloatingPanelView(const DetectedContent& content, ActionHandler onAction, DismissHandler onDismiss,
    std::vector<CuewiseAction> actions, QWidget* parent)
    : QWidget(parent),
      onAction(std::move(onAction)),
      onDismiss(std::move(onDismiss)),
      panelActions(std::move(actions))
{
    const QString type = QString::fromStdString(content.displayType());
    setAccessibleName(type);
    setAccessibleDescription(type + QStringLiteral(": ") + QString::fromStdString(content.previewText()));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(PanelStyle::shadowMargins);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    panelCard = new PanelCard(this);
    outer->addWidget(panelCard);

    auto* stack = new QVBoxLayout(panelCard);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(headerView(content));
    stack->addWidget(new Divider(panelCard));
    stack->addWidget(previewView(content));
    stack->addWidget(actionRow());
}

QWidget* FloatingPanelView::card() const
{
    return panelCard;
}

// The animation deletes itself when it stops, which clears the QPointer; the null test covers that
// as well as the time before the first show.
bool FloatingPanelView::isAppearing() const
{
    return appearance && appearance->state() == QAbstractAnimation::Running;
}

int FloatingPanelView::previewWidth()
{
    return PanelStyle::cardWidth - 2 * sideInset;
}

QString FloatingPanelView::rgbText(const RGBA& color, std::string_view writtenAlpha)
{
    return QString::fromStdString(ColorText::rgbText(color, writtenAlpha));
}

QWidget* FloatingPanelView::headerView(const DetectedContent& content)
{
    auto* header = new QWidget(panelCard);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(sideInset, rowInset, sideInset, rowInset);
    row->setSpacing(10);
    row->addWidget(new ContentBadge(QString::fromStdString(content.iconName()), header));
    row->addWidget(label(QString::fromStdString(content.displayType()), PanelStyle::font(14, QFont::DemiBold),
        PanelStyle::primary(), header));
    row->addStretch(1);
    auto* close = new CloseButton(header);
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (onDismiss)
            onDismiss();
    });
    row->addWidget(close);
    return header;
}

QWidget* FloatingPanelView::previewView(const DetectedContent& content)
{
    if (const auto* color = content.as<DetectedContent::Color>())
        return colorPreviewView(color->color, QString::fromStdString(color->hex), color->alpha);
    // A preview that keeps only the beginning of a longer text says so.
    QString preview = QString::fromStdString(content.previewText());
    // Trimming first avoids a gap before the mark: "word " becomes "word…". The text may still
    // lose its middle in textPreviewView and then shows two ellipses.
    if (content.previewIsCut())
        preview = preview.trimmed() + QStringLiteral("\u2026");
    return textPreviewView(preview);
}

QWidget* FloatingPanelView::colorPreviewView(const RGBA& color, const QString& hex, std::string_view writtenAlpha)
{
    auto* preview = new QWidget(panelCard);
    auto* stack = new QVBoxLayout(preview);
    stack->setContentsMargins(sideInset, 14, sideInset, 14);
    stack->setSpacing(10);
    stack->addWidget(new ColorSwatch(qColor(color), preview), 0, Qt::AlignHCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    QLabel* hexLabel = label(hex, PanelStyle::monospaced(13, QFont::DemiBold), PanelStyle::primary(), preview);
    hexLabel->setObjectName(QStringLiteral("hex"));
    QLabel* rgbLabel =
        label(rgbText(color, writtenAlpha), PanelStyle::monospaced(11), PanelStyle::secondary(), preview);
    rgbLabel->setObjectName(QStringLiteral("rgb"));
    texts->addWidget(hexLabel, 0, Qt::AlignHCenter);
    texts->addWidget(rgbLabel, 0, Qt::AlignHCenter);
    stack->addLayout(texts);
    return preview;
}

QWidget* FloatingPanelView::textPreviewView(const QString& text)
{
    auto* preview = new QWidget(panelCard);
    auto* row = new QHBoxLayout(preview);
    row->setContentsMargins(sideInset, rowInset, sideInset, rowInset);
    row->setSpacing(0);
    const QFont font = PanelStyle::monospaced(13);
    // Elided once, for 280 - 2 * 16 = 248 pixels. The card's width is fixed, so no later resize
    // calls for eliding again.
    QLabel* shown = label(MiddleElision::elide(text, font, previewWidth(), 2), font, PanelStyle::primary(), preview);
    shown->setObjectName(QStringLiteral("preview"));
    shown->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // The layout disregards the label's own width hint, so the text cannot press for more room
    // than the row has.
    shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(shown, 1);
    return preview;
}

QWidget* FloatingPanelView::actionRow()
{
    auto* buttonRow = new QWidget(panelCard);
    auto* row = new QHBoxLayout(buttonRow);
    row->setContentsMargins(sideInset, rowInset, sideInset, rowInset);
    constexpr int buttonSpacing = 8;
    row->setSpacing(buttonSpacing);
    // The row gives its buttons equal shares of the card's width.
    const int count = std::max(1, static_cast<int>(panelActions.size()));
    // Two buttons get (248 - 8) / 2 = 120 pixels each; three get (248 - 16) / 3 = 77, with the
    // spare pixel dropped. Counting at least one button avoids a division by zero when there are
    // no actions.
    const int buttonWidth = (previewWidth() - buttonSpacing * (count - 1)) / count;
    for (const CuewiseAction action : panelActions) {
        auto* button = new ActionButton(action, buttonWidth, buttonRow);
        // The action is captured by value, since the loop variable is gone by the time of a click.
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            if (onAction)
                onAction(action);
        });
        connect(button, &ActionButton::hoverChanged, this, [this, action](bool inside) {
            setHoveredAction(inside ? std::optional<CuewiseAction>(action) : std::nullopt);
        });
        row->addWidget(button, 1);
        actionButtons.push_back(button);
    }
    return buttonRow;
}

// Goes over the whole row so that the button highlighted before is reset too; no action clears
// them all. Matching is by action, not by button.
void FloatingPanelView::setHoveredAction(std::optional<CuewiseAction> action)
{
    hovered = action;
    for (ActionButton* button : actionButtons)
        button->setHighlighted(hovered && *hovered == button->action());
}

void FloatingPanelView::hoverAt(const QPoint& global)
{
    std::optional<CuewiseAction> under;
    for (const ActionButton* button : actionButtons)
        if (button->rect().contains(button->mapFromGlobal(global)))
            under = button->action();
    setHoveredAction(under);
}

// A parent paints before its children, so the plate ends up under the card's contents. The card is
// a direct child, so its geometry is already in this painter's coordinates.
void FloatingPanelView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CardBackdrop::paint(painter, panelCard->geometry());
}

// Only the first show animates; hiding the widget and showing it again leaves it in place.
void FloatingPanelView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (hasAppeared)
        return;
    hasAppeared = true;
    auto* effect = new AppearEffect(this);
    // The widget takes ownership of the effect, and setting a null one at the end deletes it.
    setGraphicsEffect(effect);
    appearance = new QPropertyAnimation(effect, "progress", this);
    appearance->setDuration(SpringCurve::durationMilliseconds);
    appearance->setStartValue(0.0);
    appearance->setEndValue(1.0);
    // The curve overshoots by about 3 %, so the effect is briefly given a progress slightly above
    // 1.
    appearance->setEasingCurve(SpringCurve::curve());
    // Once in place the card is drawn directly again, without the extra pass.
    connect(appearance, &QAbstractAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    appearance->start(QAbstractAnimation::DeleteWhenStopped);
}

// Handled keys stop here. Return with no action or several goes on to QWidget, which ignores it so
// that a parent may take it.
void FloatingPanelView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (onDismiss)
            onDismiss();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && pressReturn())
        return;
    QWidget::keyPressEvent(event);
}

// With one action this returns true even if no handler is set, so the key counts as used; with
// none or two it returns false.
bool FloatingPanelView::pressReturn()
{
    if (panelActions.size() != 1)
        return false;
    if (onAction)
        onAction(panelActions.front());
    return true;
}

}  // namespace clipmara
