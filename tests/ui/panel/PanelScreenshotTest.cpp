#include "ui/panel/FloatingPanelView.h"

#include "PanelFixtures.h"
#include "ScopedLanguage.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace clipmara;

namespace {

// Screenshots for people to look at, not to compare: each kind of content on a light and a dark
// desktop, and Chinese labels and text.
QString artifactsFolder()
{
    const QString configured = qEnvironmentVariable("CLIPMARA_ARTIFACTS");
    QString folder =
        configured.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../../artifacts") : configured;
    QDir().mkpath(folder);
    return folder;
}

QPalette desktopPalette(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(42, 42, 46) : QColor(236, 236, 238));
    palette.setColor(QPalette::WindowText, dark ? QColor(240, 240, 240) : QColor(20, 20, 20));
    palette.setColor(QPalette::Highlight, dark ? QColor(10, 132, 255) : QColor(0, 122, 255));
    return palette;
}

QImage screenshot(const DetectedContent& content)
{
    QWidget desktop;
    desktop.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&desktop);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new FloatingPanelView(
        content, [](CuewiseAction) {}, [] {}, CuewiseAction::actions(content), &desktop);
    layout->addWidget(view);
    desktop.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isAppearing(); }, 3000));
    return desktop.grab().toImage();
}

class PanelScreenshots : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // Read before the next line replaces it; the palette belongs to the whole application and
        // would otherwise leak into later tests.
        saved = QApplication::palette();
        QApplication::setPalette(desktopPalette(GetParam()));
    }
    void TearDown() override { QApplication::setPalette(saved); }

    void save(const std::string& name, const DetectedContent& content)
    {
        const QImage image = screenshot(content);
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), 280);
        const QString file = QStringLiteral("%1/panel-%2-%3.png")
                                 .arg(artifactsFolder(), QString::fromStdString(name),
                                     GetParam() ? QStringLiteral("dark") : QStringLiteral("light"));
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }

private:
    QPalette saved;
};

TEST_P(PanelScreenshots, EveryKindOfContent)
{
    clipmara::testing::ScopedLanguage language{"english"};
    for (const auto& [name, content] : clipmara::testing::everyKind())
        save(name, content);
    save("longText",
        DetectedContent::richHTML(
            "It began with a single copied sentence and went on for many more lines than the panel can show, "
            "so the middle of it gives way to an ellipsis while the beginning and the end stay in view.",
            "<p>It began</p>"));
    save("seeThroughColor", DetectedContent::color({1.0, 0.0, 0.0, 0.5}, "#FF000080", "0.5"));
}

TEST_P(PanelScreenshots, ChineseLabelsAndText)
{
    clipmara::testing::ScopedLanguage language{"chinese"};
    save("zh-richHTML",
        DetectedContent::richHTML("剪贴板助手会识别你复制的内容，并在指针旁边显示合适的操作。这段文字很长，所以中间会被"
                                  "省略号代替，保留开头和结尾。",
            "<p>剪贴板</p>"));
    save("zh-url", clipmara::testing::link("https://github.com/clipmara/clipmara"));
    save("zh-color", DetectedContent::color({0.2, 0.6, 0.4, 1.0}, "#339966"));
}

// Each test runs twice, false giving light and true dark, the same words that end the picture's
// file name.
INSTANTIATE_TEST_SUITE_P(Palettes, PanelScreenshots, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "dark" : "light"; });

}  // namespace
