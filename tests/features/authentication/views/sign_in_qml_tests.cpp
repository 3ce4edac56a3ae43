// Quick Test entry of the sign-in screens: the real root view and services against the local
// back-end, over an in-memory secure store and a private folder of their own.
#include "support/quick/app_quick_test_setup.h"

#include <QtQuickTest>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)
Q_IMPORT_QML_PLUGIN(KavroTestPlugin)
Q_IMPORT_QML_PLUGIN(KavroAppTestPlugin)
Q_IMPORT_QML_PLUGIN(KavroSignInTestPlugin)

QUICK_TEST_MAIN_WITH_SETUP(sign_in, AppQuickTestSetup)
