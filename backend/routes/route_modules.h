#pragma once

class BackendContext;

// Registers the routes of every module (the list lives in route_modules.cpp).
void registerRouteModules(BackendContext &context);
