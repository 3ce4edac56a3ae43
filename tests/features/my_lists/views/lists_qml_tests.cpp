// Quick Test entry of the lists, notes and search screens: the real root view, services and
// screens against the local back-end, over an in-memory secure store.
#include "support/quick/app_quick_test_setup.h"

#include <QtQuickTest>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)
Q_IMPORT_QML_PLUGIN(KavroAppTestPlugin)
Q_IMPORT_QML_PLUGIN(KavroListsTestPlugin)

QUICK_TEST_MAIN_WITH_SETUP(lists, AppQuickTestSetup)
