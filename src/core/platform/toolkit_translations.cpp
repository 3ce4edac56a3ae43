/*
 * Loads Qt's French catalogues from Qt's own translations folder and installs each one that loads.
 */
#include "core/platform/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

namespace {
Q_LOGGING_CATEGORY(lcTranslations, "kavro.translations")
}

QStringList installToolkitTranslations()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QStringList installed;
    for (const QString &catalogue : {QStringLiteral("qtbase"), QStringLiteral("qtdeclarative")}) {
        // Parented to the application, so an installed translator lives as long as the application
        // does. One that fails to load or install is deleted at once.
        auto *translator = new QTranslator(QCoreApplication::instance());
        // The file name is built from the catalogue, the "_" prefix and the French locale, for
        // example qtbase_fr.
        if (translator->load(QLocale(QLocale::French), catalogue, QStringLiteral("_"), folder)
            && QCoreApplication::installTranslator(translator)) {
            installed.append(catalogue);
        } else {
            qCInfo(lcTranslations) << "no French" << catalogue << "catalogue in" << folder;
            delete translator;
        }
    }
    return installed;
}
