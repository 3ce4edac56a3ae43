#pragma once

// Registers the account page's service in the locator and its controller with the route table.
void registerMyAccountFeature();
