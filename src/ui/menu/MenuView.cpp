#include "ui/menu/MenuView.h"

#include "app/MenuModel.h"
#include "ui/common/HairLine.h"
#include "ui/common/ModePresentation.h"
#include "ui/common/SemanticColors.h"
#include "ui/common/Spinner.h"
#include "ui/common/SymbolLabel.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/menu/MenuRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace clipmara {

namespace {

// Converts the model's UTF-8 strings to Qt's UTF-16; an empty string stays empty.
QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// Every row lays out the same columns, so that all labels start on one line whatever a row shows:
// the inset, a lead slot (the mode rows' dot), the glyph, then the label.
constexpr int inset = 12;
// With these widths a label starts 12 + 8 + 6 + 18 + 8 = 52 pixels from the left edge. The elision
// widths in renderRecentSection subtract the same constants, so a column added here has to be
// subtracted there too.
constexpr int leadWidth = 8;
constexpr int leadSpacing = 6;
constexpr int glyphWidth = 18;
constexpr int glyphSpacing = 8;

// The lead slot for rows that have nothing in it.
QWidget* emptyLead()
{
    // Created without a parent: adding it to a row's layout in columns() hands it to that row. One
    // pixel of height is enough, since only the width matters and it must not make the row taller.
    auto* lead = new QWidget;
    lead->setFixedSize(leadWidth, 1);
    return lead;
}

// Lays a row out in the columns: lead, glyph, label (stretching), then any trailing widgets.
void columns(QHBoxLayout* layout, QWidget* lead, QWidget* glyph, QWidget* label, int top = 5, int bottom = 5)
{
    layout->setContentsMargins(inset, top, inset, bottom);
    layout->setSpacing(0);
    // A null lead still takes up its slot; leaving it out would move the glyph and label 8 pixels
    // to the left of the mode rows.
    layout->addWidget(lead ? lead : emptyLead());
    layout->addSpacing(leadSpacing);
    layout->addWidget(glyph);
    layout->addSpacing(glyphSpacing);
    // The label alone stretches, so whatever a caller adds to the layout afterwards (check box,
    // language picker, shortcut) ends up at the row's right edge.
    layout->addWidget(label, 1);
}

// Makes an empty section heading; the render methods fill in the text, which lets it follow a
// change of language.
QLabel* caption(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(SemanticColors::sized(label->font(), 11));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SemanticColors::secondary(palette));
    label->setPalette(palette);
    return label;
}

// Gives the same small, dimmed look as caption() with a size to choose and no parent, so the
// caller must put the label into a layout that takes ownership of it.
QLabel* secondaryText(int pixelSize)
{
    auto* label = new QLabel;
    label->setFont(SemanticColors::sized(label->font(), pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SemanticColors::secondary(palette));
    label->setPalette(palette);
    return label;
}

// A row of the recent section: a small glyph and one line of text, in the menu's columns.
QWidget* iconRow(SymbolLabel* icon, QLabel* label)
{
    auto* row = new QWidget;
    // Constructing the layout with the row installs it there, so the row ends up owning the icon
    // and the label. Vertical margins are zero because buildRecentSection fixes the height of
    // these rows itself.
    columns(new QHBoxLayout(row), nullptr, icon, label, 0, 0);
    return row;
}

}  // namespace

MenuView::MenuView(MenuModel& model, QWidget* parent) : QWidget(parent), model(model)
{
    setFixedWidth(width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    noTrayNote = secondaryText(11);
    noTrayNote->setObjectName(QStringLiteral("noTrayNote"));
    noTrayNote->setWordWrap(true);
    noTrayNote->setContentsMargins(inset, 6, inset, 2);
    noTrayNote->hide();
    layout->addWidget(noTrayNote);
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
        // The keys follow the row's label, or go below it where both would not fit on one line.
        shortcutLabel = secondaryText(11);
        shortcutLabel->setObjectName(QStringLiteral("shortcut"));
        shortcutLabel->setWordWrap(true);
        QLabel* label = actionRows[0].label;
        QHBoxLayout* row = actionRows[0].button->content();
        auto* texts = new QWidget;
        historyTexts = new QBoxLayout(QBoxLayout::LeftToRight, texts);
        historyTexts->setContentsMargins(0, 0, 0, 0);
        historyTexts->setSpacing(6);
        delete row->replaceWidget(label, texts);  // the label's old place in the row
        historyTexts->addWidget(label, 1);
        historyTexts->addWidget(shortcutLabel);
    }
    layout->addSpacing(2);
    // Any height beyond the rows' own goes below them, never between them.
    layout->addStretch(1);

    subscription = model.changes().subscribe([this] { render(); });
    render();
}

