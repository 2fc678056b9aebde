/*
 * Loads the Polish translations, then adds the carried fonts and installs their substitutes.
 */
#include "programsetup.h"

#include "fonts.h"
#include "language.h"

namespace Platform {

void setUpProgram()
{
    loadPolishTranslations();
    addCarriedFonts();
    installFontSubstitutes();
}

} // namespace Platform
