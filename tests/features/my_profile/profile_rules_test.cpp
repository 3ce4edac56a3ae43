// The profile screens' rules: the warning-time stepper, country flags, the sheets' search,
// level labels, the number rule of the phone and the digits-only rule of the code, and how the
// profile page writes the user's name and address.
#include "features/my_profile/utils/profile_rules.h"
#include "features/my_profile/views/my_profile_main_view_state.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace ProfileRules;

TEST(ProfileRules, WarningTimeStepperStaysBetweenZeroAndSixHundred)
{
    struct Case
    {
        int value;
        bool canDecrease;
        int decreased;
        bool canIncrease;
        int increased;
    };
    // Steps are 10, floored at 0 and capped at 600: 5 goes down to 0, 595 goes up to 600, 0 cannot
    // go lower, and 700 can still go down to 690 but not up.
    for (const Case &c : {Case{0, false, 0, true, 10}, Case{5, true, 0, true, 15}, Case{25, true, 15, true, 35},
                          Case{590, true, 580, true, 600}, Case{595, true, 585, true, 600},
                          Case{600, true, 590, false, 600}, Case{700, true, 690, false, 700}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(canDecreaseWarningTime(c.value), c.canDecrease);
        EXPECT_EQ(decreasedWarningTime(c.value), c.decreased);
        EXPECT_EQ(canIncreaseWarningTime(c.value), c.canIncrease);
        EXPECT_EQ(increasedWarningTime(c.value), c.increased);
    }
    // A loaded 25 steps down to 15, 5 and 0.
    EXPECT_EQ(decreasedWarningTime(decreasedWarningTime(decreasedWarningTime(25))), 0);
}

TEST(ProfileRules, CountryFlagFromTheFirstTwoLettersOfItsCode)
{
    struct Case
    {
        QString code;
        QString flag;
    };
    // Only the first two letters count, so a three-letter code gives the same flag as its first
    // two; fewer than two letters give an empty string.
    for (const Case &c : {Case{u"DZ"_s, u"🇩🇿"_s}, Case{u"FR"_s, u"🇫🇷"_s}, Case{u"TNX"_s, u"🇹🇳"_s},
                          Case{u"A"_s, QString()}, Case{QString(), QString()}}) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(countryCodeToEmoji(c.code), c.flag);
    }
}

// A flag is a pair of regional indicators: without a colour-emoji font on the system it draws
// as two empty boxes.
TEST(ProfileRules, ACountryFlagIsDrawnInColour)
{
    // The check depends on a colour-emoji font being installed where the test runs.
    QImage image(96, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(48);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, countryCodeToEmoji(u"DZ"_s));
    painter.end();
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Counts only strongly coloured, fairly bright pixels, so black text, white background
            // and grey edges are ignored.
            if (pixel.hsvSaturation() > 100 && pixel.value() > 60)
                ++coloured;
        }
    }
    // The green and white halves and the red crescent and star.
    EXPECT_GT(coloured, 200);
}

TEST(ProfileRules, SearchIgnoresCaseButNotAccentsAndKeepsTheOrder)
{
    const QList<QString> names{u"Algérie"_s, u"Tunisie"_s, u"Maroc"_s, u"Sénégal"_s, u"ALGERIE bis"_s};
    struct Case
    {
        QString search;
        QList<int> kept;
    };
    // Results are the kept names' indices in their original order; "ie" keeps indices 0, 1 and 4,
    // "ALGÉ" matches only the accented name and "alge" only the unaccented one, and a blank keeps
    // the one name that contains a space.
    for (const Case &c : {Case{QString(), {0, 1, 2, 3, 4}}, Case{u"ie"_s, {0, 1, 4}}, Case{u"ALGÉ"_s, {0}},
                          Case{u"alge"_s, {4}}, Case{u"senegal"_s, {}}, Case{u" "_s, {4}}, Case{u"zzz"_s, {}}}) {
        SCOPED_TRACE(c.search.toStdString());
        EXPECT_EQ(filterByName(names, c.search), c.kept);
    }
}

TEST(ProfileRules, LevelLabels)
{
    EXPECT_EQ(levelLabel(u"ND"_s), u"Non défini"_s);
    EXPECT_EQ(levelLabel(u"Premiere"_s), u"Première"_s);
    EXPECT_EQ(levelLabel(u"MedecinGeneraliste"_s), u"Médecin Généraliste"_s);
    EXPECT_EQ(levelLabel(u"Autre"_s), u"Autre"_s);
    // An unknown level code gives an empty label.
    EXPECT_EQ(levelLabel(u"Septieme"_s), QString());
}

TEST(ProfileRules, PhoneTakesANumberAndCodeDigitsOnlyOfItsLength)
{
    struct Case
    {
        QString text;
        std::optional<QString> phone;
        std::optional<QString> code;
    };
    const QString required = u"* Champ obligatoire"_s;
    const QString numeric = u"* Valeur numérique seulement"_s;
    const QString length = u"* Code de vérification doit avoir 4 caractères"_s;
    // The phone number takes whatever reads as a number: an international "+213..." above all.
    for (const Case &c :
         {Case{QString(), required, required}, Case{u"1234"_s, std::nullopt, std::nullopt},
          Case{u"0555123456"_s, std::nullopt, length}, Case{u"+213"_s, std::nullopt, numeric},
          Case{u"+213555123456"_s, std::nullopt, length}, Case{u"-123"_s, std::nullopt, numeric},
          Case{u"12.5"_s, std::nullopt, numeric}, Case{u"1e10"_s, std::nullopt, numeric},
          Case{u"055 512"_s, numeric, length}, Case{u"+213 555"_s, numeric, length}, Case{u"12a"_s, numeric, length},
          Case{u"++213"_s, numeric, length}, Case{u"０１２３"_s, numeric, numeric}}) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(phoneNumberError(c.text), c.phone);
        EXPECT_EQ(verificationCodeError(c.text), c.code);
    }
}

TEST(ProfilePage, NamesTrimmedWithTheirInitialUpperCasedAndJoinedByOneBlank)
{
    struct Case
    {
        QString first;
        QString last;
        QString shown;
    };
    // Trimming takes blanks, tabs and new lines; only the first character of each part is
    // upper-cased, so "bEN aLI" becomes "BEN aLI", and an empty part leaves no extra blank.
    for (const Case &c :
         {Case{u" amina"_s, u"benali "_s, u"Amina Benali"_s}, Case{u"JEAN"_s, u"DUPONT"_s, u"JEAN DUPONT"_s},
          Case{u"aMINA"_s, u"bEN aLI"_s, u"AMINA BEN aLI"_s}, Case{u"\télodie\n"_s, u"  œuvre"_s, u"Élodie Œuvre"_s},
          Case{u"   "_s, u"benali"_s, u"Benali"_s}, Case{u"amina"_s, QString(), u"Amina"_s}}) {
        SCOPED_TRACE(c.shown.toStdString());
        EXPECT_EQ(MyProfileMainViewState::formatFullName(c.first, c.last), c.shown);
    }
}

TEST(ProfilePage, AddressTrimmedAndInLowerCase)
{
    EXPECT_EQ(MyProfileMainViewState::formatEmail(u"  Demo@Kavro.TEST \n"_s), u"demo@kavro.test"_s);
    // Accented capitals are lower-cased as well.
    EXPECT_EQ(MyProfileMainViewState::formatEmail(u"ÉLÈVE@Faculte.DZ"_s), u"élève@faculte.dz"_s);
}