MenuView::~MenuView()
{
    // Without this the model would call render() on a destroyed view at its next change. It also
    // means the model has to outlive the view.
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
    // The stretch keeps the spinner at the right edge, so the icon and name stay where they are
    // when render() shows or hides it.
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
    // Row i stands for PasteModes::allCases[i], and renderModeRows relies on that. The array has
    // three slots, so a fourth mode needs a larger modeRows as well.
    for (std::size_t i = 0; i < PasteModes::allCases.size(); ++i) {
        const PasteMode mode = PasteModes::allCases[i];
        auto* row = new MenuRow;
        row->setCheckable(true);
        auto* dot = new SymbolLabel(8, leadWidth);
        auto* icon = new SymbolLabel(16, glyphWidth);
        // The mode's own glyph and colour are set once; later renderings touch only the dot, the
        // name and the checked state.
        icon->setSymbol(ModePresentation::iconName(mode), ModePresentation::color(mode));
        auto* name = new QLabel;
        name->setFont(SemanticColors::sized(name->font(), 13));
        columns(row->content(), dot, icon, name);
        // The mode is captured by value, as the loop variable is gone by the time of a click.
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

    previewMark = new SymbolLabel(12, glyphWidth);
    previewText = new QLabel;
    previewText->setFont(SemanticColors::sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), 11));
    // Copied text may contain markup; as plain text it appears literally instead of being
    // interpreted as rich text.
    previewText->setTextFormat(Qt::PlainText);
    // The preview and waiting rows share one place: renderRecentSection shows exactly one of them,
    // depending on whether there is a conversion. The non-text row is switched separately and can
    // appear under either.
    previewRow = iconRow(previewMark, previewText);
    layout->addWidget(previewRow);

    auto* clock = new SymbolLabel(12, glyphWidth);
    clock->setSymbol(QStringLiteral("clock"), SemanticColors::secondary(palette()));
    waitingText = secondaryText(11);
    waitingRow = iconRow(clock, waitingText);
    layout->addWidget(waitingRow);

    auto* info = new SymbolLabel(12, glyphWidth);
    info->setSymbol(QStringLiteral("info.circle"), SemanticColors::orange());
    nonTextText = secondaryText(10);
    nonTextRow = iconRow(info, nonTextText);
    layout->addWidget(nonTextRow);
    // One line each, whatever they say: the rows below never move when the text changes.
    for (QWidget* row : {previewRow, waitingRow, nonTextRow})
        row->setFixedHeight(std::max(previewText->fontMetrics().height(), waitingText->fontMetrics().height()) + 2);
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

    // The box sits at the row's end, like the language picker, so its label keeps the column; a
    // click anywhere on the row toggles it.
    loginRow = new MenuRow;
    auto* power = new SymbolLabel(16, glyphWidth);
    power->setSymbol(QStringLiteral("power"), SemanticColors::primary(palette()));
    launchAtLoginLabel = new QLabel;
    launchAtLoginLabel->setFont(SemanticColors::sized(launchAtLoginLabel->font(), 13));
    launchAtLogin = new QCheckBox;
    columns(loginRow->content(), nullptr, power, launchAtLoginLabel, 4, 4);
    loginRow->content()->addWidget(launchAtLogin);
    loginRow->setFocusProxy(launchAtLogin);
    connect(loginRow, &MenuRow::clicked, launchAtLogin, &QCheckBox::click);
    connect(launchAtLogin, &QCheckBox::toggled, this, [this](bool on) { model.setLaunchAtLogin(on); });
    layout->addWidget(loginRow);

    copyBackRow = new MenuRow;
    auto* up = new SymbolLabel(16, glyphWidth);
    up->setSymbol(QStringLiteral("arrow.up.to.line"), SemanticColors::primary(palette()));
    copyBackLabel = new QLabel;
    copyBackLabel->setFont(SemanticColors::sized(copyBackLabel->font(), 13));
    copyBack = new QCheckBox;
    columns(copyBackRow->content(), nullptr, up, copyBackLabel, 4, 4);
    copyBackRow->content()->addWidget(copyBack);
    copyBackRow->setFocusProxy(copyBack);
    connect(copyBackRow, &MenuRow::clicked, copyBack, &QCheckBox::click);
    connect(copyBack, &QCheckBox::toggled, this, [this](bool on) { model.setCopyBackMovesEntry(on); });
    layout->addWidget(copyBackRow);

    expiryRow = new QWidget;
    auto* hourglass = new SymbolLabel(16, glyphWidth);
    hourglass->setSymbol(QStringLiteral("hourglass"), SemanticColors::primary(palette()));
    expiryLabel = new QLabel;
    expiryLabel->setFont(SemanticColors::sized(expiryLabel->font(), 13));
    expiryPicker = new QComboBox;
    expiryPicker->setObjectName(QStringLiteral("expiry"));
    expiryPicker->setFont(SemanticColors::sized(expiryPicker->font(), 13));
    expiryPicker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    expiryPicker->setMinimumContentsLength(8);
    expiryLabel->setBuddy(expiryPicker);
    connect(expiryPicker, &QComboBox::activated, this,
        [this](int index) { model.setExpiryDays(expiryPicker->itemData(index).toInt()); });
    auto* expiryLayout = new QHBoxLayout(expiryRow);
    columns(expiryLayout, nullptr, hourglass, expiryLabel, 2, 2);
    expiryLayout->addWidget(expiryPicker);
    layout->addWidget(expiryRow);

    auto* languageRow = new QWidget;
    auto* globe = new SymbolLabel(16, glyphWidth);
    globe->setSymbol(QStringLiteral("globe"), SemanticColors::primary(palette()));
    languageLabel = new QLabel;
    languageLabel->setFont(SemanticColors::sized(languageLabel->font(), 13));
    languagePicker = new QComboBox;
    languagePicker->setObjectName(QStringLiteral("language"));
    languagePicker->setFont(SemanticColors::sized(languagePicker->font(), 13));
    // Sized by a length, not by measuring every language's own name: that would load the CJK font
    // (megabytes resident) for a menu that shows "English".
    languagePicker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    languagePicker->setMinimumContentsLength(8);
    for (const Language language : Language::allCases())
        languagePicker->addItem(QString(),
            QString::fromLatin1(language.rawValue().data(), static_cast<qsizetype>(language.rawValue().size())));
    languageLabel->setBuddy(languagePicker);
    connect(languagePicker, &QComboBox::activated, this, &MenuView::chooseLanguage);
    auto* languageLayout = new QHBoxLayout(languageRow);
    columns(languageLayout, nullptr, globe, languageLabel, 2, 2);
    languageLayout->addWidget(languagePicker);
    layout->addWidget(languageRow);

    // A note, not a control: the list lives in the settings file, and the tooltip says where.
    ignoredRow = new QWidget;
    ignoredRow->setObjectName(QStringLiteral("ignoredApplications"));
    auto* info = new SymbolLabel(16, glyphWidth);
    info->setSymbol(QStringLiteral("info.circle"), SemanticColors::secondary(palette()));
    ignoredLabel = new QLabel;
    ignoredLabel->setFont(SemanticColors::sized(ignoredLabel->font(), 13));
    ignoredUnavailable = secondaryText(11);
    auto* ignoredLayout = new QHBoxLayout(ignoredRow);
    columns(ignoredLayout, nullptr, info, ignoredLabel, 4, 4);
    ignoredLayout->addWidget(ignoredUnavailable);
    layout->addWidget(ignoredRow);
    return section;
}

