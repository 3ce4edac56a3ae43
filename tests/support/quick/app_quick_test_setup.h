#pragma once

#include <QObject>

#include <memory>

class LocalBackend;
class QQmlEngine;
class QuestionBank;

namespace testsupport {
class ScopedPrivateTempDir;
}

// The set-up of a Quick Test main over the real root view (QUICK_TEST_MAIN_WITH_SETUP): the
// local back-end on a free port, the application's services and shared controllers with an
// in-memory secure store, a private folder of their own, and the settings pointing at the
// back-end. The back-end serves the sample data with the sample question bank, or with the bank
// given (a benchmark's larger one).
class AppQuickTestSetup : public QObject
{
    Q_OBJECT

public:
    explicit AppQuickTestSetup(std::shared_ptr<const QuestionBank> questionBank = {});
    ~AppQuickTestSetup() override;

    // The running test's back-end.
    static LocalBackend &backend();

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

private:
    std::shared_ptr<const QuestionBank> m_questionBank;
    std::unique_ptr<testsupport::ScopedPrivateTempDir> m_privateDir;
    std::unique_ptr<LocalBackend> m_backend;
};
