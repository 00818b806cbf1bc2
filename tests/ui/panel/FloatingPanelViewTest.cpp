#include "ui/panel/ActionButton.h"
#include "ui/panel/FloatingPanelView.h"
#include "ui/panel/MiddleElision.h"
#include "ui/panel/PanelStyle.h"
#include "ui/panel/SpringCurve.h"

#include "PanelFixtures.h"
#include "ScopedLanguage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

using namespace clipmara;
using clipmara::testing::everyKind;

namespace {

// The callbacks capture this, so a Recorder must stay in place and outlive the views it makes. The
// tests declare it before the view, which destroys the view first.
struct Recorder {
    std::vector<CuewiseAction> actions;
    int dismissals = 0;

    std::unique_ptr<FloatingPanelView> view(const DetectedContent& content)
    {
        // The view is handed its actions and does not choose them; they come from the same call
        // that the tests take their expected actions from.
        return std::make_unique<FloatingPanelView>(
            content, [this](CuewiseAction action) { actions.push_back(action); }, [this] { ++dismissals; },
            CuewiseAction::actions(content));
    }
};

// Texts of the labels at any depth, since findChildren searches recursively.
QStringList labelTexts(const QWidget& widget)
{
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

TEST(FloatingPanelView, ShowsHeaderPreviewAndOneNamedButtonPerActionForEveryKind)
{
    clipmara::testing::ScopedLanguage language{"english"};
    for (const auto& [name, content] : everyKind()) {
        Recorder recorder;
        const auto view = recorder.view(content);
        const QString type = QString::fromStdString(content.displayType());
        const QString preview = QString::fromStdString(content.previewText());
        EXPECT_TRUE(labelTexts(*view).contains(type)) << name;
        EXPECT_EQ(view->accessibleDescription(), type + QStringLiteral(": ") + preview) << name;
        EXPECT_EQ(view->card()->width(), 280) << name;

        const std::vector<CuewiseAction> expected = CuewiseAction::actions(content);
        const auto buttons = view->buttons();
        // Has to stop the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(buttons.size(), expected.size()) << name;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->action(), expected[i]) << name;
            EXPECT_EQ(buttons[i]->accessibleName(), QString::fromStdString(expected[i].displayName())) << name;
        }
        const auto close = view->findChildren<QAbstractButton*>();
        // The one button beyond the actions is the close button, and it needs an accessible name
        // as well.
        EXPECT_EQ(close.size(), buttons.size() + 1) << name;
        for (const QAbstractButton* button : close)
            EXPECT_FALSE(button->accessibleName().isEmpty()) << name;

        const bool isColor = content.kind() == DetectedContent::Case::color;
        // A colour gets a hex label in place of the preview label, and other content the reverse.
        // findChild returns null for the one that is absent.
        EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("hex")) != nullptr, isColor) << name;
        EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("preview")) != nullptr, !isColor) << name;
    }
}

TEST(FloatingPanelView, ButtonsShareTheRowEqually)
{
    clipmara::testing::ScopedLanguage language{"english"};
    Recorder recorder;
    const auto view = recorder.view(DetectedContent::richHTML("Some text", "<b>Some</b> text"));
    // The widths are settled by the layout, which runs when the view is shown.
    view->show();
    const auto buttons = view->buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->width(), buttons[1]->width());
    // The card is 280 wide with 32 taken by its two sides together, leaving 248. Two buttons and
    // the gap of 8 fill that, so each button is 120 wide.
    EXPECT_EQ(buttons[0]->width() * 2 + 8, 280 - 32);
}

