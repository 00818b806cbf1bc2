#include "ui/menu/MenuView.h"

#include "app/MenuModel.h"
#include "ui/common/HairLine.h"
#include "ui/common/ModePresentation.h"
#include "ui/common/SemanticColors.h"
#include "ui/common/Spinner.h"
#include "ui/common/SymbolIcons.h"
#include "ui/common/SymbolLabel.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/menu/MenuRow.h"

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

}  // namespace

MenuView::MenuView(MenuModel& model, QWidget* parent) : QWidget(parent), model(model)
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

    for (std::size_t i = 0; i < actionRows.size(); ++i) {
        const MenuModel::CommandRow& command = MenuModel::commandRows[i];
        MenuRow* row = buildActionRow(command.symbol, command.command);
        actionRows[i] = {row, row->findChild<QLabel*>(QStringLiteral("label")), command.command};
        layout->addWidget(row);
    }
    if (!model.historyShortcut().empty()) {
        shortcutLabel = secondaryText(11);
        shortcutLabel->setObjectName(QStringLiteral("shortcut"));
        if (!model.historyShortcutAvailable()) {
            QPalette palette = shortcutLabel->palette();
            palette.setColor(QPalette::WindowText, SemanticColors::orange());
            shortcutLabel->setPalette(palette);
        }
        actionRows[0].button->content()->addWidget(shortcutLabel);
    }
    layout->addSpacing(2);

    subscription = model.changes().subscribe([this] { render(); });
    render();
}

MenuView::~MenuView()
{
    model.changes().unsubscribe(subscription);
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
        connect(row, &MenuRow::clicked, this, [this, mode] { model.selectMode(mode); });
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
    connect(launchAtLogin, &QCheckBox::toggled, this, [this](bool on) { model.setLaunchAtLogin(on); });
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

MenuRow* MenuView::buildActionRow(std::string_view symbol, MenuModel::Command command)
{
    auto* row = new MenuRow;
    row->content()->setContentsMargins(12, 5, 12, 5);
    row->content()->setSpacing(6);
    auto* icon = new SymbolLabel(16, 18);
    icon->setSymbol(QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size())), SemanticColors::primary(palette()));
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("label"));
    label->setFont(SemanticColors::sized(label->font(), 13));
    row->content()->addWidget(icon);
    row->content()->addWidget(label);
    row->content()->addStretch(1);
    connect(row, &MenuRow::clicked, this, [this, command] { run(command); });
    return row;
}

void MenuView::run(MenuModel::Command command)
{
    if (beforeCommand)
        beforeCommand();
    model.run(command);
}

void MenuView::render()
{
    const PasteMode mode = model.mode();
    headerIcon->setSymbol(ModePresentation::iconName(mode), ModePresentation::color(mode));
    headerIcon->setAccessibleName(text(MenuModel::modeName(mode)));
    spinner->setVisible(model.isProcessing());
    renderModeRows();
    renderRecentSection();
    renderPreferences();
    for (const ActionRow& row : actionRows) {
        row.label->setText(text(model.commandLabel(row.command)));
        row.button->setAccessibleName(row.label->text());
    }
    if (shortcutLabel) {
        shortcutLabel->setText(text(model.historyShortcut()));
        actionRows[0].button->setAccessibleDescription(shortcutLabel->text());
    }
    adjustSize();
}

void MenuView::renderModeRows()
{
    modeCaption->setText(text(model.modeCaption()));
    const PasteMode current = model.mode();
    for (std::size_t i = 0; i < modeRows.size(); ++i) {
        const PasteMode mode = PasteModes::allCases[i];
        const ModeRow& row = modeRows[i];
        const bool selected = mode == current;
        if (selected)
            row.dot->setSymbol(QStringLiteral("circle.fill"), ModePresentation::color(mode));
        else
            row.dot->setSymbol(QStringLiteral("circle"), SemanticColors::withOpacity(SemanticColors::secondary(palette()), 0.4));
        row.name->setText(text(MenuModel::modeName(mode)));
        row.button->setAccessibleName(row.name->text());
        row.button->setChecked(selected);
    }
}

void MenuView::renderRecentSection()
{
    recentCaption->setText(text(model.recentCaption()));
    const auto& preview = model.lastConversion();
    previewRow->setVisible(preview.has_value());
    waitingRow->setVisible(!preview.has_value());
    if (preview) {
        // The width left beside the glyph: the menu less its insets, the glyph and the spacing.
        const int available = width - 12 - 12 - 14 - 6;
        previewText->setText(firstTwoLines(text(*preview), previewText->font(), available));
        previewText->setAccessibleName(text(*preview));
    }
    waitingText->setText(text(model.waitingText()));
    nonTextRow->setVisible(model.lastCopyWasNonText());
    nonTextText->setText(text(model.nonTextText()));
}

void MenuView::renderPreferences()
{
    preferencesCaption->setText(text(model.preferencesCaption()));
    launchAtLogin->setText(text(model.launchAtLoginLabel()));
    launchAtLogin->setAccessibleName(launchAtLogin->text());
    {
        const QSignalBlocker blocker(launchAtLogin);
        launchAtLogin->setChecked(model.launchAtLogin());
    }
    // A copy run from a build folder cannot start at login: say so rather than tick a box that does nothing.
    launchAtLogin->setEnabled(model.canLaunchAtLogin());
    launchAtLogin->setToolTip(text(model.launchAtLoginHint()));
    launchAtLogin->setAccessibleDescription(launchAtLogin->toolTip());
    languageLabel->setText(text(model.languageLabel()));
    languagePicker->setAccessibleName(languageLabel->text());
    const QSignalBlocker blocker(languagePicker);
    const auto& cases = Language::allCases();
    for (std::size_t i = 0; i < cases.size(); ++i)
        languagePicker->setItemText(static_cast<int>(i), QString::fromStdString(cases[i].displayName()));
    const Language preferred = model.preferredLanguage();
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (cases[i] == preferred)
            languagePicker->setCurrentIndex(static_cast<int>(i));
}

void MenuView::chooseLanguage(int index)
{
    const QString raw = languagePicker->itemData(index).toString();
    const Language language = Language::fromRawValue(raw.toStdString()).value_or(Language::automatic);
    // Already in the new language: the choice re-rendered the menu.
    if (model.chooseLanguage(language))
        Dialogs::openRestartAlert(window(), [this] { model.restart(); });
}

}  // namespace clipmara
