/*
 * Defines the category under which unexpected action errors are logged.
 */
#include "core/controllers/owner_action.h"

Q_LOGGING_CATEGORY(lcOwnerAction, "kavro.action")
