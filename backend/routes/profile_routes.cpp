// The profile: its values and choices, the session settings, the password change by an
// e-mailed code, the account deletion and the picture upload. Every call is signed in; the
// calls that name an address in their path answer only for the signed-in user's own.
#include "backend/backend_context.h"
#include "backend/data/jpeg_pictures.h"
#include "backend/http/multipart.h"
#include "backend/routes/session_routes.h"
#include "backend/state/issued_codes.h"
#include "backend/state/profile_state.h"

#include <QImage>
#include <QJsonArray>

#include <algorithm>

namespace {

// 10 × 1024 × 1024 = 10,485,760 bytes; a larger file part gets a 413 before any decoding.
constexpr qsizetype maxPictureBytes = 10 * 1024 * 1024;
// Inclusive upper bound for warningTimeAt, with 0 as the lower bound.
constexpr int maxWarningTime = 600;
// Side in pixels of the square logo made from an uploaded picture.
constexpr int logoSize = 96;

// The path's address must be the caller's own: nobody acts on another account's password.
bool isOwnAddress(const CallerState &caller, const BackendCall &call)
{
    // Compared ignoring case, so a path that writes the address with capitals still matches the
    // stored one.
    return caller.account().email.compare(call.param("email"), Qt::CaseInsensitive) == 0;
}

QJsonValue idOrNull(const std::optional<qint64> &id)
{
    // An absent id goes out as JSON null rather than as a missing key.
    return id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null);
}

// Only the countries array is built with withCode true, so only countries carry a code.
QJsonArray choicesJson(const QList<ProfileChoice> &choices, bool withCode)
{
    QJsonArray array;
    for (const ProfileChoice &choice : choices) {
        QJsonObject object{{QStringLiteral("id"), choice.id}, {QStringLiteral("name"), choice.name}};
        if (withCode)
            object.insert(QStringLiteral("code"), choice.code);
        array.append(object);
    }
    return array;
}

bool hasChoice(const QList<ProfileChoice> &choices, qint64 id)
{
    return std::any_of(choices.begin(), choices.end(), [id](const ProfileChoice &c) { return c.id == id; });
}

BackendReply profile(BackendContext &context, const BackendCall &call)
{
    const auto caller = context.caller(call);
    const BackendAccount &account = caller.account();
    ProfileStore &store = caller->module<ProfileStore>();
    // StoredProfile is taken by value here; modifyProfile assigns through profileOf to change the
    // stored one.
    const StoredProfile stored = store.profileOf(account);
    return BackendReply::json({
        {QStringLiteral("firstName"), account.firstName},
        {QStringLiteral("lastName"), account.lastName},
        {QStringLiteral("phoneNumber"), jsonTextOrNull(stored.phoneNumber)},
        {QStringLiteral("countryId"), idOrNull(stored.countryId)},
        {QStringLiteral("wilayaId"), idOrNull(stored.wilayaId)},
        {QStringLiteral("facultyId"), idOrNull(stored.facultyId)},
        {QStringLiteral("level"), stored.level},
        {QStringLiteral("faculties"), choicesJson(store.faculties, false)},
        {QStringLiteral("wilayas"), choicesJson(store.wilayas, false)},
        {QStringLiteral("countries"), choicesJson(store.countries, true)},
        {QStringLiteral("levels"), QJsonArray::fromStringList(store.levels)},
    });
}

// An integer id, or null; nullopt (outer) when the value is neither.
std::optional<std::optional<qint64>> optionalId(const QJsonObject &body, const QString &key)
{
    // A missing key and a null both mean "no id", the inner empty. A string, or a number with a
    // fraction such as 2.5, is the outer nullopt, which callers treat as invalid; 3.0 passes as 3.
    const QJsonValue value = body.value(key);
    if (value.isNull() || value.isUndefined())
        return std::optional<qint64>();
    if (!value.isDouble() || value.toDouble() != double(value.toInteger()))
        return std::nullopt;
    return std::optional<qint64>(value.toInteger());
}