// Whatever a neighbour's label wraps to, the glyphs of a row share one line and the labels start on
// one line; the panels where one label wraps and the next does not are the ones that show it.
TEST(FloatingPanelView, GlyphsAndLabelsOfARowLineUpInEveryLanguage)
{
    // Counts the panels whose labels differ in their number of lines, over all languages and
    // kinds.
    int mixed = 0;
    for (const char* choice : {"english", "chinese", "japanese", "french", "german"}) {
        clipmara::testing::ScopedLanguage language{choice};
        for (const auto& [name, content] : everyKind()) {
            Recorder recorder;
            const auto view = recorder.view(content);
            view->show();
            const auto buttons = view->buttons();
            // Sets drop duplicates, so a size of one means that all the buttons of the row agree.
            std::set<int> glyphTops, labelTops, lineCounts;
            for (const ActionButton* button : buttons) {
                // Positions are mapped into the view, because a y measured inside each button
                // would hide buttons that sit at different heights.
                glyphTops.insert(button->mapTo(view.get(), button->glyphRect().topLeft()).y());
                labelTops.insert(button->mapTo(view.get(), QPoint(0, button->labelTop())).y());
                lineCounts.insert(static_cast<int>(button->label().lines.size()));
                // Every line of the label lies inside its button.
                const int lines = static_cast<int>(button->label().lines.size());
                // A label starting at 30 with two lines of 14 ends at 58, and the button must be
                // at least that high.
                EXPECT_LE(button->labelTop() + lines * QFontMetrics(button->label().font).height(), button->height())
                    << choice << " " << name;
            }
            EXPECT_EQ(glyphTops.size(), 1u) << choice << " " << name;
            EXPECT_EQ(labelTops.size(), 1u) << choice << " " << name;
            mixed += lineCounts.size() > 1 ? 1 : 0;
        }
    }
    // At least one panel mixes a wrapped label with a one-line one, or the test shows nothing.
    EXPECT_GT(mixed, 0);
}

TEST(FloatingPanelView, NoLabelIsCutInAnyLanguage)
{
    for (const char* choice : {"english", "chinese", "japanese", "french", "german"}) {
        clipmara::testing::ScopedLanguage language{choice};
        for (const auto& [name, content] : everyKind()) {
            Recorder recorder;
            const auto view = recorder.view(content);
            view->show();
            EXPECT_EQ(view->card()->width(), 280) << choice << " " << name;
            for (const ActionButton* button : view->buttons()) {
                const auto& label = button->label();
                const QString whole = QString::fromStdString(button->action().displayName());
                const std::string where = std::string(choice) + " " + name + " " + whole.toStdString();
                ASSERT_GE(label.lines.size(), 1) << where;
                EXPECT_LE(label.lines.size(), 2) << where;
                EXPECT_GE(label.font.pixelSize(), LabelFit::smallestPixelSize) << where;
                const QFontMetricsF metrics(label.font);
                for (const QString& line : label.lines)
                    EXPECT_LE(metrics.horizontalAdvance(line), button->labelWidth())
                        << where << " line " << line.toStdString();
                // Two lines of about even length, never a lone last word or character.
                if (label.lines.size() == 2) {
                    const qreal first = metrics.horizontalAdvance(label.lines[0]);
                    const qreal second = metrics.horizontalAdvance(label.lines[1]);
                    EXPECT_GE(std::min(first, second), std::max(first, second) / 3)
                        << where << " " << label.lines.join(QLatin1Char('|')).toStdString();
                }
                // Every character is drawn: the lines hold the whole label.
                EXPECT_EQ(label.lines.join(QString()).remove(QLatin1Char(' ')), QString(whole).remove(QLatin1Char(' ')))
                    << where;
                // Nothing drawn below the button's plate.
                EXPECT_LE(button->sizeHint().height(), button->height()) << where;
            }
        }
    }
}

TEST(FloatingPanelView, APreviewCutFromALongerTextEndsWithAnEllipsis)
{
    Recorder recorder;
    // Ten times eleven characters, 110 in all, which is more than the preview keeps.
    const QString words = QString(QStringLiteral("cloud sync ")).repeated(10);
    const auto cut = recorder.view(DetectedContent::richHTML(words.toStdString(), "<p>"));
    const QString shown = cut->findChild<QLabel*>(QStringLiteral("preview"))->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // The counterpart: a text that fits is shown unchanged, with no ellipsis.
    const auto whole = recorder.view(DetectedContent::richHTML("cloud sync", "<p>"));
    EXPECT_EQ(whole->findChild<QLabel*>(QStringLiteral("preview"))->text(), QStringLiteral("cloud sync"));
}

