#include "ui/dialogs/Dialogs.h"

#include "localization/L10n.h"
#include "ui/common/SymbolIcons.h"
#include "ui/common/SemanticColors.h"

#include <QApplication>
#include <QPushButton>

namespace clipmara::Dialogs {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

std::unique_ptr<QMessageBox> informational(QWidget* parent, const QString& title, const QString& body,
    const QString& button, const QString& symbol, const QString& iconDescription)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QStringLiteral("Clipmara"));
    box->setText(title);
    box->setInformativeText(body);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(QMessageBox::Information);
    box->addButton(button, QMessageBox::AcceptRole);
    const QColor tint = SemanticColors::accent(box->palette());
    box->setIconPixmap(SymbolIcons::icon(symbol, tint).pixmap(48, 48));
    box->setAccessibleName(title);
    box->setAccessibleDescription(iconDescription);
    return box;
}

}  // namespace

std::unique_ptr<QMessageBox> helpDialog(QWidget* parent)
{
    return informational(parent, text(L10n::helpTitle()), text(L10n::helpText()), text(L10n::helpButton()),
        QStringLiteral("questionmark.circle"), QStringLiteral("Help"));
}

std::unique_ptr<QMessageBox> aboutDialog(QWidget* parent)
{
    const QString body = text(L10n::Menu::text(L10n::MenuText::version)) + QStringLiteral("\n\n") + text(L10n::aboutText());
    return informational(parent, QStringLiteral("Clipmara"), body, text(L10n::aboutOK()), QStringLiteral("clipboard"),
        QStringLiteral("Clipmara"));
}

void showHelpDialog()
{
    helpDialog()->exec();
}

void showAboutDialog()
{
    aboutDialog()->exec();
}

QMessageBox* openRestartAlert(QWidget* parent, std::function<void()> restart)
{
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("Clipmara"));
    box->setText(text(L10n::languageRestartTitle()));
    box->setInformativeText(text(L10n::languageRestartMsg()));
    box->setTextFormat(Qt::PlainText);
    box->setIcon(QMessageBox::Information);
    box->setAccessibleName(text(L10n::languageRestartTitle()));
    QPushButton* now = box->addButton(text(L10n::languageRestartNow()), QMessageBox::DestructiveRole);
    QPushButton* later = box->addButton(text(L10n::languageRestartLater()), QMessageBox::RejectRole);
    box->setDefaultButton(later);
    box->setEscapeButton(later);
    QObject::connect(now, &QPushButton::clicked, box, [restart = std::move(restart)] {
        if (restart)
            restart();
    });
    box->open();
    return box;
}

}  // namespace clipmara::Dialogs
