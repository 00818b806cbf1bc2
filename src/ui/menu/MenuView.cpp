#include "ui/menu/MenuView.h"

#include "app/ClipmaraViewModel.h"
#include "localization/L10n.h"
#include "localization/LanguageManager.h"
#include "ui/common/ModePresentation.h"
#include "ui/common/SymbolIcons.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/menu/LanguageChoice.h"
#include "ui/menu/MenuRow.h"
#include "ui/common/HairLine.h"
#include "ui/common/SemanticColors.h"
#include "ui/common/Spinner.h"
#include "ui/common/SymbolLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextLayout>
#include <QVBoxLayout>

namespace clipmara {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QString menuText(const char* key)
{
    return text(L10n::Menu::text(key));
}

QLabel* caption(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(SemanticColors::sized(label->font(), 11));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SemanticColors::secondary(palette));
    label->setPalette(palette);
    return label;
}

QLabel* secondaryText(int pixelSize)
{
    auto* label = new QLabel;
    label->setFont(SemanticColors::sized(label->font(), pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SemanticColors::secondary(palette));
    label->setPalette(palette);
    return label;
}

// A row of the recent section: a small glyph and a text, inset 12 left and right.
QWidget* iconRow(SymbolLabel* icon, QLabel* label, Qt::Alignment alignment)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(6);
    layout->addWidget(icon, 0, alignment);
    layout->addWidget(label, 1, alignment);
    return row;
}

// The first two lines the text takes at the width; the rest is cut off.
QString firstTwoLines(const QString& full, const QFont& font, int width)
{
    QString prepared = full;
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(prepared, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (int i = 0; i < 2; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines << prepared.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

constexpr std::array<const char*, 4> actionKeys{"clipboardHistory", "help", "about", "quit"};
constexpr std::array<const char*, 4> actionSymbols{"clock.arrow.circlepath", "questionmark.circle", "info.circle", "xmark.square"};

}  // namespace

MenuView::MenuView(ClipmaraViewModel& viewModel, MenuCommands commands, QWidget* parent)
    : QWidget(parent), viewModel(viewModel), commands(std::move(commands))
{
    setFixedWidth(width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    layout->addWidget(buildStatusHeader());
    layout->addWidget(hairLine());
    layout->addWidget(buildModeSection());
    layout->addWidget(hairLine());
    layout->addWidget(buildRecentSection());
    layout->addWidget(hairLine());
    layout->addWidget(buildPreferencesSection());
    layout->addWidget(hairLine());

    const std::array<std::function<void()>, 4> actions{this->commands.toggleHistory, this->commands.showHelp,
        this->commands.showAbout, this->commands.quit};
    for (std::size_t i = 0; i < actionRows.size(); ++i) {
        MenuRow* row = buildActionRow(actionSymbols[i], actions[i]);
        actionRows[i] = {row, row->findChild<QLabel*>(QStringLiteral("label")), actionKeys[i]};
        layout->addWidget(row);
    }
    if (!this->commands.historyShortcut.empty()) {
        shortcutLabel = secondaryText(11);
        shortcutLabel->setObjectName(QStringLiteral("shortcut"));
        if (!this->commands.historyShortcutAvailable) {
            QPalette palette = shortcutLabel->palette();
            palette.setColor(QPalette::WindowText, SemanticColors::orange());
            shortcutLabel->setPalette(palette);
        }
        actionRows[0].button->content()->addWidget(shortcutLabel);
    }
    layout->addSpacing(2);

    viewModelSubscription = viewModel.changes().subscribe([this] { render(); });
    languageSubscription = LanguageManager::shared().changes().subscribe([this] { render(); });
    render();
}

MenuView::~MenuView()
{
    viewModel.changes().unsubscribe(viewModelSubscription);
    LanguageManager::shared().changes().unsubscribe(languageSubscription);
}

QWidget* MenuView::buildStatusHeader()
{
    auto* header = new QWidget;
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(12, 8, 12, 8);
    headerIcon = new SymbolLabel(20, 22);
    auto* name = new QLabel(QStringLiteral("Clipmara"));
    name->setFont(SemanticColors::sized(name->font(), 14, QFont::Bold));
    spinner = new Spinner;
    spinner->setAccessibleName(QStringLiteral("Processing"));
    layout->addWidget(headerIcon);
    layout->addWidget(name);
    layout->addStretch(1);
    layout->addWidget(spinner);
    return header;
}

QWidget* MenuView::buildModeSection()
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    modeCaption = caption(section);
    modeCaption->setContentsMargins(12, 4, 12, 0);
    layout->addWidget(modeCaption);
    for (std::size_t i = 0; i < PasteModes::allCases.size(); ++i) {
        const PasteMode mode = PasteModes::allCases[i];
        auto* row = new MenuRow;
        row->setCheckable(true);
        row->content()->setContentsMargins(12, 5, 12, 5);
        row->content()->setSpacing(8);
        auto* dot = new SymbolLabel(8, 8);
        auto* icon = new SymbolLabel(16, 18);
        icon->setSymbol(ModePresentation::iconName(mode), ModePresentation::color(mode));
        auto* name = new QLabel;
        name->setFont(SemanticColors::sized(name->font(), 13));
        row->content()->addWidget(dot);
        row->content()->addWidget(icon);
        row->content()->addWidget(name);
        row->content()->addStretch(1);
        connect(row, &MenuRow::clicked, this, [this, mode] { viewModel.selectMode(mode); });
        modeRows[i] = {row, dot, name};
        layout->addWidget(row);
    }
    return section;
}

QWidget* MenuView::buildRecentSection()
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(4);
    recentCaption = caption(section);
    recentCaption->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(recentCaption);

    auto* check = new SymbolLabel(12, 14);
    check->setSymbol(QStringLiteral("checkmark.circle.fill"), SemanticColors::green());
    previewText = new QLabel;
    previewText->setFont(SemanticColors::sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), 11));
    previewText->setTextFormat(Qt::PlainText);
    previewText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    previewRow = iconRow(check, previewText, Qt::AlignTop);
    layout->addWidget(previewRow);

    auto* clock = new SymbolLabel(12, 14);
    clock->setSymbol(QStringLiteral("clock"), SemanticColors::secondary(palette()));
    waitingText = secondaryText(11);
    waitingRow = iconRow(clock, waitingText, Qt::AlignVCenter);
    layout->addWidget(waitingRow);

    auto* info = new SymbolLabel(12, 14);
    info->setSymbol(QStringLiteral("info.circle"), SemanticColors::orange());
    nonTextText = secondaryText(10);
    nonTextText->setWordWrap(true);
    nonTextRow = iconRow(info, nonTextText, Qt::AlignVCenter);
    layout->addWidget(nonTextRow);
    return section;
}

