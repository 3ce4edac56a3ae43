#pragma once

#include "backend/state/backend_state.h"

#include <QRgb>

// The sample accounts of the local back-end. They all share one demo password, taken from the
// deployment settings of a local deployment (random for the run when none is set).
namespace sample {
QString password();
inline constexpr char demoEmail[] = "demo@kavro.test";                 // confirmed, full access, picture
inline constexpr char secondEmail[] = "lina.saidi@kavro.test";         // confirmed, full access, picture
inline constexpr char evaluationEmail[] = "yacine.haddad@kavro.test";  // reduced access, profile incomplete
inline constexpr char unconfirmedEmail[] = "sarah.meziane@kavro.test";
inline constexpr char deletedEmail[] = "karim.bouzid@kavro.test";
inline constexpr char barredEmail[] = "nadia.cherif@kavro.test";  // not authorised to sign in
}  // namespace sample

namespace backend {

// The state the back-end starts from: the application texts shared by every user and, when
// asked, the sample accounts.
BackendState initialState(bool sampleAccounts, int passwordHashIterations);

// A generated avatar picture (PNG) in the given colour.
ProfilePicture generatedPicture(QRgb colour);

}  // namespace backend
