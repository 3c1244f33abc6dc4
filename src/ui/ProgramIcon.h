#pragma once

#include <QIcon>

// The program's icon, for every window's title bar. The resources live in a
// static library, so the first call registers them.
QIcon ProgramIcon();
