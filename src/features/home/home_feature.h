#pragma once

// Registers the home route's service in the locator and its controller with the route table.
void registerHomeFeature();
