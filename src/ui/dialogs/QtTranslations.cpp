/*
 * Picks and installs Qt's own translation for the running application. The first stored language
 * is looked up in a fixed table; with nothing stored, the system locale decides. When no catalogue
 * is found or loaded, nothing is installed and Qt keeps its built-in English texts.
 */
#include "ui/dialogs/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>

namespace clipmara::QtTranslations {

namespace {

struct Row {
    const char* code;
    const char* catalogue;
};

// The platform language codes the language manager writes → Qt's catalogue.
constexpr std::array<Row, 4> catalogues{{
    {"zh-Hans", "qtbase_zh_CN"},
    {"ja", "qtbase_ja"},
    {"fr", "qtbase_fr"},
    {"de", "qtbase_de"},
}};

}  // namespace

QString catalogueFor(const QString& storedLanguage)
{
    for (const Row& row : catalogues)
        if (storedLanguage == QLatin1String(row.code))
            return QString::fromLatin1(row.catalogue);
    return {};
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
