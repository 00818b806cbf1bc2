#pragma once

#include <QGraphicsEffect>

namespace clipmara {

// Draws its widget grown from 85 % of its size about the centre and faded in, by `progress`
// (0: small and transparent, 1: as it is). Progress past 1 overshoots in size, as a spring does.
class AppearEffect final : public QGraphicsEffect {
    Q_OBJECT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress)
public:
    using QGraphicsEffect::QGraphicsEffect;

    qreal progress() const { return value; }
    void setProgress(qreal progress);

    static constexpr qreal initialScale = 0.85;

protected:
    void draw(QPainter* painter) override;

private:
    qreal value = 0;
};

}  // namespace clipmara
