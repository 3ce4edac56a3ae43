#pragma once

class QQmlEngine;

namespace testsupport {

// Makes every QML warning fail the Quick Test that runs when it is printed: a binding loop, an
// error in an expression or a binding, a component that is not ready, a picture that cannot be
// loaded, a console warning of the QML code. Call it from the set-up's qmlEngineAvailable() (each
// test file has an engine of its own). A test that expects a warning names it with
// ignoreWarning() / QTest::ignoreMessage().
void failOnQmlWarnings(QQmlEngine *engine);

}  // namespace testsupport