MenuRow* MenuView::buildActionRow(std::string_view symbol, MenuModel::Command command)
{
    auto* row = new MenuRow;
    auto* icon = new SymbolLabel(16, glyphWidth);
    icon->setSymbol(
        QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size())), SemanticColors::primary(palette()));
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("label"));
    label->setFont(SemanticColors::sized(label->font(), 13));
    columns(row->content(), nullptr, icon, label);
    connect(row, &MenuRow::clicked, this, [this, command] { run(command); });
    return row;
}

void MenuView::run(MenuModel::Command command)
{
    // The hook is optional, and calling an empty std::function would throw. MenuWindow sets one
    // that hides the window, so the menu is gone before the command opens anything of its own.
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
    noTrayNote->setText(text(model.noTrayNote()));
    renderModeRows();
    renderRecentSection();
    renderPreferences();
    for (const ActionRow& row : actionRows) {
        row.label->setText(text(model.commandLabel(row.command)));
        row.button->setAccessibleName(row.label->text());
    }
    actionRows[0].button->setToolTip(text(model.historyAbout()));
    if (shortcutLabel) {
        shortcutLabel->setText(text(model.historyShortcut()));
        shortcutLabel->setToolTip(text(model.historyShortcutAdvice()));
        QPalette palette = shortcutLabel->palette();
        palette.setColor(QPalette::WindowText,
            model.historyShortcutUnavailable() ? SemanticColors::orange() : SemanticColors::secondary(palette));
        shortcutLabel->setPalette(palette);
        actionRows[0].button->setAccessibleDescription(model.historyShortcutAdvice().empty()
                ? shortcutLabel->text()
                : shortcutLabel->text() + QStringLiteral(": ") + shortcutLabel->toolTip());
    }
    if (historyTexts) {
        const QLabel* label = actionRows[0].label;
        const int room = width - 2 * inset - leadWidth - leadSpacing - glyphWidth - glyphSpacing;
        const int needed = label->fontMetrics().horizontalAdvance(label->text()) + historyTexts->spacing() +
            shortcutLabel->fontMetrics().horizontalAdvance(shortcutLabel->text());
        const bool beside = needed <= room;
        historyTexts->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        historyTexts->setSpacing(beside ? 6 : 1);
        // Beside the label the keys keep their one line; below it they may wrap.
        shortcutLabel->setWordWrap(!beside);
        shortcutLabel->setAlignment(beside ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop);
    }
    // Rows shown or hidden just now count before the size is taken.
    for (QLayout* inner : findChildren<QLayout*>())
        inner->activate();
    adjustSize();
}

