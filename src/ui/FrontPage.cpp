#include "ui/FrontPage.h"

#include "exam/GlobalData.h"
#include "ui/Platform.h"

FrontPage::FrontPage(GlobalData& g, Platform& platform, QWidget* parent)
    : QWidget(parent), g_(g), platform_(platform) {
    setWindowTitle(QStringLiteral("Quandrel"));
    g_.SetStartupDefaults();
}
