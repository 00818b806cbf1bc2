#include "ui/dialogs/Dialogs.h"

#include "localization/L10n.h"
#include "ui/common/SymbolIcons.h"
#include "ui/common/SemanticColors.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace clipmara::Dialogs {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// The body as rich text: the plain text escaped line by line, the feedback address a link.
QString withLink(const QString& body)
{
    const QString address =
        QString::fromLatin1(L10n::feedbackAddress.data(), static_cast<qsizetype>(L10n::feedbackAddress.size()));
    QString html = body.toHtmlEscaped();
    html.replace(address.toHtmlEscaped(), QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

std::unique_ptr<QMessageBox> informational(QWidget* parent, const QString& title, const QString& body,
    const QString& button, const QIcon& icon, const QString& iconDescription)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QStringLiteral("Clipmara"));
    box->setText(title);
    box->setTextFormat(Qt::PlainText);
    // The informative label exists only once a text has been set, so the search for it by name
    // below has to follow this call.
    box->setInformativeText(withLink(body));
    // Only the body is rich text, and its one link opens in the desktop's browser.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::RichText);
        label->setOpenExternalLinks(true);
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    }
    box->setIcon(QMessageBox::Information);
    box->addButton(button, QMessageBox::AcceptRole);
    // Replaces the standard picture chosen by setIcon(), so it has to stay after that call.
    box->setIconPixmap(icon.pixmap(48, 48));
    box->setAccessibleName(title);
    box->setAccessibleDescription(iconDescription);
    return box;
}

}  // namespace

std::unique_ptr<QMessageBox> helpDialog(const QString& historyShortcut, bool othersInputUnseen, QWidget* parent)
{
    const QColor tint = SemanticColors::accent(QApplication::palette());
    QString body = text(L10n::helpText(historyShortcut.toStdString()));
    if (othersInputUnseen)
        body += QStringLiteral("\n\n") + text(L10n::panelClosingOnWayland());
    return informational(parent, text(L10n::helpTitle()), body, text(L10n::helpButton()),
        SymbolIcons::icon(QStringLiteral("questionmark.circle"), tint), QStringLiteral("Help"));
}

std::unique_ptr<QMessageBox> aboutDialog(QWidget* parent)
{
    const QString body =
        text(L10n::Menu::text(L10n::MenuText::version)) + QStringLiteral("\n\n") + text(L10n::aboutText());
    return informational(parent, QStringLiteral("Clipmara"), body, text(L10n::aboutOK()),
        QIcon(QStringLiteral(":/app/clipmara.svg")), QStringLiteral("Clipmara"));
}

void showHelpDialog(const QString& historyShortcut, bool othersInputUnseen)
{
    helpDialog(historyShortcut, othersInputUnseen)->exec();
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
    // Return and Escape both land on the later button, so neither key starts a restart by itself.
    box->setDefaultButton(later);
    box->setEscapeButton(later);
    // The box is the connection's context, so the callback goes away with it. With an empty
    // callback the button just closes the box.
    QObject::connect(now, &QPushButton::clicked, box, [restart = std::move(restart)] {
        if (restart)
            restart();
    });
    box->open();
    return box;
}

}  // namespace clipmara::Dialogs
