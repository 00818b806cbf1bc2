#include "ui/panel/CardBackdrop.h"
#include "ui/panel/PanelStyle.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace clipmara;

namespace {

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

}  // namespace

// Cards of every height get the shadow a blur of their own would give them, from the one picture.
TEST(CardBackdrop, LooksAsTheBlurredCardForEveryHeight)
{
    const QMargins margins = PanelStyle::shadowMargins;
    for (const int height : {60, 121, 170, 260, 420}) {
        const QRect card(margins.left(), margins.top(), PanelStyle::cardWidth, height);
        const QSize area = card.marginsAdded(margins).size();

        const QImage expected = CardBackdrop::blurred(height);
        ASSERT_EQ(expected.size(), area) << height;

        QImage drawn = blank(area);
        {
            QPainter painter(&drawn);
            CardBackdrop::paint(painter, card);
        }
        EXPECT_LE(largestDifference(drawn, expected), 1) << height;
        // The shadow is there: below the card, clear of the plate.
        EXPECT_GT(qAlpha(drawn.pixel(area.width() / 2, card.bottom() + 10)), 0) << height;
    }
}
