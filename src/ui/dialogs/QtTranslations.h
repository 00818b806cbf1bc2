#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace clipmara::QtTranslations {

// The name of Qt's own translation catalogue for the stored platform language ("zh-Hans", "ja" …);
// empty for English and for codes Clipmara does not offer.
QString catalogueFor(const QString& storedLanguage);

// Loads Qt's own texts (standard buttons, context menus) in the stored platform language, or in
// the system's language when none is stored (auto). They are chosen at start because they cannot
// change in a running instance.
void install(QCoreApplication& application, const QStringList& storedLanguages);

}  // namespace clipmara::QtTranslations
