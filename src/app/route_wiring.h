#pragma once

// Names, once every feature registered its routes, the routes that the core and the features
// lead to without owning them: the core's route hooks and each feature's outgoing routes.
void wireRoutes();
