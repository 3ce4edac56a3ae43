#pragma once

// What one feature adds to the application at start-up. Each feature defines one (in
// src/features/<feature>/<feature>_feature.cpp) and the application lists them (src/app/application_features.cpp);
// the core names no feature. Every step is optional and runs once, in this order over all features:
//
//  1. registerServices: the feature's services in the locator (lazy singletons);
//  2. registerSharedControllers: its application-wide controllers (QML singletons);
//  3. registerRoutes: its routes with their screens, route controllers and argument records
//     (NavigationRouter::registerRoute), and the e-mail link screens it opens.
struct Feature
{
    const char *name;
    void (*registerServices)() = nullptr;
    void (*registerSharedControllers)() = nullptr;
    void (*registerRoutes)() = nullptr;
};