TEST(FloatingPanelView, ColourShowsHexAndTheRgbWithTheFractionCutOff)
{
    Recorder recorder;
    const auto view = recorder.view(DetectedContent::color({1.0, 0.5, 0.0, 1.0}, "#FF8000"));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("hex"))->text(), QStringLiteral("#FF8000"));
    // 0.5 * 255 is 127.5 and the fraction is cut, giving 127, although the hex text beside it says
    // 80, which is 128. The hex is shown as given and not recomputed.
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("rgb"))->text(), QStringLiteral("rgb(255, 127, 0)"));

    // Channels are scaled to 255, cut off and kept in range: 0.999 gives 254.7 and so 254, 0.0039
    // gives 0.99 and so 0, while 1.5 and -0.2 end at 255 and 0. An alpha of 1 is left out; any
    // other is written as a fraction with up to three decimals, so 128 / 255 becomes 0.502.
    const struct {
        RGBA color;
        const char* text;
    } cases[] = {
        {{1, 0, 0, 1}, "rgb(255, 0, 0)"},
        {{0, 0, 0, 0}, "rgba(0, 0, 0, 0)"},
        {{1, 136 / 255.0, 0, 128 / 255.0}, "rgba(255, 136, 0, 0.502)"},
        {{0.999, 0.0039, 0.2, 1}, "rgb(254, 0, 51)"},
        {{1.5, -0.2, 0.5, 1}, "rgb(255, 0, 127)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatingPanelView::rgbText(c.color), QString::fromLatin1(c.text));
}

TEST(FloatingPanelView, SeeThroughColourKeepsItsAlpha)
{
    Recorder recorder;
    const auto view = recorder.view(DetectedContent::color({1.0, 0.0, 0.0, 0.5}, "#FF000080", "0.5"));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("hex"))->text(), QStringLiteral("#FF000080"));
    // The alpha reads 0.5 as given. Working it out from the hex digits 80 would give 128 / 255, or
    // 0.502.
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("rgb"))->text(), QStringLiteral("rgba(255, 0, 0, 0.5)"));
}

TEST(FloatingPanelView, ALongPreviewKeepsItsBeginningAndEndInTwoLines)
{
    const QFont font = PanelStyle::monospaced(13);
    const int width = FloatingPanelView::previewWidth();
    const QString ending = QStringLiteral("the very end");
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"latin", QStringLiteral("The beginning ") + QString(QStringLiteral("middle ")).repeated(60) + ending},
        {"no spaces", QStringLiteral("https://example.org/") + QString(QStringLiteral("x")).repeated(400) + ending},
        {"cjk", QStringLiteral("开头") + QString(QStringLiteral("中间的文字")).repeated(50) + ending},
        {"line breaks",
            QStringLiteral("{\n  \"a\": 1,\n") + QString(QStringLiteral("  \"b\": 2,\n")).repeated(40) + ending},
    };
    for (const auto& c : cases) {
        const QString shown = MiddleElision::elide(c.text, font, width, 2);
        const QStringList lines = shown.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), 2) << c.name;
        for (const QString& line : lines)
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(line), width) << c.name;
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << c.name;
        EXPECT_TRUE(shown.endsWith(ending)) << c.name << shown.toStdString();
        EXPECT_EQ(shown.front(), c.text.front()) << c.name;
    }
    EXPECT_EQ(MiddleElision::elide(QStringLiteral("short"), font, width, 2), QStringLiteral("short"));
    // Every blank run holding a line break is one space; other blanks stay as they are.
    for (const auto& [copied, shown] :
        std::vector<std::pair<QString, QString>>{{QStringLiteral("two\nlines"), QStringLiteral("two lines")},
            {QStringLiteral("a \r\n\t b"), QStringLiteral("a b")},
            {QStringLiteral("a\u2028b\u2029c\u0085d"), QStringLiteral("a b c d")},
            {QStringLiteral("\n\nlead and trail\n"), QStringLiteral(" lead and trail")},
            {QStringLiteral("tab\tand  two"), QStringLiteral("tab\tand  two")}})
        EXPECT_EQ(MiddleElision::elide(copied, font, width, 2), shown) << copied.toStdString();
    EXPECT_EQ(MiddleElision::elide(QString(), font, width, 2), QString());
    // Emoji and combining marks are never cut apart.
    const QString cluster = QStringLiteral("\U0001F469\u200D\U0001F4BB");
    const QStringList halves =
        MiddleElision::elide(cluster.repeated(200), font, width, 2).remove(QLatin1Char('\n')).split(QChar(0x2026));
    ASSERT_EQ(halves.size(), 2);
    EXPECT_EQ(halves[0], cluster.repeated(halves[0].size() / cluster.size()));
    EXPECT_EQ(halves[1], cluster.repeated(halves[1].size() / cluster.size()));
}

