/*
 * Builds the fixed choices that every profile offers and the starting profiles of the two sample
 * users. The constructor receives the state, so it runs when BackendState::module<ProfileStore>()
 * first creates the store and sees only the accounts that exist at that moment. Other users get a
 * profile only when profileOf first asks for one, which creates it with no answers and the level
 * "ND".
 */
#include "backend/state/profile_state.h"

#include "backend/state/sample_data.h"

ProfileStore::ProfileStore(const BackendState &state)
{
    // Country ids run from 1 to 8, and the first one is algeriaId. The sample profiles refer to
    // these ids.
    countries = {
        {algeriaId, QStringLiteral("Algérie"), QStringLiteral("DZ")},
        {2, QStringLiteral("Tunisie"), QStringLiteral("TN")},
        {3, QStringLiteral("Maroc"), QStringLiteral("MA")},
        {4, QStringLiteral("France"), QStringLiteral("FR")},
        {5, QStringLiteral("Belgique"), QStringLiteral("BE")},
        {6, QStringLiteral("Canada"), QStringLiteral("CA")},
        {7, QStringLiteral("Sénégal"), QStringLiteral("SN")},
        {8, QStringLiteral("Mauritanie"), QStringLiteral("MR")},
    };
    // Wilaya ids keep their own numbering and are not contiguous. For example, 16 is "Alger",
    // which is the demo user's wilaya.
    wilayas = {
        {1, QStringLiteral("Adrar"), {}},    {5, QStringLiteral("Batna"), {}},
        {6, QStringLiteral("Béjaïa"), {}},   {9, QStringLiteral("Blida"), {}},
        {13, QStringLiteral("Tlemcen"), {}}, {15, QStringLiteral("Tizi Ouzou"), {}},
        {16, QStringLiteral("Alger"), {}},   {19, QStringLiteral("Sétif"), {}},
        {23, QStringLiteral("Annaba"), {}},  {25, QStringLiteral("Constantine"), {}},
        {31, QStringLiteral("Oran"), {}},    {47, QStringLiteral("Ghardaïa"), {}},
    };
    faculties = {
        {1, QStringLiteral("Faculté de médecine d'Alger"), {}},
        {2, QStringLiteral("Faculté de médecine d'Oran"), {}},
        {3, QStringLiteral("Faculté de médecine de Constantine"), {}},
        {4, QStringLiteral("Faculté de médecine d'Annaba"), {}},
        {5, QStringLiteral("Faculté de médecine de Tizi Ouzou"), {}},
        {6, QStringLiteral("Faculté de médecine de Sétif"), {}},
        {7, QStringLiteral("Faculté de médecine de Blida"), {}},
        {8, QStringLiteral("Faculté de médecine de Tlemcen"), {}},
        {9, QStringLiteral("Faculté de médecine de Batna"), {}},
        {10, QStringLiteral("Faculté de médecine de Béjaïa"), {}},
    };
    // "ND" comes first and is StoredProfile's default level.
    levels = {QStringLiteral("ND"),        QStringLiteral("Premiere"),  QStringLiteral("Deuxieme"),
              QStringLiteral("Troisieme"), QStringLiteral("Quatrieme"), QStringLiteral("Cinquieme"),
              QStringLiteral("Sixieme"),   QStringLiteral("Internat"),  QStringLiteral("MedecinGeneraliste"),
              QStringLiteral("Autre")};

    // The sample users' profiles; a user without one has every answer still to give.
    for (const BackendAccount &account : state.accounts) {
        // This compares the whole address with case, unlike findByEmail. The demo user is given
        // Algeria, wilaya 16, faculty 1 and level "Cinquieme". The second user is given Tunisia
        // (2), no wilaya and no faculty, and level "Internat".
        if (account.email == QLatin1StringView(sample::demoEmail))
            profileOf(account) = {QStringLiteral("0555123456"), algeriaId, 16, 1, QStringLiteral("Cinquieme")};
        else if (account.email == QLatin1StringView(sample::secondEmail))
            profileOf(account) = {QStringLiteral("21698765432"), 2, std::nullopt, std::nullopt,
                                  QStringLiteral("Internat")};
    }
}
