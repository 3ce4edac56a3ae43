#include "features/new_session/engine/session_engine_feature.h"

#include "core/service_locator/locator.h"
#include "core/services/local_storage_service.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/engine/services/new_session_service.h"
#include "features/new_session/engine/services/resume_session_service.h"

namespace {

void registerServices()
{
    locator().registerLazySingleton<ResumeSessionService>(
        [] { return new ResumeSessionService(locator().get<LocalStorageService>()); });
    locator().registerLazySingleton<NewSessionService>([] { return new NewSessionService; });
}

void registerSharedControllers()
{
    locator().registerLazySingleton<NewSessionController>(
        [] { return new NewSessionController(locator().get<NewSessionService>()); });
}

}  // namespace

const Feature sessionEngineFeature{"sessionEngine", registerServices, registerSharedControllers, nullptr};
