/*
 * Backs the KavroTest singleton: a single static instance, built on the first create from the
 * locator's store cast to MemoryLocalStorage and kept in C++ ownership so the QML engine never
 * deletes it. Quick Tests use it to read stored values, set the clipboard and send key clicks.
 */
#include "qml_test_support.h"

#include "core/service_locator/locator.h"
#include "support/memory_local_storage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>
#include <QTest>
#include <QWindow>

TestSupport::TestSupport(MemoryLocalStorage *store) : m_store(store) {}

TestSupport *TestSupport::create(QQmlEngine *, QJSEngine *)
{
    static TestSupport support(dynamic_cast<MemoryLocalStorage *>(locator().get<LocalStorageService>()));
    QJSEngine::setObjectOwnership(&support, QJSEngine::CppOwnership);
    return &support;
}

QString TestSupport::storedValue(const QString &key) const
{
    return m_store->values.value(key);
}

void TestSupport::setClipboardText(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
}

void TestSupport::keyClick(QObject *window, int key) const
{
    QTest::keyClick(qobject_cast<QWindow *>(window), Qt::Key(key));
}
