/*
 * Builds the state the back-end starts from: the application texts shared by every user and, when
 * asked, six sample accounts. Each account sets the flags for one sign-in case: full access,
 * evaluation, unconfirmed, deleted or barred. initialState hashes the demo password once and gives
 * every account that hash. Accounts with a colour get an avatar drawn by avatarPng in two sizes.
 * sample::password is worked out once per process.
 */
#include "backend/state/sample_data.h"

#include "backend/security/random.h"
#include "deployment_settings.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace backend {
namespace {

// Fills the square with the colour, then draws a translucent white head and shoulders, measured in
// tenths of the side. For size 64 the unit is 6.4, so the head is a 21.76 px circle starting at
// (21.12, 10.24). The shoulder ellipse reaches 11.6 units, past the bottom edge at 10, so it is
// cut off into a bust.
QByteArray avatarPng(QRgb colour, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    const double unit = size / 10.0;
    painter.drawEllipse(QRectF(3.3 * unit, 1.6 * unit, 3.4 * unit, 3.4 * unit));  // head
    painter.drawEllipse(QRectF(1.5 * unit, 5.6 * unit, 7.0 * unit, 6.0 * unit));  // shoulders
    // Ends the painting so that every stroke is in the image before it is encoded.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The defaults describe a confirmed, authorised, valid account on offer 1 with a complete profile,
// no expiration date and no picture; each entry of samples sets only what differs.
struct SampleAccount
{
    const char *email;
    QString firstName;
    QString lastName;
    bool confirmed = true;
    bool deleted = false;
    bool authorised = true;
    QString state = QStringLiteral("Valide");
    std::optional<QString> expirationDate{};
    int offreId = 1;
    bool profileComplete = true;
    std::optional<QRgb> pictureColour{};
};

ApplicationInfo applicationInfo()
{
    ApplicationInfo info;
    info.evaluationBanner = QStringLiteral(
        "Votre compte est en période d'évaluation : seule une partie des questions est accessible. "
        "Contactez le support pour obtenir l'accès complet.");
    info.fullAccessDescription = QStringLiteral(
        "Votre abonnement est actif. Vous avez accès à tous les modules, cours et questions de la banque "
        "Kavro, en mode Classique comme en mode Revision.");
    info.reducedAccessDescription = QStringLiteral(
        "Votre compte est en cours d'évaluation. Vous pouvez découvrir Kavro avec une partie des questions "
        "de chaque module. Pour débloquer toute la banque de questions, appelez le support : nous "
        "activerons votre accès complet.");
    info.supportPhoneNumber = QStringLiteral("+213 555 00 00 00");
    return info;
}

}  // namespace

ProfilePicture generatedPicture(QRgb colour)
{
    // The same drawing at 256 px and at 64 px, both PNG.
    return {avatarPng(colour, 256), avatarPng(colour, 64), "image/png"};
}

BackendState initialState(bool sampleAccounts, int passwordHashIterations)
{
    BackendState state;
    state.sampleData = sampleAccounts;
    state.passwordHashIterations = passwordHashIterations;
    state.application = applicationInfo();
    // Without sample accounts the state still carries the application texts and the iteration
    // count used for accounts added later.
    if (!sampleAccounts)
        return state;

    // C++20 designated initialisers must follow the member order of SampleAccount, so a new field
    // has to be set in its declared place.
    const SampleAccount samples[] = {
        {.email = sample::demoEmail,
         .firstName = QStringLiteral("Amina"),
         .lastName = QStringLiteral("Benali"),
         .expirationDate = QStringLiteral("2027-06-30"),
         .pictureColour = qRgb(0x03, 0x73, 0x8C)},
        {.email = sample::secondEmail,
         .firstName = QStringLiteral("Lina"),
         .lastName = QStringLiteral("Saïdi"),
         .expirationDate = QStringLiteral("2027-06-30"),
         .offreId = 2,
         .pictureColour = qRgb(0x17, 0x9D, 0x44)},
        {.email = sample::evaluationEmail,
         .firstName = QStringLiteral("Yacine"),
         .lastName = QStringLiteral("Haddad"),
         .state = QStringLiteral("Evaluation"),
         .offreId = 3,
         .profileComplete = false},
        {.email = sample::unconfirmedEmail,
         .firstName = QStringLiteral("Sarah"),
         .lastName = QStringLiteral("Meziane"),
         .confirmed = false},
        {.email = sample::deletedEmail,
         .firstName = QStringLiteral("Karim"),
         .lastName = QStringLiteral("Bouzid"),
         .deleted = true},
        {.email = sample::barredEmail,
         .firstName = QStringLiteral("Nadia"),
         .lastName = QStringLiteral("Chérif"),
         .authorised = false},
    };
    // One hash serves every sample account: PBKDF2 is slow on purpose.
    const PasswordHash hash = PasswordHash::of(sample::password(), passwordHashIterations);
    for (const SampleAccount &s : samples) {
        BackendAccount account;
        // The email constants are plain ASCII, so reading them as Latin-1 keeps them unchanged.
        account.email = QString::fromLatin1(s.email);
        account.firstName = s.firstName;
        account.lastName = s.lastName;
        account.password = hash;
        account.emailConfirmed = s.confirmed;
        account.deleted = s.deleted;
        account.authorised = s.authorised;
        account.accountState = s.state;
        account.expirationDate = s.expirationDate;
        account.offreId = s.offreId;
        account.profileComplete = s.profileComplete;
        // Only the first two samples have a colour; the others start without a picture.
        if (s.pictureColour)
            account.picture = generatedPicture(*s.pictureColour);
        state.addAccount(std::move(account));
    }
    return state;
}

}  // namespace backend

QString sample::password()
{
    // The static local is set on the first call only, so initialState and every later sign-in see
    // the same password for the whole run.
    static const QString value = [] {
        const QString configured = QString::fromUtf8(deployment::demoPassword);
        return configured.isEmpty()
                   ? QString::fromLatin1(backend::randomBytes(9).toBase64(QByteArray::Base64UrlEncoding))
                   : configured;
    }();
    return value;
}
