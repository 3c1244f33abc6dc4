#include "ui/FrontPage.h"

#include <QAction>
#include <QLineEdit>

#include "exam/GlobalData.h"
#include "ui/Platform.h"

// Bare start of the main window: the run option boxes and Options marks that
// the exam window reads. The full window is built on top of this.
FrontPage::FrontPage(GlobalData& g, Platform& platform, QWidget* parent)
    : QWidget(parent), g_(g), platform_(platform) {
    setWindowTitle(QStringLiteral("Quandrel"));
    EditNumQuestionsTXT = new QLineEdit(this);
    EditTimetxt = new QLineEdit(this);
    showAnswersmnu = new QAction(this);
    showAnswersmnu->setCheckable(true);
    offclockmnu = new QAction(this);
    offclockmnu->setCheckable(true);
    shownummnu = new QAction(this);
    shownummnu->setCheckable(true);
    g_.SetStartupDefaults();
}

void FrontPage::ShowExamSummary() {}
