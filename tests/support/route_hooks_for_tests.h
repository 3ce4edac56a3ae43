#pragma once

namespace testsupport {

// The core's route hooks with the names the application gives them (intro screen, home, account,
// profile), for tests that build core services or a feature without the application's wiring.
void useApplicationRouteHooks();

}  // namespace testsupport