QWidget* MenuView::buildPreferencesSection()
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);
    preferencesCaption = caption(section);
    preferencesCaption->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(preferencesCaption);

    launchAtLogin = new QCheckBox;
    launchAtLogin->setIcon(SymbolIcons::icon(QStringLiteral("power"), SemanticColors::primary(palette())));
    launchAtLogin->setFont(SemanticColors::sized(launchAtLogin->font(), 13));
    connect(launchAtLogin, &QCheckBox::toggled, this, [this](bool on) { viewModel.setLaunchAtLogin(on); });
    auto* loginRow = new QWidget;
    auto* loginLayout = new QHBoxLayout(loginRow);
    loginLayout->setContentsMargins(12, 4, 12, 4);
    loginLayout->addWidget(launchAtLogin);
    layout->addWidget(loginRow);

    auto* languageRow = new QWidget;
    auto* languageLayout = new QHBoxLayout(languageRow);
    languageLayout->setContentsMargins(12, 2, 12, 2);
    languageLayout->setSpacing(6);
    auto* globe = new SymbolLabel(16, 18);
    globe->setSymbol(QStringLiteral("globe"), SemanticColors::primary(palette()));
    languageLabel = new QLabel;
    languageLabel->setFont(SemanticColors::sized(languageLabel->font(), 13));
    languagePicker = new QComboBox;
    languagePicker->setFont(SemanticColors::sized(languagePicker->font(), 13));
    // Sized by a length, not by measuring every language's own name: that would load the CJK font
    // (megabytes resident) for a menu that shows "English".
    languagePicker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    languagePicker->setMinimumContentsLength(8);
    for (const Language language : Language::allCases())
        languagePicker->addItem(QString(), QString::fromLatin1(language.rawValue().data(), static_cast<qsizetype>(language.rawValue().size())));
    languageLabel->setBuddy(languagePicker);
    connect(languagePicker, &QComboBox::activated, this, &MenuView::chooseLanguage);
    languageLayout->addWidget(globe);
    languageLayout->addWidget(languageLabel);
    languageLayout->addStretch(1);
    languageLayout->addWidget(languagePicker);
    layout->addWidget(languageRow);
    return section;
}

MenuRow* MenuView::buildActionRow(const char* symbol, std::function<void()> action)
{
    auto* row = new MenuRow;
    row->content()->setContentsMargins(12, 5, 12, 5);
    row->content()->setSpacing(6);
    auto* icon = new SymbolLabel(16, 18);
    icon->setSymbol(QString::fromLatin1(symbol), SemanticColors::primary(palette()));
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("label"));
    label->setFont(SemanticColors::sized(label->font(), 13));
    row->content()->addWidget(icon);
    row->content()->addWidget(label);
    row->content()->addStretch(1);
    connect(row, &MenuRow::clicked, this, [this, action = std::move(action)] { run(action); });
    return row;
}

