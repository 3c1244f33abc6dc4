#include "ui/ProgramIcon.h"

#include <QString>

// Resources must be registered from the global namespace.
static void RegisterResources() { Q_INIT_RESOURCE(quandrel); }

QIcon ProgramIcon() {
    static const bool registered = (RegisterResources(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/icons/quandrel.svg"));
}
