// Quick Test entry of the home screen, the profile menu and the feature header: the real
// screens over the local back-end, signed in as the demo account.
#include "home_qml_setup.h"

#include <QtQuickTest>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(KavroHomeTestPlugin)

QUICK_TEST_MAIN_WITH_SETUP(home, Setup)
