#include "ui/dialogs/QtTranslations.h"

#include "localization/LanguageCode.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>

namespace clipmara::QtTranslations {

namespace {

// Qt's catalogue for each interface language, indexed by LanguageCode; English is Qt's own.
constexpr std::array<const char*, LanguageCodes::allCases.size()> catalogues{
    "", "qtbase_zh_CN", "qtbase_ja", "qtbase_fr", "qtbase_de"};

}  // namespace

QString catalogueFor(const QString& storedLanguage)
{
    const auto language = LanguageCodes::fromCode(storedLanguage.toStdString());
    return language ? QString::fromLatin1(catalogues[static_cast<std::size_t>(*language)]) : QString();
}

void install(QCoreApplication& application, const QStringList& storedLanguages)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&application);
    bool loaded = false;
    if (storedLanguages.isEmpty()) {
        loaded = translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    } else {
        // Only the first code counts: "ja" gives qtbase_ja, while a code outside the table gives
        // an empty name, which skips load() and leaves loaded false.
        const QString catalogue = catalogueFor(storedLanguages.front());
        loaded = !catalogue.isEmpty() && translator->load(catalogue, folder);
    }
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace clipmara::QtTranslations
