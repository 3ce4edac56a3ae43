#pragma once

#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/signed_in_services.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class FakeImageFileDialog;
class FakePhotoPicker;
class MyProfileController;
class MyProfileService;
struct Failure;

// The profile's service and shared controller over the local back-end, signed in as the demo
// user, with a photo picker and file dialog that answer what the test sets.
class ProfileTest : public BackendTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    MyProfileService &service();
    MyProfileController &controller();
    MemoryLocalStorage &storage() { return m_services->storage(); }
    NavigationService &navigation() { return m_services->navigation(); }
    const testsupport::ScopedPrivateTempDir &folder() const { return m_services->folder(); }
    FakePhotoPicker &photoPicker() { return *m_photoPicker; }
    FakeImageFileDialog &fileDialog() { return *m_fileDialog; }
    void signIn(const QString &email);

    static QString demoEmail() { return QString::fromLatin1(sample::demoEmail); }

private:
    std::optional<testsupport::SignedInServices> m_services;
    FakePhotoPicker *m_photoPicker = nullptr;
    FakeImageFileDialog *m_fileDialog = nullptr;
};

// The Failure a call ends with (a test failure when it succeeds).
Failure failureOf(QCoro::Task<bool> task);