TEST(FloatingPanelView, ReturnTriggersTheOnlyActionAndEscapeOrCloseDismiss)
{
    {
        Recorder recorder;
        const auto view = recorder.view(DetectedContent::email("someone@example.org"));
        // An email address offers one action, so Return leaves no doubt about which one is meant.
        QTest::keyClick(view.get(), Qt::Key_Return);
        EXPECT_EQ(recorder.actions, std::vector<CuewiseAction>{CuewiseAction::openMail});
    }
    {
        Recorder recorder;
        const auto view = recorder.view(DetectedContent::jsonContent("[1, 2]"));
        QTest::keyClick(view.get(), Qt::Key_Return);
        // JSON offers more than one action, so Return picks none.
        EXPECT_TRUE(recorder.actions.empty());
        QTest::keyClick(view.get(), Qt::Key_Escape);
        EXPECT_EQ(recorder.dismissals, 1);
        // Relies on the close button being the first one found; the next check confirms that
        // before it is clicked.
        auto* close = view->findChildren<QAbstractButton*>().front();
        EXPECT_FALSE(qobject_cast<ActionButton*>(close));
        QTest::mouseClick(close, Qt::LeftButton);
        // Escape and the close button each report once. The view only tells its owner and does not
        // close itself, which is why its buttons can still be clicked below.
        EXPECT_EQ(recorder.dismissals, 2);
        EXPECT_TRUE(recorder.actions.empty());
        QTest::mouseClick(view->buttons()[1], Qt::LeftButton);
        EXPECT_EQ(recorder.actions, std::vector<CuewiseAction>{CuewiseAction::minifyJSON});
    }
}

TEST(FloatingPanelView, HoverHighlightsOnlyTheButtonUnderThePointer)
{
    Recorder recorder;
    const auto view = recorder.view(DetectedContent::color({0, 0.5, 1, 1}, "#0080FF"));
    view->show();
    const auto buttons = view->buttons();
    // Hover is simulated by sending the events directly, so the position of the real pointer plays
    // no part.
    const auto enter = [](QWidget* widget) {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(widget, &event);
    };
    const auto leave = [](QWidget* widget) {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &event);
    };
    enter(buttons[0]);
    EXPECT_EQ(view->hoveredAction(), std::optional<CuewiseAction>(CuewiseAction::copyColorHex));
    // Leaves the first button before entering the second, the order a moving pointer produces.
    leave(buttons[0]);
    enter(buttons[1]);
    EXPECT_EQ(view->hoveredAction(), std::optional<CuewiseAction>(CuewiseAction::copyColorRGB));
    // The hovered action changes at once, but the highlight is animated, so its end values of 0
    // and 1 are awaited.
    EXPECT_TRUE(QTest::qWaitFor([&] { return buttons[0]->highlight() == 0 && buttons[1]->highlight() == 1; }, 3000));
    leave(buttons[1]);
    EXPECT_FALSE(view->hoveredAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return buttons[1]->highlight() == 0; }, 3000));
}

TEST(FloatingPanelView, AppearsOnceWithASpringThatSettlesOnFullSize)
{
    Recorder recorder;
    const auto view = recorder.view(DetectedContent::phone("+1 555 0100"));
    EXPECT_FALSE(view->appeared());
    view->show();
    // Showing the view starts the appearance; appeared stays true from then on, while isAppearing
    // ends with the animation.
    EXPECT_TRUE(view->appeared());
    EXPECT_TRUE(view->isAppearing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isAppearing(); }, 3000));
    // The effect used while appearing must be gone at the end, or the view would go on being
    // painted through it.
    EXPECT_EQ(view->graphicsEffect(), nullptr);

    // Both ends must be exact, so that the animation starts at nothing and stops at precisely full
    // size.
    EXPECT_EQ(SpringCurve::curve().valueForProgress(0), 0);
    EXPECT_EQ(SpringCurve::curve().valueForProgress(1), 1);
    // Samples the curve at every hundredth to find its highest point, which must lie between 1 and
    // 5 percent above full size.
    double peak = 0;
    for (int step = 0; step <= 100; ++step)
        peak = std::max(peak, SpringCurve::curve().valueForProgress(step / 100.0));
    EXPECT_GT(peak, 1.01);  // damping 0.75 overshoots a little
    EXPECT_LT(peak, 1.05);
    // Position takes seconds, hence the division. The spring must be within 0.002 of rest when its
    // time is up, or setting the end to exactly 1 would show as a jump.
    EXPECT_NEAR(SpringCurve::position(SpringCurve::durationMilliseconds / 1000.0), 1, 0.002);
}

}  // namespace