void MenuView::setNoTrayNote(bool shown)
{
    // Changes only the visibility, then lets the height follow; the text is already in place from
    // the last render().
    noTrayNote->setVisible(shown);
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
            row.dot->setSymbol(
                QStringLiteral("circle"), SemanticColors::withOpacity(SemanticColors::secondary(palette()), 0.4));
        row.name->setText(text(MenuModel::modeName(mode)));
        row.button->setAccessibleName(row.name->text());
        row.button->setChecked(selected);
    }
}

void MenuView::renderRecentSection()
{
    recentCaption->setText(text(model.recentCaption()));
    // What the history does, where the user looks for their recent copies.
    recentCaption->setToolTip(text(model.historyAbout()));
    waitingRow->setToolTip(recentCaption->toolTip());
    const auto& preview = model.lastConversion();
    previewRow->setVisible(preview.has_value());
    waitingRow->setVisible(!preview.has_value());
    if (preview) {
        // One line, cut with "…" where it does not fit; the whole text shows as the tooltip.
        const int available = width - 2 * inset - leadWidth - leadSpacing - glyphWidth - glyphSpacing;
        QString oneLine = text(*preview);
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
        previewText->setText(previewText->fontMetrics().elidedText(oneLine, Qt::ElideRight, available));
        previewText->setToolTip(text(*preview));
        previewText->setAccessibleName(text(*preview));
        // The done-mark only once something was carried out; a copy only recognised shows sparkles.
        if (model.lastConversionDone())
            previewMark->setSymbol(QStringLiteral("checkmark.circle.fill"), SemanticColors::green());
        else
            previewMark->setSymbol(QStringLiteral("sparkles"), SemanticColors::secondary(palette()));
        previewMark->setAccessibleName(
            model.lastConversionDone() ? QStringLiteral("done") : QStringLiteral("recognised"));
    }
    nonTextRow->setVisible(model.lastCopyWasNonText());
    const int textWidth = width - 2 * inset - leadWidth - leadSpacing - glyphWidth - glyphSpacing;
    waitingText->setText(waitingText->fontMetrics().elidedText(text(model.waitingText()), Qt::ElideRight, textWidth));
    nonTextText->setText(nonTextText->fontMetrics().elidedText(text(model.nonTextText()), Qt::ElideRight, textWidth));
    nonTextText->setToolTip(text(model.nonTextText()));
}

