#pragma once

// Registers the bundled Heebo faces (Latin, weights 400 to 700) and makes Heebo the
// application font. Returns false when a face could not be loaded.
bool loadApplicationFonts();
