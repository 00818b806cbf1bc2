#pragma once

#include "app/ClipboardWriter.h"
#include "app/AppFakes.h"
#include "app/ClipmaraViewModel.h"
#include "detection/DetectorRegistry.h"
#include "history/HistoryStore.h"
#include "history/TemporaryDirectory.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MemoryClipboard.h"
#include "fakes/MemoryNotifier.h"
#include "fakes/MemoryPreferences.h"

#include "ScopedLanguage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include "detectors/StartupDetectors.h"

#include <memory>
#include <sstream>

namespace clipmara::testing {

// A view model on in-memory services, as the menu sees it, with the interface in one language.
struct MenuFixture {
    explicit MenuFixture(const std::optional<std::string>& language = "english") : language(language) { }

    ScopedLanguage language;
    TemporaryDirectory directory;
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    ClipboardWriter writer{clipboard};
    FixedPointer pointer;
    MemoryPreferences preferences;
    ScriptedLoginItem loginItem;
    std::ostringstream output;
    MemoryNotifier notifier;
    DetectorRegistry registry{makeStartupDetectors()};
    RecordingPanel panel;
    HistoryStore history{HistoryLocation{directory.path / "Clipmara" / "history.json", false}};
    ClipmaraViewModel viewModel{
        ClipmaraViewModel::Services{clipboard, writer, scheduler, pointer, preferences, loginItem, output, notifier},
        registry, panel, history};

    // Runs the scheduler after the copy so the view model has handled the text on return. A test
    // that needs a copy still unnoticed calls clipboard.copy directly.
    void copy(std::string text)
    {
        clipboard.copy(std::move(text));
        scheduler.runPending();
    }
};

// The button among the widget's children whose accessible name is the text.
template <typename Button = QAbstractButton> Button* buttonNamed(const QWidget& parent, const QString& name)
{
    for (Button* button : parent.findChildren<Button*>())
        if (button->accessibleName() == name)
            return button;
    return nullptr;
}

// The texts of every label the widget shows.
inline QStringList shownTexts(const QWidget& parent)
{
    QStringList texts;
    // isVisibleTo ignores whether the parent itself is shown, so this works on a view that was
    // never opened.
    for (const QLabel* label : parent.findChildren<QLabel*>())
        if (label->isVisibleTo(&parent) && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

}  // namespace clipmara::testing
