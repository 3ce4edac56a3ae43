// Quick Test entry of the profile screens: the real root view, services and screens against
// the local back-end, over an in-memory secure store and a private folder of their own.
#include "support/quick/app_quick_test_setup.h"

#include <QtQuickTest>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)
Q_IMPORT_QML_PLUGIN(KavroAppTestPlugin)

QUICK_TEST_MAIN_WITH_SETUP(my_profile, AppQuickTestSetup)
