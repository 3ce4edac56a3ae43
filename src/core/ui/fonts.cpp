/*
 * Registers the bundled font faces from the resources and sets the application-wide default font;
 * the result reports whether every face loaded.
 */
#include "core/ui/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

bool loadApplicationFonts()
{
    bool allLoaded = true;
    for (const int weight : {400, 500, 600, 700}) {
        const QString file = QStringLiteral(":/Kavro/Core/ui/assets/fonts/heebo-latin-%1-normal.woff").arg(weight);
        if (QFontDatabase::addApplicationFont(file) < 0) {
            qWarning("Font face %s could not be loaded", qPrintable(file));
            allLoaded = false;
        }
    }
    // Set even when a face failed, so the default font changes either way and only the returned
    // flag tells of the failure.
    QFont font(QStringLiteral("Heebo"));
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
    return allLoaded;
}