void MenuView::run(const std::function<void()>& command)
{
    if (beforeCommand)
        beforeCommand();
    if (command)
        command();
}

void MenuView::render()
{
    const PasteMode mode = viewModel.mode();
    headerIcon->setSymbol(ModePresentation::iconName(mode), ModePresentation::color(mode));
    headerIcon->setAccessibleName(text(L10n::Mode::text(PasteModes::rawValue(mode))));
    spinner->setVisible(viewModel.isProcessing());
    renderModeRows();
    renderRecentSection();
    renderPreferences();
    for (const ActionRow& row : actionRows) {
        row.label->setText(menuText(row.key));
        row.button->setAccessibleName(row.label->text());
    }
    if (shortcutLabel) {
        const QString keys = text(commands.historyShortcut);
        shortcutLabel->setText(commands.historyShortcutAvailable ? keys
                                                                 : QStringLiteral("%1 (%2)").arg(keys, text(L10n::shortcutUnavailable())));
        actionRows[0].button->setAccessibleDescription(shortcutLabel->text());
    }
    adjustSize();
}

void MenuView::renderModeRows()
{
    modeCaption->setText(menuText("modeSelection"));
    const PasteMode current = viewModel.mode();
    for (std::size_t i = 0; i < modeRows.size(); ++i) {
        const PasteMode mode = PasteModes::allCases[i];
        const ModeRow& row = modeRows[i];
        const bool selected = mode == current;
        if (selected)
            row.dot->setSymbol(QStringLiteral("circle.fill"), ModePresentation::color(mode));
        else
            row.dot->setSymbol(QStringLiteral("circle"), SemanticColors::withOpacity(SemanticColors::secondary(palette()), 0.4));
        row.name->setText(text(L10n::Mode::text(PasteModes::rawValue(mode))));
        row.button->setAccessibleName(row.name->text());
        row.button->setChecked(selected);
    }
}

void MenuView::renderRecentSection()
{
    recentCaption->setText(menuText("recentConversion"));
    const auto& preview = viewModel.lastConversionPreview();
    previewRow->setVisible(preview.has_value());
    waitingRow->setVisible(!preview.has_value());
    if (preview) {
        // The width left beside the glyph: the menu less its insets, the glyph and the spacing.
        const int available = width - 12 - 12 - 14 - 6;
        previewText->setText(firstTwoLines(text(*preview), previewText->font(), available));
        previewText->setAccessibleName(text(*preview));
    }
    waitingText->setText(menuText("waitingFirstCopy"));
    nonTextRow->setVisible(viewModel.lastCopyWasNonText());
    nonTextText->setText(menuText("lastCopyNonText"));
}

void MenuView::renderPreferences()
{
    preferencesCaption->setText(menuText("preferences"));
    launchAtLogin->setText(menuText("launchAtLogin"));
    launchAtLogin->setAccessibleName(launchAtLogin->text());
    {
        const QSignalBlocker blocker(launchAtLogin);
        launchAtLogin->setChecked(viewModel.launchAtLogin());
    }
    // A copy run from a build folder cannot start at login: say so rather than tick a box that does nothing.
    launchAtLogin->setEnabled(viewModel.canLaunchAtLogin());
    launchAtLogin->setToolTip(viewModel.canLaunchAtLogin() ? QString() : text(L10n::launchAtLoginUnavailable()));
    launchAtLogin->setAccessibleDescription(launchAtLogin->toolTip());
    languageLabel->setText(text(L10n::languageLabel()));
    languagePicker->setAccessibleName(languageLabel->text());
    const QSignalBlocker blocker(languagePicker);
    const auto& cases = Language::allCases();
    for (std::size_t i = 0; i < cases.size(); ++i)
        languagePicker->setItemText(static_cast<int>(i), QString::fromStdString(cases[i].displayName()));
    const Language preferred = LanguageManager::shared().preferredLanguage();
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (cases[i] == preferred)
            languagePicker->setCurrentIndex(static_cast<int>(i));
}

void MenuView::chooseLanguage(int index)
{
    const QString raw = languagePicker->itemData(index).toString();
    if (!LanguageChoice::choose(raw.toStdString()))
        return;
    // Already in the new language: the choice re-rendered the menu.
    Dialogs::openRestartAlert(window(), [] { LanguageManager::shared().restart(); });
}

}  // namespace clipmara
