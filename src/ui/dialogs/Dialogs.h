#pragma once

#include <QMessageBox>

#include <functional>
#include <memory>

namespace clipmara::Dialogs {

// The help and about boxes, built from the texts of the language current now. Help names the
// history's shortcut, and where Clipmara cannot see other programs' keys and clicks
// (`othersInputUnseen`: Wayland) says what closes the panel there; the feedback address in both is
// a link; About shows Clipmara's own icon.
std::unique_ptr<QMessageBox> helpDialog(
    const QString& historyShortcut, bool othersInputUnseen = false, QWidget* parent = nullptr);
std::unique_ptr<QMessageBox> aboutDialog(QWidget* parent = nullptr);
// Builds the box and runs it application-modally; returns when its button is pressed.
void showHelpDialog(const QString& historyShortcut, bool othersInputUnseen = false);
void showAboutDialog();

// The language-restart alert over `parent`: "Restart Now" calls `restart`, "Later" only closes it.
// It deletes itself when closed.
QMessageBox* openRestartAlert(QWidget* parent, std::function<void()> restart);

}  // namespace clipmara::Dialogs
