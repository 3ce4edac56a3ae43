#pragma once

#include <QStringList>

// Qt's own French texts, for what the toolkit draws itself (the buttons and labels of its
// standard dialogs, the picture file dialog's among them): its catalogues "qtbase" and
// "qtdeclarative" from the translations installed with Qt (Debian: qt6-translations-l10n).
// Gives the catalogues installed; none when Qt's translations are missing (English texts then).
QStringList installToolkitTranslations();
