/*
 * Takes a code from the clipboard and checks it. It then asks in a dialog whether to paste the
 * code, and hands it to the host through `pasted` when the user agrees. Nothing runs when the
 * clipboard holds no text, and a text that breaks the rule only raises a toast.
 */
#include "core/ui/widgets/form_fields/verification_code_paste.h"

#include "core/controllers/owner_action.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/form_fields/form_rules.h"
#include "core/ui/widgets/toast_service.h"

#include <QClipboard>
#include <QGuiApplication>

void VerificationCodePaste::requestPaste()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    if (!FormRules::isVerificationCodeTextFieldValid(text)) {
        // An empty clipboard has already returned without a word; any other text that is not 4
        // numeric characters ends here, before any dialog opens.
        showToast(QStringLiteral("Le texte copié n'est pas valide"));
        return;
    }
    runAction(this, askToPaste(text.trimmed().left(FormRules::verificationCodeLength))).start();
}

QCoro::Task<void> VerificationCodePaste::askToPaste(QString code)
{
    NavigationService *navigation = locator().get<NavigationService>();
    // The code goes to the dialog under the name "code"; the returned number names the overlay
    // whose result is awaited below.
    const int dialog = navigation->openOverlay(dialogUrl, {{QStringLiteral("code"), code}});
    const QVariant result = co_await alive(this, navigation->overlayResult(dialog));
    // "Coller" closes the dialog with true; "Annuler", Escape or a tap outside without a value.
    if (result.toBool())
        emit pasted(code);
}
