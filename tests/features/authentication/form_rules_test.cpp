// The rules of each sign-in form, in their fixed order: the texts typed, the error lines shown
// and whether the form's request went out. The requests go to the local back-end.
#include "authentication_fixture.h"

#include "backend/state/sample_data.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "features/authentication/views/change_password_view_state.h"
#include "features/authentication/views/email_verification_view_state.h"
#include "features/authentication/views/login_view_state.h"
#include "features/authentication/views/registration_view_state.h"
#include "support/test_support.h"

#include <QMap>

#include <functional>
#include <memory>

namespace {

// A screen state ready for its form to be tried, the invokable that submits the form and
// whether the state still waits for its request.
struct Form
{
    // Owns the screen state. busy captures a raw pointer into it, which stays valid as long as the
    // Form lives.
    std::unique_ptr<QObject> state;
    // Name of the invokable, called through QMetaObject::invokeMethod.
    const char *submit;
    std::function<bool()> busy;
};

struct FormCase
{
    std::string name;
    std::function<Form()> form;
    QMap<QString, QString> typed;             // field -> text typed
    QMap<QString, QString> errors;            // field -> its error line; the others show none
    bool sends = false;                       // the form's request went out
    QMap<QString, QString> fieldsAfter = {};  // field -> its text after the press (trimming)
};

void PrintTo(const FormCase &c, std::ostream *os)
{
    *os << c.name;
}

FormField *fieldOf(QObject *state, const QString &name)
{
    // Reads the state property named after the field. A state without that property yields a null
    // pointer, which the test uses to skip fields a form lacks.
    return state->property(name.toLatin1().constData()).value<FormField *>();
}

void waitWhileBusy(const std::function<bool()> &busy)
{
    // An ASSERT inside a void helper returns only from the helper, so a timed-out wait still lets
    // the caller go on and report its own checks.
    ASSERT_TRUE(waitUntil([&] { return !busy(); }));
}

// A sign-in form's state, busy while its own request runs.
template<typename State>
Form signInForm(std::unique_ptr<State> state, const char *submit)
{
    // The pointer is taken before the move, since state is empty afterwards.
    State *raw = state.get();
    return {std::move(state), submit, [raw] { return raw->isSubmitting(); }};
}

template<typename State>
std::unique_ptr<State> started(QVariantMap arguments)
{
    auto state = std::make_unique<State>();
    // Arguments are set before componentComplete, so the state starts with them.
    state->setArguments(arguments);
    state->componentComplete();
    return state;
}

Form loginForm()
{
    return signInForm(std::make_unique<LoginViewState>(), "onPressAction");
}

Form registration()
{
    return signInForm(std::make_unique<RegistrationViewState>(), "onPressAction");
}

Form emailVerification()
{
    // The unconfirmed sample address is used, so a valid code is sent for real to the back-end.
    return signInForm(started<EmailVerificationViewState>(
                          {{"email", QString::fromLatin1(sample::unconfirmedEmail)}, {"canGoBack", true}}),
                      "confirmEmail");
}

// The reset on its page 0, 1 or 2 (the earlier pages passed with the demo account).
std::function<Form()> changePassword(int page)
{
    return [page] {
        auto state = started<ChangePasswordViewState>({{"email", demoEmail}, {"canGoBack", true}});
        // Each press moves the reset one page on. Step 0 sends the demo address, and step 1 types
        // the code that press made the back-end send.
        for (int step = 0; step < page; ++step) {
            if (step == 1)
                state->code()->setText(AuthenticationTest::codeFor(demoEmail));
            state->opPressedAction();
            // Each press is allowed to finish before the next, or the following press would meet a
            // busy state.
            waitWhileBusy([&] { return state->isBusy(); });
        }
        // Checks that the earlier pages passed before the form is handed to the test.
        EXPECT_EQ(state->currentPage(), page);
        ChangePasswordViewState *raw = state.get();
        // The submit name is spelled as the state declares it.
        return Form{std::move(state), "opPressedAction", [raw] { return raw->isBusy(); }};
    };
}

// The French error lines the forms show, compared as exact texts.
const QString required = QStringLiteral("* Champ obligatoire");
const QString invalidEmail = QStringLiteral("* Email non valide");
const QString tooShort = QStringLiteral("* Mot de passe doit être d'au moins 8 caractères");
const QString differ = QStringLiteral("* Les deux mots de passe doivent être identiques");
const QString codeLength = QStringLiteral("* Code de vérification doit avoir 4 caractères");
const QString numeric = QStringLiteral("* Valeur numérique seulement");

}  // namespace

class FormRulesTest : public AuthenticationTest, public testing::WithParamInterface<FormCase>
{};

