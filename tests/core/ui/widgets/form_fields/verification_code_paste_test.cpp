// The paste check of the code cells: which clipboard texts are offered, and what the dialog's
// answer does.
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/form_fields/verification_code_paste.h"
#include "core/ui/widgets/toast_service.h"
#include "support/manual_clock.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The fixture registers a lazily built NavigationService and records the id and "code" property of
// every overlay it opens. A test can then tell whether the paste dialog was offered, with which
// code, and close it.
class VerificationCodePasteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        locator().registerLazySingleton<NavigationService>([] { return new NavigationService(nullptr); });
        QObject::connect(navigation(), &NavigationService::overlayOpened,
                         [this](int id, const QUrl &, const QVariantMap &properties, bool) {
                             dialog = id;
                             offeredCode = properties.value(QStringLiteral("code")).toString();
                         });
        // ToastService::instance() is shared by all tests, so a toast from an earlier test is
        // hidden before checking visibility.
        ToastService::instance()->hide();
    }
    void TearDown() override { locator().reset(); }

    static NavigationService *navigation() { return locator().get<NavigationService>(); }

    // Long press with this text on the clipboard.
    void pasteWith(const QString &text)
    {
        // This writes the system clipboard through QGuiApplication, so a QGuiApplication must
        // exist while the tests run.
        QGuiApplication::clipboard()->setText(text);
        paste.requestPaste();
    }

    testsupport::ManualClock clock;  // the toasts stay
    VerificationCodePaste paste;
    // The tests treat 0 as no dialog opened.
    int dialog = 0;
    QString offeredCode;
};

TEST_F(VerificationCodePasteTest, OnlyFourCharactersReadingAsANumberAreOffered)
{
    const struct
    {
        const char *clipboard;
        const char *offered;  // nullptr: no dialog
        bool toast;
    } cases[] = {
        {"0427", "0427", false}, {" 427", "427", false},  {"12345", nullptr, true},
        {"123", nullptr, true},  {"12a4", nullptr, true}, {"", nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clipboard);
        // The toast and the recorded dialog id carry over between iterations, so both are reset
        // for each case.
        ToastService::instance()->hide();
        dialog = 0;
        pasteWith(QString::fromUtf8(c.clipboard));
        EXPECT_EQ(dialog != 0, c.offered != nullptr);
        if (c.offered) {
            EXPECT_EQ(offeredCode, QString::fromUtf8(c.offered));
        }
        EXPECT_EQ(ToastService::instance()->isVisible(), c.toast);
        if (c.toast) {
            EXPECT_EQ(ToastService::instance()->message(), QStringLiteral("Le texte copié n'est pas valide"));
        }
        // Each offered dialog is closed and the events drained, so the paste waiting on it
        // finishes before the next case.
        if (dialog) {
            navigation()->closeOverlay(dialog);
            testsupport::drainEvents();  // the paste that waited for the dialog ends
        }
    }
}

// Closing the dialog without an answer emits nothing. Closing it with true emits pasted once, with
// the code.
TEST_F(VerificationCodePasteTest, TheCodeGoesInOnlyWhenTheUserAgrees)
{
    QSignalSpy pasted(&paste, &VerificationCodePaste::pasted);
    pasteWith(QStringLiteral("0427"));
    navigation()->closeOverlay(dialog);  // "Annuler"
    testsupport::drainEvents();
    EXPECT_EQ(pasted.count(), 0);

    pasteWith(QStringLiteral("0427"));
    navigation()->closeOverlay(dialog, true);  // "Coller"
    // pasted arrives through the event loop after the answer, so the test polls for it, then
    // drains the loop to check that no second emission follows.
    ASSERT_TRUE(testsupport::waitFor([&] { return pasted.count() > 0; }));
    testsupport::drainEvents();
    ASSERT_EQ(pasted.count(), 1);
    EXPECT_EQ(pasted.at(0).at(0).toString(), QStringLiteral("0427"));
}

}  // namespace