void MenuView::renderPreferences()
{
    preferencesCaption->setText(text(model.preferencesCaption()));
    launchAtLoginLabel->setText(text(model.launchAtLoginLabel()));
    launchAtLogin->setAccessibleName(launchAtLoginLabel->text());
    {
        const QSignalBlocker blocker(launchAtLogin);
        launchAtLogin->setChecked(model.launchAtLogin());
    }
    // A copy run from a build folder cannot start at login: say so rather than tick a box that does nothing.
    loginRow->setEnabled(model.canLaunchAtLogin());
    launchAtLogin->setToolTip(text(model.launchAtLoginHint()));
    loginRow->setToolTip(launchAtLogin->toolTip());
    launchAtLogin->setAccessibleDescription(launchAtLogin->toolTip());
    ignoredLabel->setText(text(model.ignoredApplicationsLabel()));
    ignoredUnavailable->setText(text(model.ignoredApplicationsUnavailable()));
    ignoredUnavailable->setVisible(!ignoredUnavailable->text().isEmpty());
    ignoredRow->setToolTip(text(model.ignoredApplicationsNote()));
    ignoredRow->setAccessibleName(ignoredLabel->text());
    ignoredRow->setAccessibleDescription(ignoredRow->toolTip());
    copyBackLabel->setText(text(model.copyBackLabel()));
    copyBack->setAccessibleName(copyBackLabel->text());
    {
        const QSignalBlocker blocker(copyBack);
        copyBack->setChecked(model.copyBackMovesEntry());
    }
    copyBackRow->setToolTip(text(model.copyBackHint()));
    copyBack->setToolTip(copyBackRow->toolTip());
    copyBack->setAccessibleDescription(copyBackRow->toolTip());
    renderExpiry();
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

void MenuView::renderExpiry()
{
    expiryLabel->setText(text(model.expiryLabel()));
    expiryPicker->setAccessibleName(expiryLabel->text());
    expiryRow->setToolTip(text(model.expiryHint()));
    expiryPicker->setToolTip(expiryRow->toolTip());
    expiryPicker->setAccessibleDescription(expiryRow->toolTip());
    const QSignalBlocker blocker(expiryPicker);
    // Rebuilt only when the choices change (a stored value none of them is).
    const std::vector<int> choices = model.expiryChoices();
    if (expiryPicker->count() != static_cast<int>(choices.size()))
        expiryPicker->clear();
    const int stored = model.expiryDays();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const int index = static_cast<int>(i);
        const QString name = text(MenuModel::expiryChoiceName(choices[i]));
        if (index >= expiryPicker->count())
            expiryPicker->addItem(name, choices[i]);
        expiryPicker->setItemText(index, name);
        expiryPicker->setItemData(index, choices[i]);
        if (choices[i] == stored)
            expiryPicker->setCurrentIndex(index);
    }
}

void MenuView::chooseLanguage(int index)
{
    // Reads the raw value stored when the picker was filled, not the displayed name, which changes
    // with the language. A value that matches no language falls back to Language::automatic.
    const QString raw = languagePicker->itemData(index).toString();
    const Language language = Language::fromRawValue(raw.toStdString()).value_or(Language::automatic);
    // Already in the new language: the choice re-rendered the menu.
    if (model.chooseLanguage(language))
        Dialogs::openRestartAlert(window(), [this] { model.restart(); });
}

}  // namespace clipmara