TEST_P(FormRulesTest, ShowsTheFailingRulesAndSendsOnlyWhenAllPass)
{
    const FormCase &c = GetParam();
    const Form form = c.form();
    QObject *state = form.state.get();
    // Fields are filled by name through properties, so one loop serves all four forms.
    for (auto it = c.typed.cbegin(); it != c.typed.cend(); ++it)
        fieldOf(state, it.key())->setText(it.value());
    // Requests are cleared after the form is built, so the back-end calls made while reaching
    // reset pages 1 and 2 don't count as this form's sending.
    backend().clearRequests();

    QMetaObject::invokeMethod(state, form.submit);
    waitWhileBusy(form.busy);

    // The six possible fields. Those a form lacks come back null and are skipped.
    for (const char *name : {"email", "password", "firstName", "lastName", "code", "confirmPassword"}) {
        FormField *field = fieldOf(state, QString::fromLatin1(name));
        if (!field)
            continue;
        SCOPED_TRACE(name);
        // A field missing from errors expects an empty text, which means no error is shown.
        const QString expected = c.errors.value(QString::fromLatin1(name));
        EXPECT_EQ(field->hasError(), !expected.isEmpty());
        EXPECT_EQ(field->errorText(), expected);
        if (c.fieldsAfter.contains(QString::fromLatin1(name))) {
            EXPECT_EQ(field->text(), c.fieldsAfter.value(QString::fromLatin1(name)));
        }
    }
    // Whether any request reached the back-end after the press must match sends.
    EXPECT_EQ(!backend().requests().empty(), c.sends);
}

// Trimming applies to addresses, names and codes but never to passwords. A login password of one
// character passes, " 123456 " counts as eight characters, and a confirmation with a trailing
// blank differs from its password.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormRulesTest,
    testing::Values(
        FormCase{"LoginEmpty", loginForm, {}, {{"email", required}, {"password", required}}},
        FormCase{"LoginInvalidEmail", loginForm, {{"email", "demo@kavro"}, {"password", "x"}}, {{"email", invalidEmail}}},
        FormCase{"LoginTrimsTheAddressOnly",
                 loginForm,
                 {{"email", "  demo@kavro.test "}, {"password", " x "}},
                 {},
                 true,
                 {{"email", "demo@kavro.test"}, {"password", " x "}}},
        FormCase{"LoginOneCharacterPassword", loginForm, {{"email", "demo@kavro.test"}, {"password", "x"}}, {}, true},
        FormCase{"RegistrationEmpty",
                 registration,
                 {},
                 {{"firstName", required}, {"lastName", required}, {"email", required}, {"password", required}}},
        FormCase{"RegistrationBlankNames",
                 registration,
                 {{"firstName", "  "}, {"lastName", " "}, {"email", "new@kavro.test"}, {"password", "Secret-2024"}},
                 {{"firstName", required}, {"lastName", required}},
                 false,
                 {{"firstName", ""}, {"lastName", ""}}},
        FormCase{"RegistrationInvalidEmailAndNoPassword",
                 registration,
                 {{"firstName", "Yasmine"}, {"lastName", "Larbi"}, {"email", "new@kavro"}},
                 {{"email", invalidEmail}, {"password", required}}},
        FormCase{"RegistrationSevenCharacters",
                 registration,
                 {{"firstName", "Yasmine"}, {"lastName", "Larbi"}, {"email", "new@kavro.test"}, {"password", "1234567"}},
                 {{"password", tooShort}}},
        FormCase{
            "RegistrationEightWithBlanks",
            registration,
            {{"firstName", " Yasmine "}, {"lastName", "Larbi"}, {"email", "new@kavro.test"}, {"password", " 123456 "}},
            {},
            true,
            {{"firstName", "Yasmine"}, {"password", " 123456 "}}},
        FormCase{"VerificationEmpty", emailVerification, {}, {{"code", required}}},
        FormCase{"VerificationLetters", emailVerification, {{"code", "abcd"}}, {{"code", numeric}}},
        FormCase{"VerificationBlankAndThreeDigits",
                 emailVerification,
                 {{"code", " 123"}},
                 {{"code", codeLength}},
                 false,
                 {{"code", "123"}}},
        FormCase{"VerificationFourDigits", emailVerification, {{"code", "0427"}}, {}, true},
        FormCase{"ResetEmailEmpty", changePassword(0), {{"email", ""}}, {{"email", required}}},
        FormCase{"ResetEmailInvalid", changePassword(0), {{"email", "demo.kavro.test"}}, {{"email", invalidEmail}}},
        FormCase{"ResetEmailTrimmed",
                 changePassword(0),
                 {{"email", " demo@kavro.test  "}},
                 {},
                 true,
                 {{"email", "demo@kavro.test"}}},
        FormCase{"ResetCodeLetters", changePassword(1), {{"code", "12a4"}}, {{"code", numeric}}},
        FormCase{"ResetCodeShort", changePassword(1), {{"code", "12"}}, {{"code", codeLength}}},
        FormCase{"ResetPasswordsEmpty", changePassword(2), {}, {{"password", required}, {"confirmPassword", required}}},
        FormCase{"ResetSevenAndNoConfirmation",
                 changePassword(2),
                 {{"password", "1234567"}},
                 {{"password", tooShort}, {"confirmPassword", required}}},
        FormCase{"ResetConfirmationTrailingBlank",
                 changePassword(2),
                 {{"password", "Secret-2024"}, {"confirmPassword", "Secret-2024 "}},
                 {{"confirmPassword", differ}}},
        FormCase{"ResetPasswordsEqual",
                 changePassword(2),
                 {{"password", "Secret-2024"}, {"confirmPassword", "Secret-2024"}},
                 {},
                 true}),
    [](const testing::TestParamInfo<FormCase> &info) { return info.param.name; });
