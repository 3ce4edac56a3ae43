// Sign-in calls: login, registration, e-mailed codes and password reset. All are made while
// nobody is signed in: an X-Key, no bearer token.
#include "backend/backend_context.h"

void registerAuthRoutes(BackendContext &context)
{
    (void)context;
}
