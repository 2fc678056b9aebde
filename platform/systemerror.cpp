/*
 * Gives Qt code the Polish errno text as a QString.
 */
#include "systemerror.h"

#include "systemreasons.h"

namespace Platform {

QString systemErrorText(int errorNumber)
{
    return QString::fromStdString(systemReason(errorNumber));
}

} // namespace Platform
