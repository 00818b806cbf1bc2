#pragma once

#include "app/MenuModel.h"

#include <QWidget>

#include <array>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;

namespace clipmara {

class MenuRow;
class Spinner;
class SymbolLabel;

// The content of the tray's menu window: the status header, the mode rows, the most recent
// conversion, the preferences (launch at login, reused entries, expiry, language) and the action rows. It keeps nothing of its own: every
// rendering reads the menu model, and it renders again whenever the model announces a change.
class MenuView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 280;

    explicit MenuView(MenuModel& model, QWidget* parent = nullptr);
    ~MenuView() override;

    // Called before an action row runs its command, so the window can close first.
    void setBeforeCommand(std::function<void()> hook) { beforeCommand = std::move(hook); }

    void render();
    // Shows a line atop the menu saying it is there for lack of a tray, and how to bring it back.
    void setNoTrayNote(bool shown);

private:
    QWidget* buildStatusHeader();
    QWidget* buildModeSection();
    QWidget* buildRecentSection();
    QWidget* buildPreferencesSection();
    MenuRow* buildActionRow(std::string_view symbol, MenuModel::Command command);
    void renderModeRows();
    void renderRecentSection();
    void renderPreferences();
    void chooseLanguage(int index);
    void renderExpiry();
    void run(MenuModel::Command command);

    MenuModel& model;
    std::function<void()> beforeCommand;

    QLabel* noTrayNote = nullptr;
    SymbolLabel* headerIcon = nullptr;
    Spinner* spinner = nullptr;
    QLabel* modeCaption = nullptr;
    struct ModeRow {
        MenuRow* button;
        SymbolLabel* dot;
        QLabel* name;
    };
    std::array<ModeRow, 3> modeRows{};
    QLabel* recentCaption = nullptr;
    QWidget* previewRow = nullptr;
    SymbolLabel* previewMark = nullptr;
    QLabel* previewText = nullptr;
    QWidget* waitingRow = nullptr;
    QLabel* waitingText = nullptr;
    QWidget* nonTextRow = nullptr;
    QLabel* nonTextText = nullptr;
    QLabel* preferencesCaption = nullptr;
    MenuRow* loginRow = nullptr;
    QLabel* launchAtLoginLabel = nullptr;
    QCheckBox* launchAtLogin = nullptr;
    MenuRow* copyBackRow = nullptr;
    QLabel* copyBackLabel = nullptr;
    QCheckBox* copyBack = nullptr;
    QWidget* expiryRow = nullptr;
    QLabel* expiryLabel = nullptr;
    QComboBox* expiryPicker = nullptr;
    QLabel* languageLabel = nullptr;
    QWidget* ignoredRow = nullptr;
    QLabel* ignoredLabel = nullptr;
    QLabel* ignoredUnavailable = nullptr;
    QComboBox* languagePicker = nullptr;
    struct ActionRow {
        MenuRow* button;
        QLabel* label;
        MenuModel::Command command;
    };
    std::array<ActionRow, 4> actionRows{};
    QLabel* shortcutLabel = nullptr;
    QBoxLayout* historyTexts = nullptr;

    std::size_t subscription = 0;
};

}  // namespace clipmara