bool isDigits(const QString &text)
{
    // Only ASCII 0–9, and empty text fails. Callers trim only the ends, so a plus sign or inner
    // spaces are refused.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

BackendReply modifyProfile(BackendContext &context, const BackendCall &call)
{
    const auto body = call.jsonObject();
    if (!body)
        return invalidRequest();
    const QString firstName = body->value(QStringLiteral("firstName")).toString().trimmed();
    const QString lastName = body->value(QStringLiteral("lastName")).toString().trimmed();
    const QString phone = body->value(QStringLiteral("phoneNumber")).toString().trimmed();
    const QString level = body->value(QStringLiteral("level")).toString();
    const auto countryId = optionalId(*body, QStringLiteral("countryId"));
    const auto wilayaId = optionalId(*body, QStringLiteral("wilayaId"));
    const auto facultyId = optionalId(*body, QStringLiteral("facultyId"));
    // The country must be present, since !*countryId refuses a null. Wilaya and faculty may be
    // null at this point; whether they must be set is decided by the country below.
    if (firstName.isEmpty() || lastName.isEmpty() || !isDigits(phone) || !countryId || !*countryId || !wilayaId
        || !facultyId)
        return invalidRequest();

    const auto caller = context.caller(call);
    ProfileStore &store = caller->module<ProfileStore>();
    // Both dereferences hold: the outer optional and the inner id were checked just above.
    const bool algeria = **countryId == ProfileStore::algeriaId;
    // The level must be listed in store.levels and must not be "ND", even when "ND" is listed.
    if (!hasChoice(store.countries, **countryId) || !store.levels.contains(level) || level == QLatin1StringView("ND"))
        return invalidRequest();
    // Only Algeria has wilayas and faculties, and there both are required.
    if (algeria != wilayaId->has_value() || algeria != facultyId->has_value())
        return invalidRequest();
    if (algeria && (!hasChoice(store.wilayas, **wilayaId) || !hasChoice(store.faculties, **facultyId)))
        return invalidRequest();

    BackendAccount &account = caller.account();
    account.firstName = firstName;
    account.lastName = lastName;
    // A successful save sets profileComplete, which the home screen's profileInfosValidate
    // reports.
    account.profileComplete = true;
    // The optional ids are stored as given, so a profile outside Algeria keeps null wilaya and
    // faculty.
    store.profileOf(account) = {phone, *countryId, *wilayaId, *facultyId, level};
    return BackendReply::ok();
}

BackendReply sessionSettings(BackendContext &context, const BackendCall &call)
{
    const auto caller = context.caller(call);
    const QuestionHistory &settings = sessionroutes::historyOf(caller);
    return BackendReply::json({{QStringLiteral("warningTimeAt"), settings.warningTimeAt},
                               {QStringLiteral("hideQuestionType"), settings.hideQuestionType}});
}

BackendReply modifySessionSettings(BackendContext &context, const BackendCall &call)
{
    const auto body = call.jsonObject();
    if (!body)
        return invalidRequest();
    const QJsonValue hide = body->value(QStringLiteral("hideQuestionType"));
    const QJsonValue warning = body->value(QStringLiteral("warningTimeAt"));
    if (!hide.isBool() || !warning.isDouble() || warning.toDouble() != double(warning.toInt()) || warning.toInt() < 0
        || warning.toInt() > maxWarningTime)
        return invalidRequest();
    const auto caller = context.caller(call);
    QuestionHistory &settings = sessionroutes::historyOf(caller);
    settings.hideQuestionType = hide.toBool();
    settings.warningTimeAt = warning.toInt();
    return BackendReply::ok();
}

BackendReply sendCode(BackendContext &context, const BackendCall &call)
{
    {
        // The braces end the caller handle's scope, so it is no longer held when context.sendCode
        // runs.
        const auto caller = context.caller(call);
        if (!isOwnAddress(caller, call))
            return notFound();
        if (backend::isCodeSpam(caller.account()))
            return BackendReply::error(429, "confirmation_key_spam");
    }
    // The code is issued for call.accountId, not for the address in the path.
    context.sendCode(call.accountId, CodePurpose::passwordReset);
    return BackendReply::ok();
}

// Checks the code without using it up: the new password comes with it next.
BackendReply validateCode(BackendContext &context, const BackendCall &call)
{
    const auto code = call.jsonText(QLatin1StringView("token"));
    // Only the presence of the token is checked here; an empty string still goes on to
    // refuseResetCode.
    if (!code)
        return invalidRequest();
    const auto caller = context.caller(call);
    // The body is checked before the address, so a malformed body gets a 400 even for another
    // user's address.
    if (!isOwnAddress(caller, call))
        return notFound();
    if (auto refusal = backend::refuseResetCode(caller.account(), *code))
        return *refusal;
    return BackendReply::ok();
}

BackendReply changePassword(BackendContext &context, const BackendCall &call)
{
    const auto confirmPassword = call.jsonText(QLatin1StringView("confirmPassword"));
    const auto password = call.jsonText(QLatin1StringView("newPassword"));
    const auto code = call.jsonText(QLatin1StringView("token"));
    if (!password || !confirmPassword || !code)
        return invalidRequest();
    const auto caller = context.caller(call);
    if (!isOwnAddress(caller, call))
        return notFound();
    // Both password fields and the code go to setPasswordWithResetCode unchanged. Any refusal it
    // returns is the reply as it stands.
    if (auto refusal = backend::setPasswordWithResetCode(*caller, caller.account(), *code, *password, *confirmPassword))
        return *refusal;
    return BackendReply::ok();
}

BackendReply deleteAccount(BackendContext &context, const BackendCall &call)
{
    const auto password = call.jsonText(QLatin1StringView("password"));
    if (!password)
        return invalidRequest();
    // The hash is checked outside the lock: PBKDF2 is slow on purpose.
    const backend::PasswordHash hash = context.caller(call).account().password;
    if (!hash.matches(*password))
        return BackendReply::error(400, "Wrong_Password");
    // Gone for good, with all it kept: its sign-in, profile and picture, settings, lists,
    // notes, photos, custom answers, reports and sessions. Its address may register again.
    context.caller(call)->forgetAccount(call.accountId);
    return BackendReply::ok();
}

BackendReply uploadPicture(BackendContext &context, const BackendCall &call)
{
    const std::optional<QByteArray> data = multipart::fileDataPart(call.body);
    if (!data)
        return invalidRequest();
    if (data->size() > maxPictureBytes)
        return BackendReply::error(413, "file_too_large");
    // Only a picture that decodes whole is kept; a large one is decoded scaled, outside the lock.
    const std::optional<QImage> image = context.pictureChecks().read(call.accountId, *data, logoSize);
    // No image at all is answered as busy; an image that is null is answered as an unsupported
    // file type.
    if (!image)
        return busy();
    if (image->isNull())
        return BackendReply::error(400, "file_type_not_supported");
    // KeepAspectRatioByExpanding fills the 96×96 square and may exceed it on one side, for example
    // 400×200 becomes 192×96. The result is then JPEG-encoded at quality 85.
    const QByteArray logo = jpegpictures::encoded(image->scaled(logoSize, logoSize, Qt::KeepAspectRatioByExpanding,
                                                                Qt::SmoothTransformation),
                                                  85);
    // Kept in files of the run, written before the lock is taken; the picture they replace goes
    // with its files.
    const std::optional<backend::PictureBytes> keptFull = context.pictures().keep(*data);
    const std::optional<backend::PictureBytes> keptLogo = context.pictures().keep(logo);
    // If either copy fails the reply is busy, and the account's picture stays as it was.
    if (!keptFull || !keptLogo)
        return busy();
    const auto caller = context.caller(call);
    // The full picture is the uploaded bytes as kept, not re-encoded, and the record's type is set
    // to "image/jpeg".
    caller.account().picture = ProfilePicture{*keptFull, *keptLogo, "image/jpeg"};
    return BackendReply::ok();
}

}  // namespace

void registerProfileRoutes(BackendContext &context)
{
    context.get("/profile", Guard::xKeyAndToken, context.bound(profile));
    context.put("/profile", Guard::xKeyAndToken, context.bound(modifyProfile));
    context.get("/profile/sessionsettings", Guard::xKeyAndToken, context.bound(sessionSettings));
    context.put("/profile/sessionsettings", Guard::xKeyAndToken, context.bound(modifySessionSettings));
    // The {email} segment is what isOwnAddress reads through call.param("email").
    context.post("/profile/{email}/sendemail", Guard::xKeyAndToken, context.bound(sendCode));
    context.post("/profile/{email}/validatetoken", Guard::xKeyAndToken, context.bound(validateCode));
    context.post("/profile/{email}/changepassword", Guard::xKeyAndToken, context.bound(changePassword));
    context.del("/profile/deleteaccount", Guard::xKeyAndToken, context.bound(deleteAccount));
    // Registered through upload rather than post; the handler reads a multipart file part from the
    // body.
    context.upload("/profile/uploadpicture", Guard::xKeyAndToken, context.bound(uploadPicture));
}
